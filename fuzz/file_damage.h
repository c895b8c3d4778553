#pragma once
// Damage to a sound file, read from fuzz input: whole-file bytes from scratch find little in a
// SQLite file, while a few changed bytes and a cut end in a good one reach its page checks.
//   byte 0: how the rest is read; odd: the rest is the whole file
//   bytes 1-2: where the file is cut, as a fraction of its size (65535 keeps it whole)
//   then 3 bytes per change: a little-endian offset and the byte written there
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace fuzzsupport {

// A sound file's bytes, to damage a copy of.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string Damage(const std::string& sound, const std::uint8_t* data, std::size_t size) {
    if (size == 0) return sound;
    if (data[0] & 1) return std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string file = sound;
    std::size_t at = 1;
    if (size >= 3) {
        const unsigned cut = data[1] | (data[2] << 8);
        if (cut != 0xffff) file.resize(file.size() * cut / 0xffff);
        at = 3;
    }
    for (; at + 3 <= size && !file.empty(); at += 3) {
        const std::size_t offset = (data[at] | (data[at + 1] << 8)) % file.size();
        file[offset] = static_cast<char>(data[at + 2]);
    }
    return file;
}

}  // namespace fuzzsupport
