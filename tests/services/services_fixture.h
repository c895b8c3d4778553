#pragma once
// One run of the app over a device with an in-memory store and a temporary data folder, its clock
// fixed, every log line captured. Remote values come through the real remote settings service
// (a --remote-config file); a LocalServer answers the web requests. Restart() is a new start of
// the app over the same store and data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Singleton.h"
#include "platform/Device.h"
#include "platform/Json.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/WebClient.h"
#include "records/records_fixture.h"
#include "support/local_server.h"
#include "support/network_frames.h"

namespace services_test {

class ServicesTest : public ::testing::Test {
  protected:
    ServicesTest()
        : mStore(new platform::MemoryPreferenceStore),
          mDevice(records_test::TestSettings(mDir.Path()),
                  std::unique_ptr<platform::PreferenceStore>(mStore)) {
        mDevice.GetClock().Set(2026, 3, 15, 14, 30, 0);
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            (level == engine::LogLevel::Error ? mErrors : mLines).emplace_back(line);
        });
        mContext = std::make_unique<engine::RunContext>();
    }
    ~ServicesTest() override {
        mContext.reset();
        engine::Log::SetSink(nullptr);
    }

    void Restart() {
        mContext.reset();
        mContext = std::make_unique<engine::RunContext>();
    }

    // The remote values of this run and the next ones, as key -> option-list text.
    void SetRemote(const platform::Json& values) {
        std::string path = mDir.Path() + "/remote-test.json";
        std::ofstream(path) << values.dump();
        mDevice.MutableSettings().remoteConfigFile = path;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::Loop::Current().Step(1.0 / 60);
    }
    // Steps frames, letting the network move between them, until `done` holds (false if it never does).
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        return testsupport::FramesUntilWithNetwork(done, maxFrames);
    }
    // Steps frames until no request has been under way for a second of frames (retries and their
    // delays included).
    void Settle() {
        int quiet = 0;
        for (int i = 0; i < 6000 && quiet < 60; ++i) {
            bool busy = platform::WebClient::Exists() && platform::WebClient::Instance().Pending() > 0;
            quiet = busy ? 0 : quiet + 1;
            if (busy) platform::WebClient::Instance().WaitForActivity(20);
            engine::Loop::Current().Step(1.0 / 60);
        }
    }

    int CountLines(const std::string& start) const {
        int n = 0;
        for (const auto& line : mLines) n += line.rfind(start, 0) == 0;
        return n;
    }

    records_test::TempDir mDir;
    platform::MemoryPreferenceStore* mStore;  // owned by mDevice
    platform::Device mDevice;
    std::unique_ptr<engine::RunContext> mContext;
    std::vector<std::string> mLines;
    std::vector<std::string> mErrors;
};

}  // namespace services_test
