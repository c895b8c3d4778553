#pragma once
// A device with a memory store and one run of the app without a scene, with the simulated ad
// networks under a profile given as JSON text and the remote options the providers read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdBase.h"
#include "ads/AdProviderConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Singleton.h"
#include "platform/Device.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/ads/AdSimulator.h"

namespace adstest {

class AdsTest : public ::testing::Test {
  protected:
    AdsTest() : mDevice(Settings(), std::make_unique<platform::MemoryPreferenceStore>()) { Begin(); }
    ~AdsTest() override {
        mContext.reset();
        engine::Log::SetSink(nullptr);
    }

    void Restart() {
        mContext.reset();
        Begin();
    }

    void UseProfile(const std::string& json) {
        std::string error;
        auto profile = platform::AdSimProfile::Parse(json, error);
        ASSERT_TRUE(profile) << error;
        platform::AdSimulator::Instance().SetProfile(*profile);
    }
    ads::AdProviderConfig& config() { return ads::AdProviderConfig::Instance(); }
    platform::AdSimulator& sim() { return platform::AdSimulator::Instance(); }
    platform::Device& device() { return mDevice; }

    void Step(double seconds, double frame = 0.1) {
        for (double t = 0; t < seconds - 1e-9; t += frame) engine::Loop::Instance().Step(frame);
    }
    // Initialises a provider as the dispatcher does, recording its events.
    template <class T>
    std::unique_ptr<T> Make(bool consent = true) {
        auto provider = std::make_unique<T>();
        provider->Init(nullptr, consent,
                       [this](ads::AdBase*, ads::AdBase::AdEvent e) { events.push_back(e); });
        return provider;
    }
    // Request times of one unit, in seconds.
    std::vector<double> RequestTimes(const std::string& unit) {
        std::vector<double> out;
        for (const auto& r : sim().Requests()) {
            if (r.unit == unit) out.push_back(r.at);
        }
        return out;
    }
    int Count(ads::AdBase::AdEvent e) const {
        return static_cast<int>(std::count(events.begin(), events.end(), e));
    }

    std::vector<ads::AdBase::AdEvent> events;
    std::vector<std::string> logLines;

  private:
    static platform::DeviceSettings Settings() {
        platform::DeviceSettings s;
        s.memoryStore = true;
        s.dataDir = ::testing::TempDir() + "/klondike-ads";
        return s;
    }
    void Begin() {
        mContext = std::make_unique<engine::RunContext>();
        engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }

    platform::Device mDevice;
    std::unique_ptr<engine::RunContext> mContext;
};

}  // namespace adstest
