/*
 * Steps the frame clocks: a negative delta counts as zero, and scale 1 skips the floating-point
 * rounding.
 */
#include "engine/core/Clock.h"

namespace engine {

void Clock::Advance(Micros realDelta) {
    if (realDelta < 0) realDelta = 0;
    mRealDelta = realDelta;
    mDelta = mTimeScale == 1.0 ? realDelta : static_cast<Micros>(std::llround(realDelta * mTimeScale));
    mReal += mRealDelta;
    mGame += mDelta;
    ++mFrames;
}

}  // namespace engine
