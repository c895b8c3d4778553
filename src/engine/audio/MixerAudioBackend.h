#pragma once
// SDL2_mixer output. Effects are decoded once per path into chunks and played on mixer channels,
// which are added when all are busy; music is streamed. Open() fails (and says why) when there is
// no audio device; the Audio manager then falls back to the silent back end.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerAudioBackend : public AudioBackend {
  public:
    MixerAudioBackend() = default;
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    // Starts SDL audio and the mixer. On failure returns false with the reason in `error`.
    bool Open(std::string& error);

    VoiceId PlayEffect(const std::string& path, float volume, int loops, float rate) override;
    using AudioBackend::PlayEffect;
    bool Preload(const std::string& path) override;
    void StopVoice(VoiceId voice) override;
    bool IsVoicePlaying(VoiceId voice) const override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void PlayMusic(const std::string& path, bool loop, float volume) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    void StopAll() override;

    size_t CachedChunkCount() const { return mChunks.size(); }
    int ChannelCount() const { return static_cast<int>(mChannelVoice.size()); }

  private:
    Mix_Chunk* Chunk(const std::string& path, float rate);
    int ChannelOf(VoiceId voice) const;

    bool mOpen = false;
    // (path, rate in hundredths) -> chunk; nullptr remembers an unreadable file.
    std::map<std::pair<std::string, int>, Mix_Chunk*> mChunks;
    std::vector<std::vector<uint8_t>> mResampled;  // sample memory of resampled chunks
    std::vector<VoiceId> mChannelVoice;            // channel -> the voice it last started
    Mix_Music* mMusic = nullptr;
    VoiceId mNext = 1;
};

}  // namespace engine
