/*
 * Gives a test its own device, fixed clock time and data folder, and collects the error lines
 * logged meanwhile. The constructor sets the log sink before it opens the run, so errors logged
 * during start-up land in mErrors too. The destructor closes the run first and deletes the folder
 * last.
 */
#pragma once
// A device over an in-memory store and a temporary data folder, with one run open; Restart() is a
// new start of the app over the same device. Frames let the web client move.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Singleton.h"
#include "platform/Device.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/WebClient.h"
#include "support/network_frames.h"

namespace platform_test {

class PlatformTest : public ::testing::Test {
  protected:
    PlatformTest()
        : mDir(MakeDir()), mDevice(Settings(mDir), std::make_unique<platform::MemoryPreferenceStore>()) {
        mDevice.GetClock().Set(2026, 3, 15, 14, 30, 0);
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) mErrors.emplace_back(line);
        });
        mContext = std::make_unique<engine::RunContext>();
    }
    ~PlatformTest() override {
        // The run ends while sink and folder still exist; the sink goes next because it captures
        // this.
        mContext.reset();
        engine::Log::SetSink(nullptr);
        std::filesystem::remove_all(mDir);
    }
    void Restart() {
        // Reset first: assignment alone would build the new context while the old one was still
        // alive.
        mContext.reset();
        mContext = std::make_unique<engine::RunContext>();
    }
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        return testsupport::FramesUntilWithNetwork(done, maxFrames);
    }
    void WriteFile(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    static std::string MakeDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "klondike-platform-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X characters, so it needs the string's
        // writable buffer.
        return mkdtemp(pattern.data());
    }
    static platform::DeviceSettings Settings(const std::string& dir) {
        platform::DeviceSettings s;
        s.dataDir = dir;
        s.memoryStore = true;
        return s;
    }

    // Must stay declared before mDevice: members are built in declaration order, and
    // Settings(mDir) reads it.
    std::string mDir;
    platform::Device mDevice;
    std::unique_ptr<engine::RunContext> mContext;
    std::vector<std::string> mErrors;
};

}  // namespace platform_test
