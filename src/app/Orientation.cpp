/*
 * Folds the platform's orientation codes into the game's portrait and landscape, so turning
 * between the two landscape codes, 3 and 4, leaves the layout the same.
 */
#include "app/Orientation.h"

namespace app {

std::string Orientation::ToString(int orientation) {
    switch (orientation) {
        case portrait:
            return "portrait";
        case landscape:
            return "landscape";
        case auto_:
            return "auto";
        default:
            return "null";
    }
}

int Orientation::ScreentOrientationToMyOrientation(int so) {
    // Every code other than 3 and 4 counts as portrait, undefined (0) included.
    return so == SCREEN_LANDSCAPE_LEFT || so == SCREEN_LANDSCAPE_RIGHT ? landscape : portrait;
}

int Orientation::CurrentOrientation() {
    return ScreentOrientationToMyOrientation(ScreenOrientation::Instance().Get());
}

bool Orientation::IsSameLayout(int leftSo, int rightSo) {
    return ScreentOrientationToMyOrientation(leftSo) == ScreentOrientationToMyOrientation(rightSo);
}

int Orientation::DeviceOrientationToScreenOrientation(int orientation) {
    // Codes 1 to 4 mean the same on both sides; face up (5) and face down (6) become undefined.
    return orientation >= 1 && orientation <= 4 ? orientation : SCREEN_UNDEFINED;
}

}  // namespace app
