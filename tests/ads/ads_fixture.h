#pragma once
// A device with a memory store and one run of the app without a scene, with the simulated ad
// networks under a profile given as JSON text, and the remote values of the run given as
// key -> option-list text, read by the remote configuration as the services start-up has it do.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <map>

#include "ads/AdBase.h"
#include "ads/AdConfig.h"
#include "ads/RemoteConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Singleton.h"
#include "platform/Device.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/ads/AdSimulator.h"

namespace adstest {

// Remote values held from the start, as a service that kept them from an earlier run.
class FixedRemoteConfig : public ads::RemoteConfig {
  public:
    explicit FixedRemoteConfig(std::map<std::string, std::string> values) : mValues(std::move(values)) {}
    bool Ready() override { return !held && !mValues.empty(); }
    // While held the service holds nothing yet (a first start without network).
    bool held = false;
    std::string GetValue(const std::string& key) override {
        auto it = mValues.find(key);
        return it == mValues.end() ? std::string() : it->second;
    }

  private:
    std::map<std::string, std::string> mValues;
};

class AdsTest : public ::testing::Test {
  protected:
    AdsTest() : mDevice(Settings(), std::make_unique<platform::MemoryPreferenceStore>()) { Begin(); }
    ~AdsTest() override {
        mContext.reset();
        engine::Log::SetSink(nullptr);
    }

    // A new start of the app over the same store; the remote values are kept unless cleared.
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
    // Adds an option to a top-level key of this run's remote values.
    void Opt(const std::string& key, const std::string& name, const std::string& value) {
        remote[key] += name + "=" + value + ";";
    }
    // The stored classification the next use of GameDog reads: isDog or not.
    void Classified(bool isDog) { mDevice.Store().SetString("UserType", isDog ? "1" : "2"); }
    // Starts the remote configuration over `remote` and waits until it has read them.
    void ReadRemote(bool wait = true) {
        ads::AdConfig& config = ads::AdConfig::Instance();
        auto source = std::make_unique<FixedRemoteConfig>(remote);
        source->held = !wait;
        remoteSource = source.get();
        config.SetRemoteConfig(std::move(source));
        config.Init();
        if (!wait) return;
        for (int i = 0; i < 100 && !config.ready(); ++i) engine::Loop::Instance().Step(0.1);
        ASSERT_TRUE(config.ready() || remote.empty());
    }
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

    std::map<std::string, std::string> remote;
    FixedRemoteConfig* remoteSource = nullptr;  // owned by AdConfig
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
