#pragma once
// Developer tools: a screenshot writer and a frame-rate display (drawn with --show-fps).
#include <string>

#include "engine/render/Renderer.h"

namespace services {

class ScreenShotTool {
  public:
    // Writes the last finished frame as PNG into the read-only assets folder, named by the local
    // time (year, month, day, hour, minute, second run together: "2026315930.png"). Returns the file
    // name, or empty text when the renderer has no pixels.
    static std::string ScreenShot(engine::Renderer& renderer);
    static std::string FileNameFor(int year, int month, int day, int hour, int minute, int second);
};

// Frames per real second, measured every half second, drawn as "FPS:59.94" in yellow.
class ShowFPS {
  public:
    void Start(double realTimeSinceStartup);
    void Update(double realTimeSinceStartup);
    void Draw(engine::Renderer& renderer) const;

    double Rate() const { return mRate; }
    std::string Text() const;

    static constexpr double kMeasureSeconds = 0.5;

  private:
    double mLastMeasure = 0;
    int mFrames = 0;
    double mRate = 0;
};

}  // namespace services
