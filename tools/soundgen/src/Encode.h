// Writers for the three sound formats the game loads: WAV (effects), OGG Vorbis (music), MP3 (click).
#pragma once

#include <string>

#include "Synth.h"

namespace soundgen {

bool WriteWav(const std::string& path, const Buffer& mono);
// `samples` interleaved with `channels` channels.
bool WriteOgg(const std::string& path, const Buffer& samples, int channels, float quality);
bool WriteMp3(const std::string& path, const Buffer& mono, int kbps);

}  // namespace soundgen
