#include "ads/AdSdk.h"

#include "engine/core/Log.h"
#include "platform/Device.h"

namespace ads {

void AdSdk::Init(engine::Node* go) {
    canvasGo = go;
    if (isAdInited) {
        engine::Log::Info("AdSdk Already init ads!");
        return;
    }
    isAdInited = true;
}

void AdSdk::ShowBanner() {
    showBanner = true;
    DoShowBanner();
}

void AdSdk::HideBanner() {
    showBanner = false;
    DoHideBanner();
}

void AdSdk::ShowSmartInterstitial(int) {
    if (!AdIsOpen()) {
        engine::Log::Info("AdSdk AdIsOpen = false");
        return;
    }
}

void AdSdk::SentToBack() {
    platform::AndroidServices& android = platform::Device::Current().Android();
    if (android.IsAndroid()) android.MoveTaskToBack();
}

void AdSdk::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) {
        DoHideBanner();
    } else {
        DoShowBanner();
    }
}

bool AdSdk::AdIsOpen() const {
    return false;
}

void AdSdk::DoShowBanner() {
    if (!AdIsOpen()) {
        engine::Log::Info("AdSdk AdIsOpen = false");
        return;
    }
}

// No provider has shown a banner, so there is none to hide and nothing to announce.
void AdSdk::DoHideBanner() {}

}  // namespace ads
