/*
 * Stretches or shortens a sound by stepping through its input at the given rate and blending the
 * two nearest frames.
 */
#include "engine/audio/Resample.h"

#include <algorithm>
#include <cmath>

namespace engine {

float ClampPlayRate(float rate) {
    if (!(rate == rate)) return 1.0f;  // NaN
    return std::clamp(rate, kMinPlayRate, kMaxPlayRate);
}

std::vector<int16_t> ResampleLinear(const int16_t* samples, size_t frames, int channels, float rate) {
    rate = ClampPlayRate(rate);
    if (frames == 0 || channels <= 0) return {};
    size_t outFrames = static_cast<size_t>(std::floor(static_cast<double>(frames) / rate));
    std::vector<int16_t> out(outFrames * channels);
    for (size_t i = 0; i < outFrames; ++i) {
        // At rate 1.5, output frame 1 sits at 1.5, halfway between input frames 1 and 2.
        double pos = static_cast<double>(i) * rate;
        size_t a = std::min(static_cast<size_t>(pos), frames - 1);
        // On the last input frame both indexes meet, which holds the final sample instead of
        // reading past the end.
        size_t b = std::min(a + 1, frames - 1);
        double t = pos - static_cast<double>(a);
        for (int c = 0; c < channels; ++c) {
            double v = samples[a * channels + c] * (1.0 - t) + samples[b * channels + c] * t;
            out[i * channels + c] = static_cast<int16_t>(std::lround(v));
        }
    }
    return out;
}

}  // namespace engine
