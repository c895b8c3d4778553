/*
 * Renders the raw voices of the sound generator and shapes them into finished clips. The voice
 * functions each return a new mono buffer, MixInto layers buffers at time offsets, and the
 * filters, fades and levelling work in place. Noise is the one state shared between calls: it is
 * passed by reference, so adding or reordering noisy voices changes what later ones sound like.
 * Levelling belongs last, because filters and fades alter the loudness it measures.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

float Noise::White() {
    return static_cast<float>(Uniform() * 2.0 - 1.0);
}

// A SplitMix64 step: the state advances by a constant and a copy is scrambled. The top 53 bits, as
// many as a double holds exactly, are scaled by 2^-53 into [0, 1).
double Noise::Uniform() {
    uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return (z >> 11) * (1.0 / 9007199254740992.0);
}

Buffer Silence(double seconds) {
    return Buffer(Samples(seconds), 0.0f);
}

// atSeconds must not be negative, as the offset becomes unsigned. Mixing 0.16 s at 0.1 s into a
// 0.12 s buffer grows it from 5292 to 4410 + 7056 = 11466 samples.
void MixInto(Buffer& dst, const Buffer& src, double atSeconds, double gain) {
    size_t at = static_cast<size_t>(Samples(atSeconds));
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += static_cast<float>(src[i] * gain);
}

// Both branches meet at 1 when t equals attack, so there is no step. One decay time later the
// value is about 0.37.
double AttackDecay(double t, double attack, double decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

namespace {

// RBJ band-pass biquad, re-tuned per sample for sweeps.
struct BandPass {
    // The last two inputs and outputs; they must carry over between samples, so each burst needs
    // its own filter.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Run(double x, double freq, double q) {
        // Recomputed per sample because the centre moves. A larger q gives a narrower band, and
        // this form keeps the gain at the centre at 1.
        double w = 2 * M_PI * freq / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
        double a0 = 1 + alpha;
        double b0 = alpha / a0, b2 = -alpha / a0, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
        double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

}  // namespace

Buffer NoiseBurst(Noise& noise, double seconds, double f0, double f1, double q, double attack, double decay) {
    Buffer b(Samples(seconds));
    BandPass bp;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate, u = t / seconds;
        // Sweeps by equal ratios, which the ear hears as even, so both ends must be above zero.
        // From 900 to 7000 the midpoint is about 2510, not 3950.
        double f = f0 * std::pow(f1 / f0, u);
        b[i] = static_cast<float>(bp.Run(noise.White(), f, q) * AttackDecay(t, attack, decay));
    }
    return b;
}

Buffer Thump(double seconds, double f0, double f1, double decay) {
    Buffer b(Samples(seconds));
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double f = f1 + (f0 - f1) * std::exp(-t / 0.02);
        // Phase is accumulated because the pitch changes; computing it as f times t would bend the
        // pitch wrongly as f falls.
        phase += 2 * M_PI * f / kRate;
        b[i] = static_cast<float>(std::sin(phase) * AttackDecay(t, 0.002, decay));
    }
    return b;
}

Buffer Bell(double seconds, double freq, double ratio, double index, double decay) {
    Buffer b(Samples(seconds));
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = AttackDecay(t, 0.003, decay);
        // The modulation fades twice as fast as the loudness, so the strike is bright and the tail
        // nearly a pure sine.
        double mod = index * std::exp(-t / (decay * 0.5)) * std::sin(2 * M_PI * freq * ratio * t);
        b[i] = static_cast<float>(
            env * (std::sin(2 * M_PI * freq * t + mod) + 0.25 * std::sin(2 * M_PI * freq * 2.01 * t) * env));
    }
    return b;
}

Buffer Pluck(Noise& noise, double seconds, double freq, double damping) {
    Buffer b(Samples(seconds));
    // Truncated to whole samples, so 440 Hz gets a line of 100. freq must not exceed kRate, or the
    // empty line would make the modulo below divide by zero.
    size_t period = static_cast<size_t>(kRate / freq);
    std::vector<double> line(period);
    // Pre-filtered excitation gives a rounder, less metallic pluck.
    double prev = 0;
    for (auto& v : line) {
        prev = 0.5 * prev + 0.5 * noise.White();
        v = prev;
    }
    size_t idx = 0;
    double last = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double cur = line[idx];
        double next = line[(idx + 1) % period];
        // Averaging neighbours removes high frequencies on each trip round the line, and damping
        // below 1 makes the whole string die away.
        double v = damping * 0.5 * (cur + next);
        line[idx] = v;
        idx = (idx + 1) % period;
        // Smooths only what is heard; the line keeps the unsmoothed value, so the decay is
        // unaffected.
        last = 0.7 * last + 0.3 * cur;
        b[i] = static_cast<float>(last);
    }
    return b;
}

Buffer SoftTone(double seconds, double freq, double attack, double decay) {
    Buffer b(Samples(seconds));
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double ph = std::fmod(freq * t, 1.0);
        // Folds the phase into a triangle: 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
        double tri = 4 * std::fabs(ph - 0.5) - 1;
        double s = 0.6 * tri + 0.4 * std::sin(2 * M_PI * freq * t);
        b[i] = static_cast<float>(s * AttackDecay(t, attack, decay));
    }
    return b;
}

void LowPass(Buffer& b, double cutoff) {
    // One-pole filter: each output moves a fraction a towards the input. A 1400 Hz cutoff gives
    // about 0.18.
    double a = 1 - std::exp(-2 * M_PI * cutoff / kRate), y = 0;
    for (auto& v : b) {
        y += a * (v - y);
        v = static_cast<float>(y);
    }
}

void HighPass(Buffer& b, double cutoff) {
    // Tracks the low part as LowPass does and subtracts it, leaving the highs.
    double a = 1 - std::exp(-2 * M_PI * cutoff / kRate), low = 0;
    for (auto& v : b) {
        low += a * (v - low);
        v = static_cast<float>(v - low);
    }
}

void Fades(Buffer& b, double fadeIn, double fadeOut) {
    // Capped at the buffer length for short clips. A zero-length fade skips its loop, so the
    // division by in or out is never reached.
    size_t in = std::min(b.size(), static_cast<size_t>(Samples(fadeIn)));
    size_t out = std::min(b.size(), static_cast<size_t>(Samples(fadeOut)));
    for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(0.5 - 0.5 * std::cos(M_PI * i / in));
    for (size_t i = 0; i < out; ++i)
        b[b.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(M_PI * i / out));
}

double Peak(const Buffer& b) {
    double p = 0;
    for (float v : b) p = std::max(p, static_cast<double>(std::fabs(v)));
    return p;
}

void Level(Buffer& b, double rms, double peak) {
    size_t win = Samples(0.05);
    double best = 0, sum = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        // Keeps a running sum of squares over the last 50 ms, adding the new sample and dropping
        // the one that leaves, so no window is summed afresh.
        sum += b[i] * b[i];
        if (i >= win) sum -= b[i - win] * b[i - win];
        best = std::max(best, sum);
    }
    // A clip shorter than the window is averaged over its own length, or it would measure too
    // quiet and be boosted too far.
    double loud = std::sqrt(best / std::min(win, b.size()));
    double p = Peak(b);
    // A silent or empty buffer has no peak to divide by and is left as it is.
    if (p <= 0) return;
    // The smaller gain wins. With targets 0.16 and 0.89, loudness 0.05 and peak 0.9 allow 3.2 and
    // 0.99, so a spiky clip ends up below the target loudness.
    double gain = std::min(rms / std::max(loud, 1e-9), peak / p);
    for (auto& v : b) v = static_cast<float>(v * gain);
}

// Twelve steps double the frequency: note 69 is 440 Hz and 81 is 880 Hz.
double NoteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace soundgen
