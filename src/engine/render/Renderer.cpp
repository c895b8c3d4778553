#include "engine/render/Renderer.h"

#include "engine/core/Log.h"

namespace engine {

void Renderer::PushClip(const IntRect& rect) {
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

void Renderer::ResetClips() {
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
