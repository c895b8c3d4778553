/*
 * Checks sound at three levels: how Audio settles on a backend, how the mixer backend manages
 * chunks and voices, and what an AudioSource asks of its backend. Source tests swap in a recording
 * backend, so they can inspect requests without a device, while the mixer tests need one that
 * opens. Audio is a singleton and SDL_AUDIODRIVER belongs to the whole process, so tests install
 * their backend or driver before playing anything. Resampling is tested alone, on plain arrays.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/Resample.h"
#include "engine/core/Log.h"
#include "support/wav_writer.h"

namespace fs = std::filesystem;

namespace {

// Callers share one folder, so each needs its own file name or it would overwrite another's clip.
std::string WriteWav(const std::string& name, double seconds) {
    fs::path path = fs::path(KLONDIKE_BUILD_DIR) / "test_tmp" / "audio" / name;
    testsupport::WriteSquareWav(path, seconds, 200, 4000);
    return path.string();
}

// Collects log lines of every level while it lives. The sink holds a pointer to this object, so
// the destructor removes it, even when a failed ASSERT leaves the test early.
class LogCapture {
  public:
    LogCapture() {
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { engine::Log::SetSink(nullptr); }
    std::vector<std::string> lines;
};

TEST(Audio, NoDeviceMeansSilentBackendAndOneLogLine) {
    // Copied into a string because the pointer from getenv may no longer be valid after setenv.
    std::string previous = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    {
        engine::RunContext run;
        LogCapture log;
        engine::Audio::Instance().Open();
        EXPECT_TRUE(engine::Audio::Instance().IsSilent());
        engine::AudioSource source;
        // The clip is a real file, so the silence below comes from the missing device and not from
        // a missing sound.
        source.clip = WriteWav("silent.wav", 0.1);
        source.Play();
        source.PlayOneShot(source.clip);
        EXPECT_FALSE(source.IsPlaying());
        // Both plays came after Open, so a count of one also shows that playing on the silent
        // backend logs nothing.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("Audio no sound device"), std::string::npos);
    }
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
}

TEST(Audio, BackgroundOpenArrivesLaterAndLosesToABackendGivenByHand) {
    {
        engine::RunContext run;
        LogCapture log;
        auto& audio = engine::Audio::Instance();
        audio.OpenInBackground();
        audio.Backend();  // usable at once, silent until the device is open
        // The result of the background open is taken here, so IsSilent is meaningful for the
        // device only after this call.
        audio.FinishOpening();
        EXPECT_FALSE(audio.IsSilent()) << "the device opened in the background was not taken";
        EXPECT_TRUE(log.lines.empty());
    }
    {
        engine::RunContext run;
        auto& audio = engine::Audio::Instance();
        audio.OpenInBackground();
        // Given while the background open is still pending; FinishOpening must then leave it in
        // place.
        audio.UseBackend(std::make_unique<engine::RecordingAudioBackend>());
        audio.FinishOpening();
        // The cast yields null for any other backend type, so this shows which backend won.
        EXPECT_NE(dynamic_cast<engine::RecordingAudioBackend*>(&audio.Backend()), nullptr);
    }
    // Without a device the warning comes once, on the thread that takes the result.
    std::string previous = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    {
        engine::RunContext run;
        LogCapture log;
        engine::Audio::Instance().OpenInBackground();
        engine::Audio::Instance().FinishOpening();
        EXPECT_TRUE(engine::Audio::Instance().IsSilent());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("Audio no sound device"), std::string::npos);
    }
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
}

class MixerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp makes the test framework skip the test body, so no test plays
        // through an unopened mixer.
        ASSERT_TRUE(mixer.Open(error)) << error;
    }
    engine::MixerAudioBackend mixer;
};

TEST_F(MixerTest, CachesChunksByPathAndTracksVoices) {
    // Two seconds is long enough for the voices to be still playing when they are checked.
    std::string path = WriteWav("long.wav", 2.0);
    engine::VoiceId a = mixer.PlayEffect(path);
    engine::VoiceId b = mixer.PlayEffect(path);
    ASSERT_NE(a, engine::kNoVoice);
    ASSERT_NE(b, engine::kNoVoice);
    EXPECT_NE(a, b);
    EXPECT_EQ(mixer.CachedChunkCount(), 1u);
    EXPECT_TRUE(mixer.IsVoicePlaying(a));
    mixer.StopVoice(a);
    EXPECT_FALSE(mixer.IsVoicePlaying(a));
    EXPECT_TRUE(mixer.IsVoicePlaying(b));

    mixer.PlayEffect(path, 1.0f, 0, 3.0f);  // clamped to 2.0: one more chunk, resampled once
    mixer.PlayEffect(path, 1.0f, 0, 2.0f);
    EXPECT_EQ(mixer.CachedChunkCount(), 2u);
    mixer.StopAll();
    EXPECT_FALSE(mixer.IsVoicePlaying(b));
}

// The voices are checked only after all twenty have started, so taking a channel from an earlier
// one would show. The channel count may exceed twenty, as it can grow in steps.
TEST_F(MixerTest, AddsChannelsWhenAllAreBusy) {
    std::string path = WriteWav("busy.wav", 2.0);
    std::vector<engine::VoiceId> voices;
    for (int i = 0; i < 20; ++i) voices.push_back(mixer.PlayEffect(path));
    EXPECT_GE(mixer.ChannelCount(), 20);
    for (engine::VoiceId v : voices) EXPECT_TRUE(mixer.IsVoicePlaying(v));
}

TEST_F(MixerTest, UnreadableFileIsLoggedOnceAndPlaysNothing) {
    LogCapture log;
    EXPECT_EQ(mixer.PlayEffect("/nonexistent/click.mp3"), engine::kNoVoice);
    EXPECT_EQ(mixer.PlayEffect("/nonexistent/click.mp3"), engine::kNoVoice);
    EXPECT_FALSE(mixer.Preload("/nonexistent/click.mp3"));
    // Two plays and a preload of the same path give one line, so the failure is remembered per
    // path. The count is taken before PlayMusic, whose logging is not part of this check.
    EXPECT_EQ(log.lines.size(), 1u);
    mixer.PlayMusic("/nonexistent/music.ogg", true, 1.0f);
    EXPECT_FALSE(mixer.IsMusicPlaying());
}

class SourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto made = std::make_unique<engine::RecordingAudioBackend>();
        // Audio takes ownership on the next line, so the plain pointer is fetched first. It stays
        // valid only while Audio keeps this backend.
        backend = made.get();
        engine::Audio::Instance().UseBackend(std::move(made));
    }
    engine::RunContext run;
    engine::RecordingAudioBackend* backend = nullptr;
};

TEST_F(SourceTest, PlayRestartsTheClipAndOneShotsLayer) {
    engine::AudioSource music;
    music.clip = "bgm.ogg";
    music.loop = true;
    music.volume = 0.5f;
    music.Play();
    music.PlayOneShot("click.mp3");
    music.Play();  // restarts: the first voice stops, the one-shot keeps playing
    // Entry 0 is the first Play, 1 the one-shot and 2 the restart. The one-shot takes the source's
    // volume of 0.5, and the two voices left playing are entries 1 and 2.
    ASSERT_EQ(backend->Effects().size(), 3u);
    EXPECT_EQ(backend->Effects()[0].loops, -1);
    EXPECT_EQ(backend->Effects()[1].volume, 0.5f);
    EXPECT_FALSE(backend->IsVoicePlaying(backend->Effects()[0].voice));
    EXPECT_TRUE(backend->IsVoicePlaying(backend->Effects()[1].voice));
    EXPECT_EQ(backend->PlayingCount(), 2);

    backend->FinishAll();  // the one-shot ends, the loop does not
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(backend->PlayingCount(), 0);
}

// Each call is refused for one reason: first the clip is missing, then a clip is set but the
// source is disabled. Disabling also blocks a one-shot that brings its own clip.
TEST_F(SourceTest, DisabledOrEmptySourcePlaysNothing) {
    engine::AudioSource source;
    source.Play();  // no clip
    source.clip = "a.wav";
    source.enabled = false;
    source.Play();
    source.PlayOneShot("b.wav");
    EXPECT_TRUE(backend->Effects().empty());
}

// A loop never ends by itself, so once its source is gone nothing else would stop it.
TEST_F(SourceTest, ALoopingSourceStopsWhenDestroyed) {
    {
        engine::AudioSource loop;
        loop.clip = "loop.wav";
        loop.loop = true;
        loop.Play();
    }
    EXPECT_EQ(backend->PlayingCount(), 0);
}

// Output frame i is read at input position i * rate, and the length is the frame count divided by
// the rate. At 2.0, eight frames become four, read at 0, 2, 4 and 6.
TEST(Resample, RateChangesLengthAndInterpolates) {
    std::vector<int16_t> mono = {0, 100, 200, 300, 400, 500, 600, 700};
    EXPECT_EQ(engine::ResampleLinear(mono.data(), 8, 1, 2.0f), (std::vector<int16_t>{0, 200, 400, 600}));
    auto slow = engine::ResampleLinear(mono.data(), 4, 1, 0.5f);
    // Position 0.5 lies between 0 and 100 and gives 50. The last position, 3.5, has no following
    // frame, so the final 300 is held.
    EXPECT_EQ(slow, (std::vector<int16_t>{0, 50, 100, 150, 200, 250, 300, 300}));
    std::vector<int16_t> stereo = {0, -10, 100, -110, 200, -210, 300, -310};
    // The count is in frames, not samples: eight values make four stereo frames. Frames 0 and 2
    // are kept with left and right still paired.
    EXPECT_EQ(engine::ResampleLinear(stereo.data(), 4, 2, 2.0f), (std::vector<int16_t>{0, -10, 200, -210}));
    EXPECT_EQ(engine::ResampleLinear(mono.data(), 8, 1, 3.0f).size(), 4u);  // clamped to 2
    EXPECT_EQ(engine::ClampPlayRate(0.1f), 0.5f);
    EXPECT_TRUE(engine::ResampleLinear(mono.data(), 0, 1, 1.0f).empty());
}

}  // namespace
