/*
 * Keeps the clip stack for all renderers and passes each push or pop to the subclass through
 * ApplyClip. Also holds the default text bounds and the screenshot path, which relies on
 * ReadPixels.
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void Renderer::PushClip(const IntRect& rect) {
    // Stored already intersected, so a pop restores the parent clip without recomputing it.
    mClips.push_back(mClips.empty() ? rect : mClips.back().Intersect(rect));
    ApplyClip(mClips.back(), true);
}

void Renderer::PopClip() {
    if (mClips.empty()) {
        Log::Error("Renderer PopClip without PushClip");
        return;
    }
    mClips.pop_back();
    ApplyClip(CurrentClip(), false);
}

std::optional<IntRect> Renderer::CurrentClip() const {
    if (mClips.empty()) return std::nullopt;
    return mClips.back();
}

IntRect Renderer::TextBounds(const TextBlock& text, const TextPlacement& at) {
    // Rounds outwards with a pixel to spare: x 10.4 and width 20 at scale 1 give 9 to 32.
    int x0 = static_cast<int>(std::floor(at.x)) - 1;
    int y0 = static_cast<int>(std::floor(at.y)) - 1;
    int x1 = static_cast<int>(std::ceil(at.x + text.boxWidth * std::fabs(at.scaleX))) + 1;
    int y1 = static_cast<int>(std::ceil(at.y + text.boxHeight * std::fabs(at.scaleY))) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

void Renderer::ResetClips() {
    // ApplyClip is not called here, so a subclass must reset its own output clip.
    mClips.clear();
}

bool Renderer::SaveScreenshot(const std::string& path) {
    PixelImage image;
    if (!ReadPixels(image)) {
        Log::Errorf("Renderer has no pixels for the screenshot ", path);
        return false;
    }
    bool ok = image.SavePng(path);
    if (ok) Log::Infof("Renderer screenshot written: ", path);
    return ok;
}

}  // namespace engine
