#pragma once
// Measures the status bar on Android: a bar more than 10 px taller than the default 24 dp means
// the screen has a cut-out (a notch). Other platforms report no cut-out and zero heights.
#include "engine/core/Singleton.h"

namespace platform {
class AndroidServices;
}

namespace app {

class CutOutHelper : public engine::Singleton<CutOutHelper> {
  public:
    static constexpr int DEFAULT_BAR_DP = 24;
    static constexpr int CUTOUT_MARGIN_PX = 10;

    void Init();
    bool IsCutoutDisplay();
    int notchHeight() const { return mNotchHeight; }
    int deviceHeight() const { return mDeviceHeight; }

  private:
    platform::AndroidServices* mAndroid = nullptr;  // the bridge to the running activity
    bool isCutoutDisplay = false;
    bool mInitDone = false;
    int mNotchHeight = 0;
    int mDeviceHeight = 0;
};

}  // namespace app
