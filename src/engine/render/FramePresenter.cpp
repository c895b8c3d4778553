#include "engine/render/FramePresenter.h"

namespace engine {

bool FramePresenter::Present(SdlRenderer& out, bool full) {
    DrawList& next = mLists[mNext];
    const DrawList& shown = mLists[1 - mNext];
    const IntRect whole{0, 0, next.Width(), next.Height()};
    std::vector<IntRect> regions;
    if (full || !mShowing || !out.KeepsFrames()) {
        regions.push_back(whole);
    } else {
        regions = shown.ChangedRegions(next);
        if (regions.empty()) return false;
    }
    if (regions.size() == 1 && regions[0] == whole) {
        out.BeginFrame(next.ClearColour());
    } else {
        out.BeginKeptFrame();
    }
    mLastPixels = 0;
    for (const IntRect& r : regions) {
        out.ClearRect(r, next.ClearColour());
        next.Replay(out, r);
        mLastPixels += static_cast<long long>(r.w) * r.h;
    }
    out.EndFrame();
    mShowing = true;
    mNext = 1 - mNext;
    return true;
}

}  // namespace engine
