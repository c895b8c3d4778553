#pragma once
// Shows recorded frames in an SdlRenderer, drawing only what differs from the frame it shows:
// nothing at all (no present) when the picture is the same, the changed rects when little moves
// (a particle, a blinking frame), the whole frame otherwise.
#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

class FramePresenter {
  public:
    static constexpr int kSmallChangeEvery = 2;
    // A change is small when it covers at most this share of the output.
    static constexpr double kSmallChangeShare = 0.02;

    // The list to record the next frame into (begun by the caller).
    DrawList& Next() { return mLists[mNext]; }
    // Draws the recorded frame where it changed; `full` redraws all of it (a screenshot, a new
    // output size). With `mayWait` (no input lately) a small change (background sparkles, a
    // blinking frame) is shown only every kSmallChangeEvery-th frame: the frames between are
    // recorded and dropped, and the next one shown draws all that changed since the last. Returns
    // whether anything was drawn and presented.
    bool Present(SdlRenderer& out, bool full, bool mayWait = false);
    // The output lost the picture it showed (a window uncovered or restored by a window system
    // that keeps no copy): the next Present draws all of it.
    void Invalidate() { mShowing = false; }
    // Pixels drawn by the last Present that drew (for benchmarks and tests).
    long long LastDrawnPixels() const { return mLastPixels; }

  private:
    DrawList mLists[2];
    int mNext = 0;
    bool mShowing = false;  // mLists[1 - mNext] is on screen
    long long mLastPixels = 0;
    int mWaited = 0;  // frames with a small change not shown yet
};

}  // namespace engine
