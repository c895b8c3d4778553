/*
 * Hands out ids from 1 upward without touching a file or device, so a play succeeds whatever the
 * path. The overridden calls fill the records, the Finish calls stand for the passing of time, and
 * the accessors let a test compare what was asked for with what still sounds.
 */
#pragma once
// Test double: records every call; voices play until the test finishes them, music until stopped.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend : public AudioBackend {
  public:
    // The arguments as passed in, neither clamped nor updated by a later SetVoiceVolume.
    struct Play {
        std::string path;
        float volume = 1.0f;
        int loops = 0;
        float rate = 1.0f;
        VoiceId voice = kNoVoice;
    };

    VoiceId PlayEffect(const std::string& path, float volume, int loops, float rate) override;
    using AudioBackend::PlayEffect;
    bool Preload(const std::string& path) override;
    void StopVoice(VoiceId voice) override;
    bool IsVoicePlaying(VoiceId voice) const override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void PlayMusic(const std::string& path, bool loop, float volume) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override { return mMusicPlaying; }
    void StopAll() override;

    // A sound ends by itself (a looping one never does).
    void FinishVoice(VoiceId voice);
    // Looping voices survive this; only StopVoice or StopAll ends them.
    void FinishAll();

    const std::vector<Play>& Effects() const { return mEffects; }
    std::vector<std::string> EffectPaths() const;
    const std::vector<std::string>& Preloaded() const { return mPreloaded; }
    const std::vector<std::string>& MusicStarts() const { return mMusicStarts; }
    // The last track started; it stays after StopMusic.
    const std::string& Music() const { return mMusic; }
    bool MusicLoops() const { return mMusicLoop; }
    // Voices cut off while playing; finished ones and music are not counted.
    int StopCount() const { return mStops; }
    int PlayingCount() const;
    // 0 for a voice that is not playing.
    float VoiceVolume(VoiceId voice) const;

  private:
    std::vector<Play> mEffects;
    std::vector<std::string> mPreloaded;
    std::vector<std::string> mMusicStarts;
    std::map<VoiceId, float> mPlaying;  // voice -> volume
    std::string mMusic;
    bool mMusicLoop = false;
    bool mMusicPlaying = false;
    int mStops = 0;
    VoiceId mNext = 1;
};

}  // namespace engine
