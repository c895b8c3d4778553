/*
 * Compares the newly recorded list with the one on screen and redraws only the rects that differ.
 * The two lists swap roles after a present; a skipped frame leaves them as they are, so the next
 * comparison is still against what the window shows.
 */
#include "engine/render/FramePresenter.h"

namespace engine {

bool FramePresenter::Present(SdlRenderer& out, bool full, bool mayWait) {
    DrawList& next = mLists[mNext];
    const DrawList& shown = mLists[1 - mNext];
    const IntRect whole{0, 0, next.Width(), next.Height()};
    std::vector<IntRect> regions;
    if (full || !mShowing || !out.KeepsFrames()) {
        regions.push_back(whole);
    } else {
        regions = shown.ChangedRegions(next);
        if (regions.empty()) return false;
        long long area = 0;
        for (const IntRect& r : regions) area += static_cast<long long>(r.w) * r.h;
        // At 720 x 1280 the limit is 18432 pixels: a 100 x 100 change is small, skipped once while
        // mWaited is 1, then drawn at 2.
        const bool small = area <= kSmallChangeShare * static_cast<double>(whole.w) * whole.h;
        if (mayWait && small && ++mWaited < kSmallChangeEvery) return false;
    }
    mWaited = 0;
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
    // Pictures of the frame left outside the changed rects are still on screen.
    for (const RecordedCall& c : next.Calls())
        if (c.kind == RecordedCall::Kind::Sprite && c.sprite.image) out.KeepTexture(*c.sprite.image);
    out.EndFrame();
    mShowing = true;
    mNext = 1 - mNext;
    return true;
}

}  // namespace engine
