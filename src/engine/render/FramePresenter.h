#pragma once
// Shows recorded frames in an SdlRenderer, drawing only what differs from the frame it shows:
// nothing at all (no present) when the picture is the same, the changed rects when little moves
// (a particle, a blinking frame), the whole frame otherwise.
#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

class FramePresenter {
  public:
    // The list to record the next frame into (begun by the caller).
    DrawList& Next() { return mLists[mNext]; }
    // Draws the recorded frame where it changed; `full` redraws all of it (a screenshot, a new
    // output size). Returns whether anything was drawn and presented.
    bool Present(SdlRenderer& out, bool full);
    // Pixels drawn by the last Present that drew (for benchmarks and tests).
    long long LastDrawnPixels() const { return mLastPixels; }

  private:
    DrawList mLists[2];
    int mNext = 0;
    bool mShowing = false;  // mLists[1 - mNext] is on screen
    long long mLastPixels = 0;
};

}  // namespace engine
