#pragma once
// The run's sound output. Until Open() (or with no audio device) it is silent, so code that plays
// sounds never needs to ask whether there is a sound card. Tests put a RecordingAudioBackend in.
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Singleton.h"

namespace engine {

class Audio : public Singleton<Audio> {
  public:
    Audio();
    ~Audio();

    // Tries the SDL2_mixer back end; without a device logs one line and stays silent.
    void Open();
    // The same on a thread of its own: probing for a device can take a tenth of a second, which
    // the first frames do not wait for. Sounds played until it is open are silent.
    void OpenInBackground();
    // Whether a background open is still under way.
    bool Opening() const { return mPending.valid(); }
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() {
        if (mPending.valid()) TakeOpened(false);
        return *mBackend;
    }
    bool IsSilent() {
        if (mPending.valid()) TakeOpened(false);
        return mBackend->IsSilent();
    }
    // Waits for a background open (tests, and the exit).
    void FinishOpening() {
        if (mPending.valid()) TakeOpened(true);
    }

  private:
    void TakeOpened(bool wait);

    std::unique_ptr<AudioBackend> mBackend;
    std::future<std::unique_ptr<AudioBackend>> mPending;
    std::string mPendingError;  // written by the opening thread before its result is ready
};

// One sound player, as a scene's audio channel: a clip with a loop flag and a volume, played,
// stopped and asked whether it plays; one-shots are layered over whatever it is playing.
class AudioSource {
  public:
    std::string clip;  // full path (Assets::SoundPath)
    bool loop = false;
    float volume = 1.0f;
    bool enabled = true;  // a disabled source plays nothing

    ~AudioSource();
    // Stops what this source played with Play() and starts the clip from its beginning.
    void Play();
    void Stop();  // every sound of this source, one-shots included
    void PlayOneShot(const std::string& path, float volumeScale = 1.0f);
    bool IsPlaying() const;  // any of its sounds still plays

  private:
    void Forget();

    VoiceId mMain = kNoVoice;
    std::vector<VoiceId> mOneShots;
};

}  // namespace engine
