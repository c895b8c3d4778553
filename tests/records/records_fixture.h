#pragma once
// A device over an in-memory store and a temporary data folder, its clock set to a fixed day, with
// one run of the app open. Restart() ends the run and starts a new one over the same store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "platform/Device.h"
#include "platform/MemoryPreferenceStore.h"
#include "support/error_log.h"

namespace records_test {

class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "klondike-test-XXXXXX").string();
        mPath = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(mPath); }
    const std::string& Path() const { return mPath; }

  private:
    std::string mPath;
};

inline platform::DeviceSettings TestSettings(const std::string& dataDir, const std::string& lang = "en") {
    platform::DeviceSettings settings;
    settings.dataDir = dataDir;
    settings.assetsDir = KLONDIKE_ASSETS_DIR;
    settings.lang = lang;
    return settings;
}

class RecordsTest : public ::testing::Test {
  protected:
    explicit RecordsTest(const std::string& lang = "en")
        : mStore(new platform::MemoryPreferenceStore),
          mDevice(TestSettings(mDir.Path(), lang), std::unique_ptr<platform::PreferenceStore>(mStore)) {
        mDevice.GetClock().Set(2026, 3, 15);
        testsupport::CaptureErrors(mErrors);
        mContext = std::make_unique<engine::RunContext>();
    }
    ~RecordsTest() override {
        mContext.reset();
        engine::Log::SetSink(nullptr);
    }

    void Restart() {
        mContext.reset();
        mContext = std::make_unique<engine::RunContext>();
    }

    platform::MemoryPreferenceStore& Store() { return *mStore; }
    platform::Clock& GetClock() { return mDevice.GetClock(); }

    TempDir mDir;
    platform::MemoryPreferenceStore* mStore;  // owned by mDevice
    platform::Device mDevice;
    std::unique_ptr<engine::RunContext> mContext;
    std::vector<std::string> mErrors;
};

}  // namespace records_test
