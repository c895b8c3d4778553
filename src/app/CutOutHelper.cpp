/*
 * Asks the running activity for the status bar's height once, on the first IsCutoutDisplay call,
 * and keeps the answer; calling Init directly zeroes the results and measures again. The height
 * getters do not trigger a measurement, so they read 0 until one has run.
 */
#include "app/CutOutHelper.h"

#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "platform/Device.h"

namespace app {

void CutOutHelper::Init() {
    // Set before the platform calls, so a failed measurement is not repeated on every query.
    mInitDone = true;
    isCutoutDisplay = false;
    mNotchHeight = 0;
    mDeviceHeight = 0;
    mAndroid = platform::Device::HasCurrent() ? &platform::Device::Current().Android() : nullptr;
    if (!mAndroid || !mAndroid->IsAndroid()) return;
    try {
        mDeviceHeight = mAndroid->GetDisplayHeightPixels();
        // lrint rounds halves to even in the default rounding mode.
        int defautBarDpi = static_cast<int>(std::lrint(mAndroid->GetDensityDpi() / 160.0 * DEFAULT_BAR_DP));
        int resourceId = mAndroid->GetIdentifier("status_bar_height", "dimen", "android");
        if (resourceId > 0) mNotchHeight = mAndroid->GetDimensionPixelSize(resourceId);
        // At 480 dpi the default bar is 480 / 160 * 24 = 72 px: an 82 px bar still counts as
        // ordinary, an 83 px one as a cut-out.
        if (mNotchHeight - defautBarDpi > CUTOUT_MARGIN_PX) {
            isCutoutDisplay = true;
            engine::Log::Info("CutOutHelper this is a cutout display!");
        }
        engine::Log::Infof("CutOutHelper resourceId: ", resourceId, ", notchHeight: ", mNotchHeight,
                           ", defautBarDpi: ", defautBarDpi, ", deviceHeight: ", mDeviceHeight);
    } catch (const std::exception& e) {
        engine::Log::Errorf("Error: ", e.what());
    }
}

bool CutOutHelper::IsCutoutDisplay() {
    if (!mInitDone) Init();
    return isCutoutDisplay;
}

}  // namespace app
