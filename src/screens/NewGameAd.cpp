/*
 * Asks the ad SDK for an interstitial, passing the current play count; off Android it returns
 * without touching the SDK.
 */
#include "screens/NewGameAd.h"

#include "ads/AdSdk.h"
#include "platform/Device.h"
#include "records/DataStatistics.h"

namespace screens {

void ShowNewGameInterstitial() {
    if (!platform::Device::Current().Android().IsAndroid()) return;
    ads::AdSdk::Instance().ShowSmartInterstitial(records::DataStatistics::Instance().PlayTimes());
}

}  // namespace screens
