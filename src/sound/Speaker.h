#pragma once
// The background music and the game's effects. Two channels: the music channel plays the looping
// music and, layered over it as one-shots, most effects; the effects channel plays its own clip
// when sound is on at start-up and the three-card draw. Silent until InitSpeaker() at the end of
// loading; the sound switch gates every effect, the music switch only the music.
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Singleton.h"

namespace sound {

class Speaker : public engine::Singleton<Speaker> {
  public:
    Speaker();

    // Once, when loading has completed: enables both channels, reads both switches from the
    // settings record and starts or stops each channel by its switch.
    void InitSpeaker();
    // Starts the music from its beginning when it was off; switching on while on changes nothing.
    // Saves the switch.
    void SetGameMusic(bool isOn);
    // Saves the switch; starts or stops nothing, it gates the effects that follow.
    void SetGameSound(bool isOn);

    void PlayCardError();
    void PlayCardDrawOne();
    void PlayCardDrawThree();
    void PlayCardPlaced();
    void PlayCardRoot();
    void PlayCardBacksite();
    void PlayGameretry();
    void PlayGameFinish();
    void PlayGameMagicWand();
    void PlayGameDailyFinish();

    bool MusicIsOn() const { return mMusicIsOn; }
    bool SoundIsOn() const { return mSoundIsOn; }

    // The channels and clips (full paths) as the scene supplies them.
    engine::AudioSource mMusic;
    engine::AudioSource mSound;
    std::string mAudioCardError;
    std::string mAudioCardDrawOne;
    std::string mAudioCardDrawThree;
    std::string mAudioCardPlaced;
    std::string mAudioCardRoot;
    std::string mAudioCardBackSite;
    std::string mAudioGameRetry;
    std::string mAudioGameFinish;
    std::string mAudioMagicWand;
    std::string mAudioDailyFinish;

  private:
    void PlayEffect(engine::AudioSource& channel, const std::string& clip);

    bool mMusicIsOn = false;
    bool mSoundIsOn = false;
};

}  // namespace sound
