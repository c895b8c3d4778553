/*
 * Checks the speaker, which plays the game's music and effects through two sources, against a
 * recording back end. A table pairs each effect method with its clip and its source, and the tests
 * run through it with the switches in different states. InitSpeaker has to come first, since it
 * takes the saved switches over and starts whatever they allow. The later tests follow the
 * switches into the preference store, across a restart, and with no back end at all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "records/DataSetting.h"
#include "sound/AudioSourcePool.h"
#include "sound/Speaker.h"
#include "sound_fixture.h"

namespace {

using sound::Speaker;

enum class Channel { Music, Effects };

// Holds pointers to members instead of an object, so the same table can be applied to whichever
// Speaker the current run provides. A new effect needs a row here to be covered by the tests that
// loop over the table.
struct EffectCase {
    const char* method;
    void (Speaker::*play)();
    std::string Speaker::*clip;
    Channel channel;
};

// PlayCardDrawThree is the one row on the effects source; the others share the source that also
// plays the music.
const std::vector<EffectCase> kEffects = {
    {"PlayCardError", &Speaker::PlayCardError, &Speaker::mAudioCardError, Channel::Music},
    {"PlayCardDrawOne", &Speaker::PlayCardDrawOne, &Speaker::mAudioCardDrawOne, Channel::Music},
    {"PlayCardDrawThree", &Speaker::PlayCardDrawThree, &Speaker::mAudioCardDrawThree, Channel::Effects},
    {"PlayCardPlaced", &Speaker::PlayCardPlaced, &Speaker::mAudioCardPlaced, Channel::Music},
    {"PlayCardRoot", &Speaker::PlayCardRoot, &Speaker::mAudioCardRoot, Channel::Music},
    {"PlayCardBacksite", &Speaker::PlayCardBacksite, &Speaker::mAudioCardBackSite, Channel::Music},
    {"PlayGameretry", &Speaker::PlayGameretry, &Speaker::mAudioGameRetry, Channel::Music},
    {"PlayGameFinish", &Speaker::PlayGameFinish, &Speaker::mAudioGameFinish, Channel::Music},
    {"PlayGameMagicWand", &Speaker::PlayGameMagicWand, &Speaker::mAudioMagicWand, Channel::Music},
    {"PlayGameDailyFinish", &Speaker::PlayGameDailyFinish, &Speaker::mAudioDailyFinish, Channel::Music},
};

class SpeakerTest : public sound_test::SoundTest {
  protected:
    // Asked for at each use, so no reference to a speaker is held across Restart().
    Speaker& speaker() { return Speaker::Instance(); }

    void PlayEveryEffect() {
        for (const EffectCase& effect : kEffects) (speaker().*effect.play)();
    }
    // Counts how often a clip was started since the back end was installed, whether or not it is
    // still playing.
    int Starts(const std::string& path) const {
        std::vector<std::string> played = Played();
        return static_cast<int>(std::count(played.begin(), played.end(), path));
    }
};

TEST_F(SpeakerTest, FreshInstallPlaysEveryEffectOnItsChannelAndNoMusic) {
    speaker().InitSpeaker();
    EXPECT_TRUE(speaker().SoundIsOn());
    EXPECT_FALSE(speaker().MusicIsOn());
    EXPECT_FALSE(speaker().mMusic.IsPlaying());
    // Sound on at start-up: the effects channel plays its own clip once.
    ASSERT_EQ(Played(), std::vector<std::string>{speaker().mSound.clip});
    // The start-up clip would otherwise keep the effects source busy and fail the check below that
    // the unused source is idle. The same call at the end of each pass clears the way for the next
    // effect.
    mBackend->FinishAll();

    std::vector<std::string> clips;
    for (const EffectCase& effect : kEffects) {
        SCOPED_TRACE(effect.method);
        (speaker().*effect.play)();
        ASSERT_FALSE(mBackend->Effects().empty());
        const auto& last = mBackend->Effects().back();
        EXPECT_EQ(last.path, speaker().*effect.clip);
        EXPECT_EQ(last.loops, 0);
        const engine::AudioSource& on =
            effect.channel == Channel::Music ? speaker().mMusic : speaker().mSound;
        const engine::AudioSource& off =
            effect.channel == Channel::Music ? speaker().mSound : speaker().mMusic;
        EXPECT_TRUE(on.IsPlaying());
        EXPECT_FALSE(off.IsPlaying());
        clips.push_back(last.path);
        mBackend->FinishAll();
    }
    // Ten different clips, all from the assets' sound folder.
    std::sort(clips.begin(), clips.end());
    // std::unique drops only neighbouring duplicates, hence the sort first; getting end() back
    // means nothing was dropped.
    EXPECT_EQ(std::unique(clips.begin(), clips.end()), clips.end());
    for (const std::string& clip : clips) EXPECT_NE(clip.find("/Sound/"), std::string::npos) << clip;
    EXPECT_TRUE(mErrors.empty());
}

TEST_F(SpeakerTest, SilentBeforeInitSpeakerWhateverTheSwitches) {
    // Both saved switches are on, yet nothing plays and SoundIsOn() is false, because the speaker
    // has not taken them over until InitSpeaker runs.
    records::DataSetting::Instance().SetGameMusic(true);
    records::DataSetting::Instance().SetGameSound(true);
    PlayEveryEffect();
    EXPECT_FALSE(speaker().SoundIsOn());
    EXPECT_TRUE(Played().empty());

    speaker().InitSpeaker();
    EXPECT_EQ(Starts(speaker().mMusic.clip), 1);
    PlayEveryEffect();
    // Two start-up clips plus ten effects make twelve plays; the silent round before InitSpeaker
    // adds none.
    EXPECT_EQ(Played().size(), 2u + kEffects.size());  // music, effects channel clip, ten effects
}

TEST_F(SpeakerTest, SoundOffSilencesEveryEffectAndClickButNotTheMusic) {
    records::DataSetting::Instance().SetGameSound(false);
    records::DataSetting::Instance().SetGameMusic(true);
    speaker().InitSpeaker();
    ASSERT_EQ(Played(), std::vector<std::string>{speaker().mMusic.clip});
    // The music is started with -1 loops, meaning endless, where effects use 0.
    EXPECT_EQ(mBackend->Effects()[0].loops, -1);

    PlayEveryEffect();
    sound::AudioSourcePool::PlaySound("btn_click.mp3");
    sound::AudioSourcePool::PlaySound("other.mp3");
    EXPECT_EQ(Played(), std::vector<std::string>{speaker().mMusic.clip});
    EXPECT_TRUE(speaker().mMusic.IsPlaying());
    // A refused effect must not cut the music off either, although most effects share its source.
    EXPECT_EQ(mBackend->StopCount(), 0);
    EXPECT_TRUE(mBackend->Preloaded().empty());  // nothing registered either
}

TEST_F(SpeakerTest, SwitchingSoundGatesLaterEffectsOnlyAndIsSaved) {
    speaker().InitSpeaker();
    mBackend->FinishAll();
    size_t before = Played().size();
    speaker().SetGameSound(false);
    EXPECT_EQ(mBackend->StopCount(), 0);  // starts or stops nothing
    PlayEveryEffect();
    EXPECT_EQ(Played().size(), before);
    EXPECT_FALSE(records::DataSetting::Instance().GetGameSound());

    speaker().SetGameSound(true);
    speaker().PlayCardPlaced();
    EXPECT_EQ(Played().back(), speaker().mAudioCardPlaced);
}

// Switching on while already on must not restart the track, so two calls count as one start. Off
// and on again makes the second start.
TEST_F(SpeakerTest, MusicStartsOnceWhenSwitchedOnTwiceAndRestartsAfterOff) {
    speaker().InitSpeaker();
    const std::string music = speaker().mMusic.clip;
    speaker().SetGameMusic(true);
    speaker().SetGameMusic(true);
    EXPECT_EQ(Starts(music), 1);
    EXPECT_TRUE(speaker().mMusic.IsPlaying());

    speaker().SetGameMusic(false);
    EXPECT_FALSE(speaker().mMusic.IsPlaying());
    EXPECT_FALSE(speaker().MusicIsOn());
    speaker().SetGameMusic(true);
    EXPECT_EQ(Starts(music), 2);  // from the beginning: a new voice
    EXPECT_TRUE(speaker().mMusic.IsPlaying());
    EXPECT_EQ(mBackend->PlayingCount(), 2);  // the new music voice and the effects channel's clip
}

TEST_F(SpeakerTest, SwitchesSurviveARestartAndKeepTheRestOfTheSettings) {
    // Seeds the store before InitSpeaker reads it. Both switches are then flipped, and the saved
    // text must differ in those two values alone, with the other fields and their order unchanged.
    mStore->SetString(
        "DataSettingSave",
        R"({"mSound":true,"mMusic":false,"mCardOne":false,"mHandtype":true,"language":3,"orientation":0})");
    speaker().InitSpeaker();
    speaker().SetGameMusic(true);
    speaker().SetGameSound(false);
    EXPECT_EQ(
        mStore->FlushedString("DataSettingSave"),
        R"({"mSound":false,"mMusic":true,"mCardOne":false,"mHandtype":true,"language":3,"orientation":0})");

    // The store belongs to the device, which outlives the run, so the saved switches are still
    // there. The back end is new, so Played() starts empty.
    Restart();
    speaker().InitSpeaker();
    EXPECT_TRUE(speaker().MusicIsOn());
    EXPECT_FALSE(speaker().SoundIsOn());
    // With sound off the effects source skips its start-up clip, leaving the music as the one
    // play.
    EXPECT_EQ(Played(), std::vector<std::string>{speaker().mMusic.clip});
}

TEST_F(SpeakerTest, NoSoundDeviceIsSilentWithoutErrors) {
    // The recording back end is gone after this call, so the result is read from the speaker's own
    // source and the error log.
    engine::Audio::Instance().UseBackend(nullptr);  // what a failed Open() leaves
    records::DataSetting::Instance().SetGameMusic(true);
    speaker().InitSpeaker();
    PlayEveryEffect();
    sound::AudioSourcePool::PlaySound("btn_click.mp3");
    speaker().SetGameMusic(false);
    speaker().SetGameMusic(true);
    EXPECT_FALSE(speaker().mMusic.IsPlaying());
    EXPECT_TRUE(mErrors.empty());
}

}  // namespace
