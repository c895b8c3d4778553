/*
 * Drives two audio channels by two switches. The constructor resolves the clip paths and leaves
 * both channels disabled; InitSpeaker then enables them and copies the switches from the settings
 * record. From there the setters keep copy and record in step, and each effect goes through
 * PlayEffect, which tests the copy.
 */
#include "sound/Speaker.h"

#include "engine/assets/Assets.h"
#include "records/DataSetting.h"
#include "sound/SoundClips.h"

namespace sound {

Speaker::Speaker() {
    engine::Assets& assets = engine::Assets::Instance();
    mMusic.clip = assets.SoundPath(kMusicClip);
    mMusic.loop = true;
    mSound.clip = assets.SoundPath(kEffectsChannelClip);
    // Nothing plays before loading has completed.
    mMusic.enabled = false;
    mSound.enabled = false;

    mAudioCardError = assets.SoundPath(kCardErrorClip);
    mAudioCardDrawOne = assets.SoundPath(kCardDrawOneClip);
    mAudioCardDrawThree = assets.SoundPath(kCardDrawThreeClip);
    mAudioCardPlaced = assets.SoundPath(kCardPlacedClip);
    mAudioCardRoot = assets.SoundPath(kCardRootClip);
    mAudioCardBackSite = assets.SoundPath(kCardBackSiteClip);
    mAudioGameRetry = assets.SoundPath(kGameRetryClip);
    mAudioGameFinish = assets.SoundPath(kGameFinishClip);
    mAudioMagicWand = assets.SoundPath(kMagicWandClip);
    mAudioDailyFinish = assets.SoundPath(kDailyFinishClip);
}

void Speaker::InitSpeaker() {
    // Enabling comes first, so that the Play calls below act on enabled channels.
    mMusic.enabled = true;
    mSound.enabled = true;
    mMusicIsOn = records::DataSetting::Instance().GetGameMusic();
    mSoundIsOn = records::DataSetting::Instance().GetGameSound();
    if (mMusicIsOn) {
        mMusic.Play();
    } else {
        mMusic.Stop();
    }
    if (mSoundIsOn) {
        mSound.Play();
    } else {
        mSound.Stop();
    }
}

void Speaker::SetGameMusic(bool isOn) {
    // Compares with the previous value, so mMusicIsOn may only be assigned afterwards. Otherwise
    // switching on would never start the music.
    if (!mMusicIsOn && isOn) mMusic.Play();
    if (!isOn) mMusic.Stop();
    mMusicIsOn = isOn;
    records::DataSetting::Instance().SetGameMusic(isOn);
}

void Speaker::SetGameSound(bool isOn) {
    // PlayEffect tests this copy while AudioSourcePool tests the record, so both have to change
    // together.
    mSoundIsOn = isOn;
    records::DataSetting::Instance().SetGameSound(isOn);
}

void Speaker::PlayEffect(engine::AudioSource& channel, const std::string& clip) {
    // The flag starts false, so an effect asked for before InitSpeaker is dropped, not queued.
    if (!mSoundIsOn) return;
    channel.PlayOneShot(clip);
}

void Speaker::PlayCardError() {
    PlayEffect(mMusic, mAudioCardError);
}
void Speaker::PlayCardDrawOne() {
    PlayEffect(mMusic, mAudioCardDrawOne);
}
// The one effect layered over mSound; the others go to mMusic.
void Speaker::PlayCardDrawThree() {
    PlayEffect(mSound, mAudioCardDrawThree);
}
void Speaker::PlayCardPlaced() {
    PlayEffect(mMusic, mAudioCardPlaced);
}
void Speaker::PlayCardRoot() {
    PlayEffect(mMusic, mAudioCardRoot);
}
void Speaker::PlayCardBacksite() {
    PlayEffect(mMusic, mAudioCardBackSite);
}
void Speaker::PlayGameretry() {
    PlayEffect(mMusic, mAudioGameRetry);
}
void Speaker::PlayGameFinish() {
    PlayEffect(mMusic, mAudioGameFinish);
}
void Speaker::PlayGameMagicWand() {
    PlayEffect(mMusic, mAudioMagicWand);
}
void Speaker::PlayGameDailyFinish() {
    PlayEffect(mMusic, mAudioDailyFinish);
}

}  // namespace sound
