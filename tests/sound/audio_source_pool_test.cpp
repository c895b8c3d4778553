/*
 * Checks how button clicks are played, with a recording back end logging preloads and plays. Under
 * the android name a click goes through a cached SoundTrack that is registered with the player
 * once and then replayed; under the desktop name it takes an idle channel or adds one. Handles are
 * also built straight from the template to check their rate limits, settings and registration. The
 * last test swaps in the SDL2_mixer back end and counts decoded chunks instead of recorded plays.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Templates.h"
#include "records/DataSetting.h"
#include "sound/AudioSourcePool.h"
#include "sound/SoundTrack.h"
#include "sound/Speaker.h"
#include "sound_fixture.h"
#include "support/wav_writer.h"

namespace {

using sound::AudioSourcePool;
using sound::SoundTrack;

// Turns a path relative to the assets root into the full path the back end records, so the
// expected value follows whichever root the fixture has set.
std::string Asset(const std::string& relative) {
    return engine::Assets::Instance().Path(relative);
}

engine::Node* SceneRoot() {
    return engine::Scene::Instance().Root();
}

// The platform name is handed to the base constructor because the device is built there, before
// any test body runs; the name decides which playing path PlaySound takes.
class AndroidPoolTest : public sound_test::SoundTest {
  protected:
    AndroidPoolTest() : SoundTest("android") {}
};

class DesktopPoolTest : public sound_test::SoundTest {
  protected:
    DesktopPoolTest() : SoundTest("desktop") {}
};

TEST_F(AndroidPoolTest, EachFileIsRegisteredOnceAndReplayedById) {
    AudioSourcePool::PlaySound("btn_click.mp3");
    AudioSourcePool::PlaySound("btn_click.mp3");
    AudioSourcePool::PlaySound("btn_other.mp3");

    const std::string click = Asset("Sound/btn_click.mp3");
    // Three clicks of two files give two preloads but three plays: the second btn_click.mp3 reuses
    // the first registration.
    EXPECT_EQ(mBackend->Preloaded(), (std::vector<std::string>{click, Asset("Sound/btn_other.mp3")}));
    EXPECT_EQ(Played(), (std::vector<std::string>{click, click, Asset("Sound/btn_other.mp3")}));
    for (const auto& play : mBackend->Effects()) {
        EXPECT_EQ(play.volume, 1.0f);
        EXPECT_EQ(play.loops, 0);
        EXPECT_EQ(play.rate, 1.0f);
    }
    AudioSourcePool& pool = AudioSourcePool::Instance();
    ASSERT_NE(pool.CachedTrack("Sound/btn_click.mp3"), nullptr);
    // Different files must get different ids, since a replay is addressed by id rather than by
    // path.
    EXPECT_NE(pool.CachedTrack("Sound/btn_click.mp3")->soundId,
              pool.CachedTrack("Sound/btn_other.mp3")->soundId);
    EXPECT_EQ(pool.CachedTrack("Sound/btn_click.mp3")->GetNode()->Parent()->Name(), "AudioSourcePool");
    EXPECT_EQ(pool.ChannelCount(), 0);  // the channel list is the other platform's
    EXPECT_EQ(pool.DefaultPath(), "Sound/");
}

TEST_F(AndroidPoolTest, ReadsTheSoundSwitchOfTheRecordNotTheSpeaker) {
    // InitSpeaker leaves the speaker's own switch on, and the record is then changed behind its
    // back. The click has to follow the record, so the two disagree on purpose here.
    sound::Speaker::Instance().InitSpeaker();  // sound on
    mBackend->FinishAll();
    // The speaker's start-up clip is already in the list, so the test compares against this count
    // instead of expecting an empty list.
    size_t before = Played().size();
    records::DataSetting::Instance().SetGameSound(false);
    AudioSourcePool::PlaySound("btn_click.mp3");
    EXPECT_EQ(Played().size(), before);
    // A click refused by the switch must not even create and cache its track.
    EXPECT_EQ(AudioSourcePool::Instance().CachedTrack("Sound/btn_click.mp3"), nullptr);

    records::DataSetting::Instance().SetGameSound(true);
    AudioSourcePool::PlaySound("btn_click.mp3");
    EXPECT_EQ(Played().back(), Asset("Sound/btn_click.mp3"));
}

// Rates are held to 0.5 through 2.0: 3.0 plays at 2.0, 0.1 at 0.5, and 1.5 passes unchanged. A
// looping handle is sent to the back end as -1 loops, a single play as 0.
TEST_F(AndroidPoolTest, HandleClampsItsRateAndPassesItsSettings) {
    sound::LowLatencyPlayer player;
    struct Case {
        float rate;
        bool loop;
        float volume;
        float playedRate;
        int playedLoops;
    };
    const std::vector<Case> cases = {
        {3.0f, false, 1.0f, 2.0f, 0},
        {0.1f, false, 0.5f, 0.5f, 0},
        {1.5f, true, 0.25f, 1.5f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        SoundTrack* track = SoundTrack::Create(&player, "Sound/btn_click.mp3", SceneRoot());
        ASSERT_NE(track, nullptr);
        track->rate = c.rate;
        track->loop = c.loop;
        track->volume = c.volume;
        track->Play();
        EXPECT_EQ(track->rate, c.playedRate);  // the clamped rate is kept
        const auto& play = mBackend->Effects().back();
        EXPECT_EQ(play.rate, c.playedRate);
        EXPECT_EQ(play.loops, c.playedLoops);
        EXPECT_EQ(play.volume, c.volume);
    }
}

// An empty path still yields a handle; the error appears only once, although the handle is also
// played, and the player's registration count stays at zero.
TEST_F(AndroidPoolTest, HandleWithoutFileLogsAndRegistersNothing) {
    sound::LowLatencyPlayer player;
    SoundTrack* track = SoundTrack::Create(&player, "", SceneRoot());
    ASSERT_NE(track, nullptr);
    track->Play();
    EXPECT_EQ(mErrors, std::vector<std::string>{"Audio file not specified in SoundTrack"});
    EXPECT_EQ(player.RegisteredCount(), 0);
    EXPECT_TRUE(Played().empty());
}

TEST_F(AndroidPoolTest, HandleTakesItsSettingsFromTheTemplate) {
    sound::LowLatencyPlayer player;
    SoundTrack* click = SoundTrack::Create(&player, "Sound/btn_click.mp3", SceneRoot());
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->GetNode()->Parent(), SceneRoot());
    EXPECT_FALSE(click->playWhenReady);  // a click plays when asked, once
    EXPECT_FALSE(click->loop);
    EXPECT_EQ(click->priority, 1);
    EXPECT_TRUE(Played().empty());

    // A handle whose template asks to play when ready plays as soon as it is registered.
    engine::Node* node = engine::Templates::Instance().InstantiateJson(
        {{"name", "Eager"},
         {"components", {{{"type", "SoundTrack"}, {"playWhenReady", true}, {"priority", 3}}}}},
        "Eager", SceneRoot());
    ASSERT_NE(node, nullptr);
    SoundTrack* eager = node->GetComponent<SoundTrack>();
    EXPECT_EQ(eager->priority, 3);
    eager->player = &player;
    eager->audioFilePath = "Sound/btn_click.mp3";
    eager->Register();
    EXPECT_EQ(Played(), std::vector<std::string>{Asset("Sound/btn_click.mp3")});
    EXPECT_TRUE(mErrors.empty());
}

TEST_F(AndroidPoolTest, MissingTemplateLeavesClicksSilentWithAnError) {
    // Points the assets root at a folder holding no Prefabs, so the SoundTrack template cannot be
    // loaded and the click must end in a logged error instead of a play.
    std::filesystem::path root =
        std::filesystem::path(KLONDIKE_BUILD_DIR) / "test_tmp" / "sound_no_templates";
    std::filesystem::create_directories(root);
    engine::Assets::Instance().SetRoot(root.string());
    AudioSourcePool::PlaySound("btn_click.mp3");
    EXPECT_TRUE(Played().empty());
    EXPECT_FALSE(mErrors.empty());
}

TEST_F(DesktopPoolTest, RapidClicksUseASecondChannelAndIdleChannelsAreReused) {
    AudioSourcePool& pool = AudioSourcePool::Instance();
    AudioSourcePool::PlaySound("btn_click.mp3");
    AudioSourcePool::PlaySound("btn_click.mp3");  // the first still plays
    EXPECT_EQ(pool.ChannelCount(), 2);
    EXPECT_EQ(mBackend->PlayingCount(), 2);

    // Ends only the first voice, leaving one idle and one busy channel; the third click must take
    // the idle one and keep the count at two.
    mBackend->FinishVoice(mBackend->Effects()[0].voice);
    AudioSourcePool::PlaySound("btn_click.mp3");
    EXPECT_EQ(pool.ChannelCount(), 2);  // the first channel was idle again
    // With both channels idle, two more clicks fill them again without adding a third.
    mBackend->FinishAll();
    AudioSourcePool::PlaySound("btn_click.mp3");
    AudioSourcePool::PlaySound("btn_click.mp3");
    EXPECT_EQ(pool.ChannelCount(), 2);

    const std::string click = Asset("Sound/btn_click.mp3");
    // Two clicks at first, one after the first voice ended and two after all ended make five.
    EXPECT_EQ(Played(), std::vector<std::string>(5, click));
    for (const auto& play : mBackend->Effects()) EXPECT_EQ(play.volume, 1.0f);
    EXPECT_EQ(pool.CachedTrack("Sound/btn_click.mp3"), nullptr);  // no low-latency path here
}

TEST_F(DesktopPoolTest, SoundOffPlaysNoClick) {
    records::DataSetting::Instance().SetGameSound(false);
    AudioSourcePool::PlaySound("btn_click.mp3");
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(AudioSourcePool::Instance().ChannelCount(), 0);
}

// Through SDL2_mixer on the dummy driver: the low-latency path decodes a file once and resamples it
// once per rate.
TEST_F(AndroidPoolTest, MixerDecodesOnceAndResamplesOncePerRate) {
    auto mixer = std::make_unique<engine::MixerAudioBackend>();
    std::string error;
    ASSERT_TRUE(mixer->Open(error)) << error;
    // Ownership moves to Audio in the next line, so this pointer is kept to read the chunk count.
    // The recording back end is replaced from there on, and the checks use this one instead of
    // mBackend.
    engine::MixerAudioBackend* raw = mixer.get();
    engine::Audio::Instance().UseBackend(std::move(mixer));
    std::filesystem::path root = std::filesystem::path(KLONDIKE_BUILD_DIR) / "test_tmp" / "sound_assets";
    // Long enough to still play when the next click comes.
    testsupport::WriteSquareWav(root / "Sound" / "tap.wav", 1.0);
    std::filesystem::create_directories(root / "Prefabs");
    // The new root replaces the whole assets folder, so the template has to be copied beside the
    // generated clip or Create() would find none.
    std::filesystem::copy_file(std::filesystem::path(KLONDIKE_ASSETS_DIR) / "Prefabs" / "SoundTrack.json",
                               root / "Prefabs" / "SoundTrack.json",
                               std::filesystem::copy_options::overwrite_existing);
    engine::Assets::Instance().SetRoot(root.string());

    sound::LowLatencyPlayer player;
    SoundTrack* track = SoundTrack::Create(&player, "Sound/tap.wav", SceneRoot());
    ASSERT_NE(track, nullptr);
    track->Play();
    track->Play();
    // Two plays at the default rate share a single decoded chunk.
    EXPECT_EQ(raw->CachedChunkCount(), 1u);
    track->rate = 1.5f;
    track->Play();
    track->Play();
    // The first play at 1.5 adds a resampled chunk and the second reuses it: one original plus one
    // resampled makes two.
    EXPECT_EQ(raw->CachedChunkCount(), 2u);
    EXPECT_TRUE(mErrors.empty());
}

}  // namespace
