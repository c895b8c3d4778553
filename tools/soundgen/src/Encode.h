// Writers for the two sound formats the game loads: OGG Vorbis (effects, music) and MP3 (the click).
#pragma once

#include <string>

#include "Synth.h"

namespace soundgen {

// `samples` interleaved with `channels` channels.
bool WriteOgg(const std::string& path, const Buffer& samples, int channels, float quality);
bool WriteMp3(const std::string& path, const Buffer& mono, int kbps);

}  // namespace soundgen
