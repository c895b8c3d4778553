#pragma once
// The loop's clocks, kept in whole microseconds: summing float frame times makes a 0.1 s wait land
// a frame early or late depending on the run; summing integers never does. A frame of dt seconds
// advances real time by round(dt * 1e6) us (1/60 s: 16,667 us) and game time by that amount times
// the time scale, rounded again.
#include <cmath>
#include <cstdint>

namespace engine {

using Micros = std::int64_t;

constexpr Micros MICROS_PER_SECOND = 1'000'000;

inline Micros ToMicros(double seconds) {
    return static_cast<Micros>(std::llround(seconds * 1e6));
}
constexpr double ToSeconds(Micros us) {
    return static_cast<double>(us) / 1e6;
}

class Clock {
  public:
    // Starts a new frame of the given real length.
    void Advance(Micros realDelta);
    // Counts one fixed-rate tick of the given length (game time).
    void AdvanceFixed(Micros step) { mFixedTime += step; }

    // Game time scales with the time scale; real time does not. Negative scales count as 0.
    void SetTimeScale(double scale) { mTimeScale = scale < 0 ? 0 : scale; }
    double TimeScale() const { return mTimeScale; }

    Micros GameMicros() const { return mGame; }
    Micros RealMicros() const { return mReal; }
    Micros DeltaMicros() const { return mDelta; }
    Micros RealDeltaMicros() const { return mRealDelta; }
    Micros FixedMicros() const { return mFixedTime; }

    double Time() const { return ToSeconds(mGame); }
    double RealTime() const { return ToSeconds(mReal); }
    double DeltaTime() const { return ToSeconds(mDelta); }
    double UnscaledDeltaTime() const { return ToSeconds(mRealDelta); }
    double FixedTime() const { return ToSeconds(mFixedTime); }
    // Frames begun since start-up; the first frame is frame 1.
    std::int64_t FrameCount() const { return mFrames; }

  private:
    Micros mGame = 0;
    Micros mReal = 0;
    Micros mDelta = 0;
    Micros mRealDelta = 0;
    Micros mFixedTime = 0;
    std::int64_t mFrames = 0;
    double mTimeScale = 1.0;
};

}  // namespace engine
