#pragma once
// One run of the app on a device with an in-memory store, its sound going to a recording back end.
// `platform` picks the Android or the desktop paths; Restart() closes the app and starts it again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "platform/Device.h"
#include "platform/MemoryPreferenceStore.h"
#include "support/error_log.h"

namespace sound_test {

inline platform::DeviceSettings SoundSettings(const std::string& platformName) {
    platform::DeviceSettings settings;
    settings.memoryStore = true;
    settings.dataDir = std::string(KLONDIKE_BUILD_DIR) + "/test_tmp/sound";
    settings.assetsDir = KLONDIKE_ASSETS_DIR;
    settings.platform = platformName;
    settings.lang = "en";
    return settings;
}

class SoundTest : public ::testing::Test {
  protected:
    explicit SoundTest(const std::string& platformName = "android")
        : mStore(new platform::MemoryPreferenceStore),
          mDevice(SoundSettings(platformName), std::unique_ptr<platform::PreferenceStore>(mStore)) {
        testsupport::CaptureErrors(mErrors);
        Start();
    }
    ~SoundTest() override {
        mContext.reset();
        engine::Log::SetSink(nullptr);
    }

    void Restart() {
        mContext.reset();
        Start();
    }

    // Paths of the effects played so far, music loop and click sounds included.
    std::vector<std::string> Played() const { return mBackend->EffectPaths(); }

    platform::MemoryPreferenceStore* mStore;  // owned by mDevice
    platform::Device mDevice;
    std::unique_ptr<engine::RunContext> mContext;
    engine::RecordingAudioBackend* mBackend = nullptr;  // owned by the run's Audio
    std::vector<std::string> mErrors;

  private:
    void Start() {
        mContext = std::make_unique<engine::RunContext>();
        engine::Assets::Instance().SetRoot(KLONDIKE_ASSETS_DIR);  // the templates live there
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        mBackend = backend.get();
        engine::Audio::Instance().UseBackend(std::move(backend));
    }
};

}  // namespace sound_test
