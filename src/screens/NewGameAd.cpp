#include "screens/NewGameAd.h"

#include "platform/Device.h"

namespace screens {

void ShowNewGameInterstitial() {
    if (!platform::Device::Current().Android().IsAndroid()) return;
}

}  // namespace screens
