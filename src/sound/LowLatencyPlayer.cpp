/*
 * Maps small integer ids to full paths: Load preloads a file and appends its path, and Play turns
 * the id back into that path.
 */
#include "sound/LowLatencyPlayer.h"

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace sound {

int LowLatencyPlayer::Load(const std::string& path) {
    std::string full = engine::Assets::Instance().Path(path);
    if (!engine::Audio::Instance().Backend().Preload(full)) return kNoSound;
    mSounds.push_back(full);
    // The size after the push is the id, so the first file gets 1 and Play finds it at index 0.
    return static_cast<int>(mSounds.size());
}

void LowLatencyPlayer::Play(int soundId, float leftVolume, float rightVolume, int /*priority*/, int loop,
                            float rate) {
    if (soundId == kNoSound) return;  // its file failed to load, which was logged then
    if (soundId < 1 || soundId > RegisteredCount()) {
        engine::Log::Errorf("LowLatencyPlayer no sound with id ", soundId);
        return;
    }
    // For example, 1.0 and 0.5 play at 0.75.
    float volume = (leftVolume + rightVolume) / 2;
    engine::Audio::Instance().Backend().PlayEffect(mSounds[soundId - 1], volume, loop, rate);
}

}  // namespace sound
