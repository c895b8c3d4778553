#pragma once
// The device screen and the UI canvas laid over it.
//
// Screen: the window or display in pixels, its dpi, and the safe area (the part away from notches
// and rounded corners) as the device reports it: a pixel rect whose origin is the bottom-left corner.
// The platform layer (on the desktop, the shell's flags) fills these.
//
// Canvas: the UI is designed for a reference resolution of 720 x 1280 and scaled to the screen,
// matching its width (match 0) or its height (match 1), or a blend in between. Canvas units are
// screen pixels divided by the scale factor; canvas space has its origin at the bottom-left, y up.
// Pointer positions arrive as window pixels (origin top-left, y down) and are converted here.
#include "engine/core/Singleton.h"
#include "engine/scene/Geometry.h"

namespace engine {

class Screen : public Singleton<Screen> {
  public:
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    float Dpi() const { return mDpi; }
    // Resets the safe area to the whole screen.
    void SetSize(int width, int height);
    void SetDpi(float dpi) { mDpi = dpi; }
    Rect SafeArea() const { return mSafeArea; }
    void SetSafeArea(Rect pixels) { mSafeArea = pixels; }
    // Insets from the four edges in pixels (as the shell's flag gives them).
    void SetSafeAreaInsets(int left, int top, int right, int bottom);

  private:
    int mWidth = 1080;
    int mHeight = 1920;
    float mDpi = 160;
    Rect mSafeArea{0, 0, 1080, 1920};
};

class Canvas : public Singleton<Canvas> {
  public:
    static constexpr Vec2 REFERENCE_RESOLUTION{720, 1280};

    Vec2 ReferenceResolution() const { return mReference; }
    void SetReferenceResolution(Vec2 reference) { mReference = reference; }
    // 0 matches the screen width, 1 the height; values between blend the two logarithmically.
    float Match() const { return mMatch; }
    void SetMatch(float match) { mMatch = match; }

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas in canvas units (the root node's rect).
    Vec2 Size() const;
    Vec2 PixelToCanvas(Vec2 windowPixel) const;
    Vec2 CanvasToPixel(Vec2 canvas) const;
    // Anchors that make a node stretched over the canvas cover exactly the screen's safe area.
    void SafeAreaAnchors(Vec2& anchorMin, Vec2& anchorMax) const;

  private:
    Vec2 mReference = REFERENCE_RESOLUTION;
    float mMatch = 0;
};

}  // namespace engine
