// The background music: eight bars of a slow chord progression (soft pads, a round bass and a
// plucked arpeggio) with a gentle reverb. Every voice is written modulo the loop length and the
// reverb runs over two passes, so the loop's end flows into its start without a seam.
#include <algorithm>
#include <cmath>

#include "Effects.h"

namespace soundgen {

namespace {

constexpr double kBar = 4.0;  // 60 beats a minute, four beats a bar
constexpr int kBars = 8;

struct Chord {
    int bass;
    int tones[4];
};

const Chord kProgression[kBars] = {
    {36, {52, 55, 59, 64}},  // Cmaj7
    {45, {52, 57, 60, 64}},  // Am7
    {41, {53, 57, 60, 64}},  // Fmaj7
    {43, {50, 55, 59, 62}},  // G
    {40, {52, 55, 59, 62}},  // Em7
    {45, {52, 57, 59, 64}},  // Am(add9)
    {38, {53, 57, 60, 65}},  // Dm7
    {43, {50, 55, 60, 62}},  // Gsus4
};

struct Stereo {
    Buffer l, r;
    explicit Stereo(size_t n) : l(n, 0.0f), r(n, 0.0f) {}
    void Add(size_t i, double v, double pan) {  // pan -1 left .. 1 right
        size_t j = i % l.size();
        l[j] += static_cast<float>(v * std::sqrt(0.5 * (1 - pan)));
        r[j] += static_cast<float>(v * std::sqrt(0.5 * (1 + pan)));
    }
};

void Pad(Stereo& out, int note, double start, double length, double gain) {
    const double attack = 1.2, release = 1.8;
    double f = NoteHz(note);
    size_t n = static_cast<size_t>((length + release) * kRate);
    size_t s0 = static_cast<size_t>(start * kRate);
    for (int side = 0; side < 2; ++side) {
        double detune = side ? 1.0018 : 0.9982;  // a few cents apart: a slow chorus between the ears
        for (size_t i = 0; i < n; ++i) {
            double t = static_cast<double>(i) / kRate;
            double env = t < attack ? std::sin(0.5 * M_PI * t / attack)
                                    : (t < length ? 1.0 : std::exp(-(t - length) / (release * 0.35)));
            double ph = 2 * M_PI * f * detune * t;
            double v = std::sin(ph) + 0.28 * std::sin(2 * ph + 0.3) + 0.1 * std::sin(3 * ph + 0.7);
            v *= env * gain * (0.85 + 0.15 * std::sin(2 * M_PI * 0.21 * t + note));
            size_t j = (s0 + i) % out.l.size();
            (side ? out.r : out.l)[j] += static_cast<float>(v);
        }
    }
}

void Bass(Stereo& out, int note, double start, double length, double gain) {
    double f = NoteHz(note);
    size_t n = static_cast<size_t>((length + 0.6) * kRate), s0 = static_cast<size_t>(start * kRate);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double env =
            std::min(1.0, t / 0.04) *
            (t < length ? std::exp(-t / 3.0) : std::exp(-length / 3.0) * std::exp(-(t - length) / 0.15));
        double v = (std::sin(2 * M_PI * f * t) + 0.15 * std::sin(4 * M_PI * f * t)) * env * gain;
        out.Add(s0 + i, v, 0.0);
    }
}

void Arpeggio(Stereo& out, Noise& noise, const Chord& c, double start, int bar) {
    // Eighth notes over the chord tones an octave up, with a few rests so it breathes.
    const int pattern[8] = {0, 2, 1, 3, 2, 1, 3, 2};
    for (int step = 0; step < 8; ++step) {
        if ((bar + step) % 7 == 6) continue;
        int note = c.tones[pattern[(step + bar) % 8]] + 12;
        double vel = 0.55 + 0.3 * noise.Uniform() + (step == 0 ? 0.2 : 0.0);
        Buffer p = Pluck(noise, 1.6, NoteHz(note), 0.9965);
        LowPass(p, 3200);
        double pan = (step % 2 ? 0.45 : -0.45);
        size_t s0 = static_cast<size_t>((start + step * 0.5) * kRate);
        for (size_t i = 0; i < p.size(); ++i) out.Add(s0 + i, p[i] * vel * 0.5, pan);
    }
}

// Schroeder reverb: four combs and two all-passes per side.
struct Reverb {
    struct Line {
        std::vector<float> buf;
        size_t pos = 0;
        explicit Line(size_t n) : buf(n, 0.0f) {}
    };
    std::vector<Line> combs, passes;
    float lowState[4] = {0, 0, 0, 0};
    explicit Reverb(int spread) {
        for (int len : {1557, 1617, 1491, 1422}) combs.emplace_back(len + spread);
        for (int len : {225, 556}) passes.emplace_back(len + spread / 2);
    }
    float Run(float x) {
        float sum = 0;
        for (size_t k = 0; k < combs.size(); ++k) {
            Line& c = combs[k];
            float y = c.buf[c.pos];
            lowState[k] = 0.7f * y + 0.3f * lowState[k];
            c.buf[c.pos] = x + 0.84f * lowState[k];
            c.pos = (c.pos + 1) % c.buf.size();
            sum += y;
        }
        for (Line& a : passes) {
            float y = a.buf[a.pos];
            float v = sum + 0.5f * y;
            a.buf[a.pos] = v;
            a.pos = (a.pos + 1) % a.buf.size();
            sum = y - 0.5f * v;
        }
        return sum * 0.25f;
    }
};

}  // namespace

Buffer MakeMusic(double& seconds) {
    seconds = kBar * kBars;
    size_t n = static_cast<size_t>(seconds * kRate);
    Stereo dry(n);
    Noise noise(2024);
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kProgression[bar];
        double t = bar * kBar;
        for (int tone : c.tones) Pad(dry, tone, t, kBar, 0.06);
        Bass(dry, c.bass, t, kBar - 0.2, 0.22);
        Arpeggio(dry, noise, c, t, bar);
    }
    // Two passes through the reverb; the second starts with the tail of the first.
    Reverb left(0), right(23);
    Stereo wet(n);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            float l = left.Run(dry.l[i]), r = right.Run(dry.r[i]);
            if (pass == 1) {
                wet.l[i] = dry.l[i] + 0.35f * l;
                wet.r[i] = dry.r[i] + 0.35f * r;
            }
        }
    }
    double peak = 0, energy = 0;
    for (size_t i = 0; i < n; ++i) {
        peak = std::max({peak, std::fabs(double(wet.l[i])), std::fabs(double(wet.r[i]))});
        energy += double(wet.l[i]) * wet.l[i] + double(wet.r[i]) * wet.r[i];
    }
    // Soft under the effects: about 8 dB below their loudness (they are levelled to 0.14..0.16 RMS).
    double rms = std::sqrt(energy / (2.0 * n));
    double gain = peak > 0 ? std::min(0.06 / rms, 0.45 / peak) : 1.0;
    Buffer interleaved(2 * n);
    for (size_t i = 0; i < n; ++i) {
        interleaved[2 * i] = static_cast<float>(wet.l[i] * gain);
        interleaved[2 * i + 1] = static_cast<float>(wet.r[i] * gain);
    }
    return interleaved;
}

}  // namespace soundgen
