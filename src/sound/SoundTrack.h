#pragma once
// One sound file on the low-latency path, registered once when it is made and then replayed by id.
// The pool keeps one per file. Its defaults are those of the "Prefabs/SoundTrack" template: a
// click sound plays once, when it is asked for.
#include <memory>
#include <string>

#include "sound/LowLatencyPlayer.h"

namespace sound {

class SoundTrack {
  public:
    static constexpr const char* kTemplate = "Prefabs/SoundTrack";

    // Makes the handle for `audioFilePath` (relative to the assets root) and registers the file.
    static std::unique_ptr<SoundTrack> Create(LowLatencyPlayer* player, std::string audioFilePath);

    // Registers the file with the player; an empty path is logged and registers nothing.
    void Register();
    // Plays once (or forever with `loop`) at `volume`, `priority` and `rate`; a rate outside
    // 0.5..2.0 is clamped and the clamped value kept.
    void Play();

    std::string name = "SoundTrack";
    LowLatencyPlayer* player = nullptr;
    std::string audioFilePath;
    int priority = 1;
    float volume = 1.0f;
    float rate = 1.0f;
    bool playWhenReady = false;
    bool loop = false;
    int soundId = LowLatencyPlayer::kNoSound;
};

}  // namespace sound
