// Small synthesis toolkit for the sound generator: buffers, oscillators, envelopes, filters and the
// finishing steps (fades, loudness). Deterministic: noise comes from a seeded generator.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
using Buffer = std::vector<float>;

class Noise {
  public:
    explicit Noise(uint64_t seed) : mState(seed * 0x9E3779B97F4A7C15ull + 1) {}
    float White();  // [-1, 1)
    double Uniform();

  private:
    uint64_t mState;
};

inline int Samples(double seconds) {
    return static_cast<int>(seconds * kRate + 0.5);
}
Buffer Silence(double seconds);

// Adds `src` into `dst` from sample `at` on, scaled by `gain` (dst grows as needed).
void MixInto(Buffer& dst, const Buffer& src, double atSeconds, double gain = 1.0);

// Exponential decay envelope value after `t` seconds with a short linear attack.
double AttackDecay(double t, double attack, double decay);

// A filtered noise burst: band-pass centre sweeps from f0 to f1 over the burst.
Buffer NoiseBurst(Noise& noise, double seconds, double f0, double f1, double q, double attack, double decay);
// A sine with a falling pitch, for soft thumps.
Buffer Thump(double seconds, double f0, double f1, double decay);
// A bell: two-operator FM with decaying brightness.
Buffer Bell(double seconds, double freq, double ratio, double index, double decay);
// A plucked string (Karplus-Strong) with a soft, rounded tone.
Buffer Pluck(Noise& noise, double seconds, double freq, double damping);
// A soft triangle tone with attack/decay, used for gentle "no" sounds.
Buffer SoftTone(double seconds, double freq, double attack, double decay);

void LowPass(Buffer& b, double cutoff);
void HighPass(Buffer& b, double cutoff);

// Short fade in and out so no clip starts or ends with a click.
void Fades(Buffer& b, double fadeIn, double fadeOut);
// Scales to a common loudness: the loudest 50 ms window reaches `rms`, without the peak passing `peak`.
void Level(Buffer& b, double rms, double peak);
double Peak(const Buffer& b);

double NoteHz(int midi);

}  // namespace soundgen
