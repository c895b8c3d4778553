#pragma once
// Writes a 16-bit stereo 44.1 kHz WAV of a square wave: a real file for the mixer to decode, of a
// chosen length, so tests can tell a sound still playing from one that has ended.
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace testsupport {

inline void WriteSquareWav(const std::filesystem::path& path, double seconds, uint32_t halfPeriod = 100,
                           int16_t amplitude = 3000) {
    std::filesystem::create_directories(path.parent_path());
    const uint32_t rate = 44100;
    const uint16_t channels = 2;
    uint32_t frames = static_cast<uint32_t>(rate * seconds);
    uint32_t dataBytes = frames * channels * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(channels);
    u32(rate);
    u32(rate * channels * 2);
    u16(channels * 2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (uint32_t i = 0; i < frames * channels; ++i)
        u16(static_cast<uint16_t>((i / halfPeriod) % 2 ? amplitude : -amplitude));
}

}  // namespace testsupport
