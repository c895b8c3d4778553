#include "sound/SoundTrack.h"

#include "engine/audio/Resample.h"
#include "engine/core/Log.h"

namespace sound {

std::unique_ptr<SoundTrack> SoundTrack::Create(LowLatencyPlayer* player, std::string audioFilePath) {
    auto track = std::make_unique<SoundTrack>();
    track->player = player;
    track->audioFilePath = std::move(audioFilePath);
    track->Register();
    return track;
}

void SoundTrack::Register() {
    if (audioFilePath.empty()) {
        engine::Log::Error("Audio file not specified in " + name);
        return;
    }
    if (!player) return;
    soundId = player->Load(audioFilePath);
    if (playWhenReady) Play();
}

void SoundTrack::Play() {
    rate = engine::ClampPlayRate(rate);
    if (!player) return;
    player->Play(soundId, volume, volume, priority, loop ? -1 : 0, rate);
}

}  // namespace sound
