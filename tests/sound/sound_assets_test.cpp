/*
 * Plays the real sound assets through SDL2_mixer instead of the recording back end, to show that
 * the clips named by the speaker and the click pool can be decoded. It then walks through a new
 * user's first session, from start-up through effects and a click to switching the music on and
 * off.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/MixerAudioBackend.h"
#include "records/DataSetting.h"
#include "sound/AudioSourcePool.h"
#include "sound/Speaker.h"
#include "sound_fixture.h"

namespace {

// The generated clips played through SDL2_mixer on the dummy driver, as the game plays them.
class SoundAssetsTest : public sound_test::SoundTest {
  protected:
    // Runs after the base constructor has installed the recording back end, and replaces it. The
    // raw pointer is taken before ownership moves to Audio, and a failed Open() ends the test
    // before its body runs.
    void SetUp() override {
        engine::Assets::Instance().SetRoot(KLONDIKE_ASSETS_DIR);
        auto made = std::make_unique<engine::MixerAudioBackend>();
        std::string error;
        ASSERT_TRUE(made->Open(error)) << error;
        mixer = made.get();
        engine::Audio::Instance().UseBackend(std::move(made));
    }
    engine::MixerAudioBackend* mixer = nullptr;
};

TEST_F(SoundAssetsTest, EveryClipOfTheSpeakerAndTheClickDecodes) {
    sound::Speaker& speaker = sound::Speaker::Instance();
    std::vector<std::string> clips = {
        speaker.mMusic.clip,
        speaker.mSound.clip,
        speaker.mAudioCardError,
        speaker.mAudioCardDrawOne,
        speaker.mAudioCardDrawThree,
        speaker.mAudioCardPlaced,
        speaker.mAudioCardRoot,
        speaker.mAudioCardBackSite,
        speaker.mAudioGameRetry,
        speaker.mAudioGameFinish,
        speaker.mAudioMagicWand,
        speaker.mAudioDailyFinish,
        engine::Assets::Instance().SoundPath(sound::AudioSourcePool::kClickSound)};
    for (const std::string& clip : clips) EXPECT_TRUE(mixer->Preload(clip)) << clip;
    EXPECT_TRUE(mErrors.empty());
}

TEST_F(SoundAssetsTest, ANewUserHearsEffectsAndClicksAndTheMusicOnceSwitchedOn) {
    sound::Speaker& speaker = sound::Speaker::Instance();
    speaker.InitSpeaker();
    EXPECT_TRUE(speaker.mSound.IsPlaying());  // its own clip, sound being on
    speaker.PlayCardPlaced();
    speaker.PlayCardDrawThree();
    // The music switch is still off; this channel is busy because PlayCardPlaced plays its clip on
    // the music source.
    EXPECT_TRUE(speaker.mMusic.IsPlaying());
    sound::AudioSourcePool::PlaySound(sound::AudioSourcePool::kClickSound);
    // The fixture defaults to the android name, so the click leaves a cached track behind.
    EXPECT_NE(sound::AudioSourcePool::Instance().CachedTrack("Sound/btn_click.mp3"), nullptr);

    speaker.SetGameMusic(true);
    EXPECT_TRUE(records::DataSetting::Instance().GetGameMusic());
    // Stops the voices beneath the speaker without touching its switch, so the music must go off
    // and on again to be heard.
    mixer->StopAll();
    EXPECT_FALSE(speaker.mMusic.IsPlaying());
    speaker.SetGameMusic(false);
    speaker.SetGameMusic(true);
    EXPECT_TRUE(speaker.mMusic.IsPlaying());
    EXPECT_TRUE(mErrors.empty());
}

}  // namespace
