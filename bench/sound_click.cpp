// A button click on the low-latency path once its file is registered: no file access, no decoding,
// at rate 1 and at a resampled rate. Runs on SDL's dummy audio driver.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Singleton.h"
#include "engine/scene/Scene.h"
#include "platform/Device.h"
#include "sound/AudioSourcePool.h"
#include "sound/SoundTrack.h"
#include "support/wav_writer.h"

namespace {

namespace fs = std::filesystem;

struct ClickRun {
    ClickRun() : device(Settings()) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        run = std::make_unique<engine::RunContext>();
        fs::path root = fs::temp_directory_path() / "klondike-bench-sound";
        testsupport::WriteSquareWav(root / "Sound" / "btn_click.wav", 0.1, 50, 2000);  // a click's length
        // The settings record reads the localization table from the same root, the pool its template.
        for (const char* folder : {"Localization", "Prefabs"}) {
            fs::copy(fs::path(KLONDIKE_ASSETS_DIR) / folder, root / folder,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        engine::Assets::Instance().SetRoot(root.string());
        engine::Audio::Instance().Open();
    }
    static platform::DeviceSettings Settings() {
        platform::DeviceSettings settings;
        settings.memoryStore = true;
        settings.dataDir = (fs::temp_directory_path() / "klondike-bench-sound-data").string();
        settings.platform = "android";
        return settings;
    }
    platform::Device device;
    std::unique_ptr<engine::RunContext> run;
};

// Ends the playing clicks before the mixer's channels run out, outside the timing.
void StopNowAndThen(benchmark::State& state, int& played) {
    if (++played % 32 != 0) return;
    state.PauseTiming();
    engine::Audio::Instance().Backend().StopAll();
    state.ResumeTiming();
}

void BM_ClickLowLatency(benchmark::State& state) {
    ClickRun click;
    sound::AudioSourcePool::PlaySound("btn_click.wav");  // registers and decodes
    int played = 0;
    for (auto _ : state) {
        sound::AudioSourcePool::PlaySound("btn_click.wav");
        StopNowAndThen(state, played);
    }
}
BENCHMARK(BM_ClickLowLatency);

void BM_ClickLowLatencyResampled(benchmark::State& state) {
    ClickRun click;
    sound::LowLatencyPlayer player;
    sound::SoundTrack* track =
        sound::SoundTrack::Create(&player, "Sound/btn_click.wav", engine::Scene::Instance().Root());
    track->rate = 1.5f;
    track->Play();  // resampled once here
    int played = 0;
    for (auto _ : state) {
        track->Play();
        StopNowAndThen(state, played);
    }
}
BENCHMARK(BM_ClickLowLatencyResampled);

void BM_FirstClickRegistersAndDecodes(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto click = std::make_unique<ClickRun>();
        state.ResumeTiming();
        sound::AudioSourcePool::PlaySound("btn_click.wav");
        state.PauseTiming();
        click.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstClickRegistersAndDecodes)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
