#include "engine/audio/Audio.h"

#include <algorithm>
#include <chrono>

#include <SDL.h>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

Audio::Audio() : mBackend(std::make_unique<SilentAudioBackend>()) {}

namespace {

// The mixer, or nullptr with the reason; logs nothing, as it may run on the opening thread.
std::unique_ptr<AudioBackend> OpenMixer(std::string& error) {
    auto mixer = std::make_unique<MixerAudioBackend>();
    if (!mixer->Open(error)) return nullptr;
    return mixer;
}

void NoDevice(const std::string& error) {
    Log::Warningf("Audio no sound device (", error, "): playing silently");
}

}  // namespace

Audio::~Audio() {
    // The opening thread must not outlive the run's audio.
    FinishOpening();
}

void Audio::Open() {
    FinishOpening();
    std::string error;
    std::unique_ptr<AudioBackend> mixer = OpenMixer(error);
    if (!mixer) NoDevice(error);
    mBackend = mixer ? std::move(mixer) : std::make_unique<SilentAudioBackend>();
}

void Audio::OpenInBackground() {
    if (mPending.valid()) return;
    mPending = std::async(std::launch::async, [this] {
        std::unique_ptr<AudioBackend> mixer = OpenMixer(mPendingError);
        // SDL keeps per-thread data (its error text) that only this call frees on a thread it did
        // not create.
        SDL_TLSCleanup();
        return mixer;
    });
}

void Audio::TakeOpened(bool wait) {
    if (!wait && mPending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    std::unique_ptr<AudioBackend> opened = mPending.get();
    if (opened) {
        mBackend = std::move(opened);
    } else {
        NoDevice(mPendingError);
    }
}

void Audio::UseBackend(std::unique_ptr<AudioBackend> backend) {
    // A back end given by hand wins over one still being opened.
    FinishOpening();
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
