#pragma once
// The game's three layouts and the platform's orientation codes.
//   screen orientation: 0 undefined, 1 portrait, 2 portrait upside down, 3 landscape left,
//                       4 landscape right
//   device orientation: as the screen's, plus 5 face up and 6 face down
#include <string>

#include "engine/core/Singleton.h"

namespace app {

class Orientation {
  public:
    static constexpr int portrait = 0;
    static constexpr int landscape = 1;
    static constexpr int auto_ = 2;  // "auto" is a C++ keyword

    static constexpr int SCREEN_UNDEFINED = 0;
    static constexpr int SCREEN_PORTRAIT = 1;
    static constexpr int SCREEN_PORTRAIT_UPSIDE_DOWN = 2;
    static constexpr int SCREEN_LANDSCAPE_LEFT = 3;
    static constexpr int SCREEN_LANDSCAPE_RIGHT = 4;

    static std::string ToString(int orientation);
    static int CurrentOrientation();
    static int ScreentOrientationToMyOrientation(int so);
    static bool IsSameLayout(int leftSo, int rightSo);
    static int DeviceOrientationToScreenOrientation(int orientation);
};

// The screen orientation the app runs in (the desktop window stands upright).
class ScreenOrientation : public engine::Singleton<ScreenOrientation> {
  public:
    int Get() const { return mOrientation; }
    void Set(int so) { mOrientation = so; }

  private:
    int mOrientation = Orientation::SCREEN_PORTRAIT;
};

}  // namespace app
