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

namespace {

namespace fs = std::filesystem;

// A 0.1 s 16-bit stereo WAV, the length of a click.
void WriteClick(const fs::path& path) {
    fs::create_directories(path.parent_path());
    const uint32_t frames = 4410;
    const uint32_t bytes = frames * 4;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(2);
    u32(44100);
    u32(44100 * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (uint32_t i = 0; i < frames * 2; ++i) u16(static_cast<uint16_t>((i / 50) % 2 ? 2000 : -2000));
}

struct ClickRun {
    ClickRun() : device(Settings()) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        run = std::make_unique<engine::RunContext>();
        fs::path root = fs::temp_directory_path() / "klondike-bench-sound";
        WriteClick(root / "Sound" / "btn_click.wav");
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
