/*
 * Two independent helpers: one saves the renderer's picture under a name built from the clock, the
 * other averages frames over real time. For the second, Start sets the base time, Update counts
 * one frame per call, and Draw shows the rate of the last finished measurement.
 */
#include "services/ScreenShotTool.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "platform/Device.h"

namespace services {

std::string ScreenShotTool::FileNameFor(int year, int month, int day, int hour, int minute, int second) {
    return std::to_string(year) + std::to_string(month) + std::to_string(day) + std::to_string(hour) +
           std::to_string(minute) + std::to_string(second) + ".png";
}

std::string ScreenShotTool::ScreenShot(engine::Renderer& renderer) {
    auto& device = platform::Device::Current();
    const auto now = device.GetClock().Now();
    const std::string file = device.Android().StreamingAssetsPath() + "/" +
                             FileNameFor(now.year, now.month, now.day, now.hour, now.minute, now.second);
    if (!renderer.SaveScreenshot(file)) return {};
    engine::Log::Infof("截屏图片: ", file);
    return file;
}

void ShowFPS::Start(double realTimeSinceStartup) {
    // The rate itself is not reset: before the first measurement ends, Text shows "FPS:0.00".
    mLastMeasure = realTimeSinceStartup;
    mFrames = 0;
}

void ShowFPS::Update(double realTimeSinceStartup) {
    ++mFrames;
    double elapsed = realTimeSinceStartup - mLastMeasure;
    if (elapsed > kMeasureSeconds) {
        // Dividing by the time really elapsed, not by kMeasureSeconds, keeps the rate right when
        // the last frame overshoots: 30 frames in 0.6 seconds give 50.
        mRate = mFrames / elapsed;
        mFrames = 0;
        mLastMeasure = realTimeSinceStartup;
    }
}

std::string ShowFPS::Text() const {
    char text[32];
    std::snprintf(text, sizeof text, "FPS:%.2f", mRate);
    return text;
}

void ShowFPS::Draw(engine::Renderer& renderer) const {
    engine::TextBlock block;
    block.runs.push_back(engine::TextRun{});
    block.runs.back().utf8 = Text();
    block.runs.back().size = 60;
    block.runs.back().color = engine::Rgba{255, 235, 4, 255};
    block.boxWidth = 1000;
    block.boxHeight = 1000;
    engine::TextPlacement at;
    at.x = 100;
    at.y = 100;
    renderer.DrawText(block, at);
}

}  // namespace services
