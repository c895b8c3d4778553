#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

Audio::Audio() : mBackend(std::make_unique<SilentAudioBackend>()) {}

Audio::~Audio() = default;

void Audio::Open() {
    auto mixer = std::make_unique<MixerAudioBackend>();
    std::string error;
    if (!mixer->Open(error)) {
        Log::Warningf("Audio no sound device (", error, "): playing silently");
        mBackend = std::make_unique<SilentAudioBackend>();
        return;
    }
    mBackend = std::move(mixer);
}

void Audio::UseBackend(std::unique_ptr<AudioBackend> backend) {
    mBackend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

AudioSource::~AudioSource() {
    // A source that goes away leaves a looping clip running otherwise.
    if (loop && mMain != kNoVoice && Audio::Exists()) Audio::Instance().Backend().StopVoice(mMain);
}

void AudioSource::Forget() {
    AudioBackend& backend = Audio::Instance().Backend();
    std::erase_if(mOneShots, [&backend](VoiceId v) { return !backend.IsVoicePlaying(v); });
}

void AudioSource::Play() {
    AudioBackend& backend = Audio::Instance().Backend();
    if (mMain != kNoVoice) backend.StopVoice(mMain);
    mMain = kNoVoice;
    if (!enabled || clip.empty()) return;
    mMain = backend.PlayEffect(clip, volume, loop ? -1 : 0, 1.0f);
}

void AudioSource::Stop() {
    AudioBackend& backend = Audio::Instance().Backend();
    if (mMain != kNoVoice) backend.StopVoice(mMain);
    for (VoiceId v : mOneShots) backend.StopVoice(v);
    mMain = kNoVoice;
    mOneShots.clear();
}

void AudioSource::PlayOneShot(const std::string& path, float volumeScale) {
    if (!enabled || path.empty()) return;
    Forget();
    VoiceId v = Audio::Instance().Backend().PlayEffect(path, volume * volumeScale, 0, 1.0f);
    if (v != kNoVoice) mOneShots.push_back(v);
}

bool AudioSource::IsPlaying() const {
    AudioBackend& backend = Audio::Instance().Backend();
    if (mMain != kNoVoice && backend.IsVoicePlaying(mMain)) return true;
    return std::any_of(mOneShots.begin(), mOneShots.end(),
                       [&backend](VoiceId v) { return backend.IsVoicePlaying(v); });
}

}  // namespace engine
