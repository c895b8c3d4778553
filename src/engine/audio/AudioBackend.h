#pragma once
// What the engine's sound output can do, behind one interface so the game and its tests never
// depend on a sound card:
//  - MixerAudioBackend: SDL2_mixer, effects as cached chunks on mixer channels, streamed music;
//  - SilentAudioBackend: used when no audio device opens; accepts every call and plays nothing;
//  - RecordingAudioBackend: a test double that records every call.
// A voice is one playing sound; its id stays unique for the run, so a finished voice's id never
// names a later sound that happens to reuse the same mixer channel.
#include <string>

namespace engine {

using VoiceId = int;
constexpr VoiceId kNoVoice = -1;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual bool IsSilent() const { return false; }

    // Loads the file (once per path, then cached) and plays it. loops: 0 once, n extra times, -1
    // forever. rate 0.5..2.0 (clamped) plays faster and higher or slower and lower by resampling,
    // once per file and rate. Returns kNoVoice when the file cannot be read or nothing can play.
    virtual VoiceId PlayEffect(const std::string& path, float volume, int loops, float rate) = 0;
    VoiceId PlayEffect(const std::string& path, float volume = 1.0f) {
        return PlayEffect(path, volume, 0, 1.0f);
    }
    // Loads without playing; false when the file cannot be read.
    virtual bool Preload(const std::string& path) = 0;
    virtual void StopVoice(VoiceId voice) = 0;
    virtual bool IsVoicePlaying(VoiceId voice) const = 0;
    virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;

    // One streamed music track at a time; a new one replaces the old.
    virtual void PlayMusic(const std::string& path, bool loop, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;

    virtual void StopAll() = 0;
};

class SilentAudioBackend : public AudioBackend {
  public:
    bool IsSilent() const override { return true; }
    VoiceId PlayEffect(const std::string&, float, int, float) override { return kNoVoice; }
    using AudioBackend::PlayEffect;
    bool Preload(const std::string&) override { return true; }
    void StopVoice(VoiceId) override {}
    bool IsVoicePlaying(VoiceId) const override { return false; }
    void SetVoiceVolume(VoiceId, float) override {}
    void PlayMusic(const std::string&, bool, float) override {}
    void StopMusic() override {}
    bool IsMusicPlaying() const override { return false; }
    void StopAll() override {}
};

}  // namespace engine
