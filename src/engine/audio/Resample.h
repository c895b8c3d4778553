#pragma once
// Playback at another rate (0.5 .. 2.0): the sound is resampled once, linearly, and the result
// played as an ordinary sound. Rate 2 plays twice as fast and an octave higher.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

constexpr float kMinPlayRate = 0.5f;
constexpr float kMaxPlayRate = 2.0f;

float ClampPlayRate(float rate);

// Interleaved 16-bit samples, `channels` per frame. Output frames: frames / rate, rounded down.
std::vector<int16_t> ResampleLinear(const int16_t* samples, size_t frames, int channels, float rate);

}  // namespace engine
