// Any remote option values, through the real path: the remote settings file of the run, the remote
// configuration reading every option once the service holds values, then what reads them at play
// (the notification schedule, the rating prompt). One input line is one top-level value; its first
// byte picks the key. Nothing crashes, the configuration becomes ready, and every scheduled
// reminder has a text.
#include <cstdint>
#include <fstream>

#include "ads/AdConfig.h"
#include "engine/core/Loop.h"
#include "engine/core/Singleton.h"
#include "fuzz_support.h"
#include "platform/Json.h"
#include "platform/LocalNotifications.h"
#include "services/GameRate.h"
#include "services/NotificationManager.h"

namespace {

constexpr const char* kKeys[] = {"ad_provider", "app_opts", "ad_opts", "interstitial_opts_extra",
                                 "notification"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& harness = fuzzsupport::Harness::Instance();
    harness.ClearDataDir();
    platform::Json values = platform::Json::object();
    values["app_opts"] = "";  // the service holds at least one value
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start < input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        if (end > start) {
            const char* key = kKeys[static_cast<unsigned char>(input[start]) % std::size(kKeys)];
            values[key] = input.substr(start + 1, end - start - 1);
        }
        start = end + 1;
    }
    const std::string file = harness.dataDir + "/remote.json";
    std::ofstream(file, std::ios::binary)
        << values.dump(-1, ' ', false, platform::Json::error_handler_t::replace);
    harness.device->MutableSettings().remoteConfigFile = file;

    engine::RunContext run;
    ads::AdConfig& config = ads::AdConfig::Instance();
    config.Init();
    services::NotificationManager::Instance().Init();
    for (int frame = 0; frame < 60 && !config.ready(); ++frame) engine::Loop::Instance().Step(1.0 / 30);
    if (!config.ready()) fuzzsupport::Fail("the configuration never became ready");
    for (int frame = 0; frame < 10; ++frame) engine::Loop::Instance().Step(1.0 / 30);
    for (const auto& notification : platform::LocalNotifications::Instance().Scheduled()) {
        if (notification.text.empty()) fuzzsupport::Fail("a reminder without a text");
    }
    for (int ask = 0; ask < 3; ++ask) services::GameRate::Instance().IsShowRate();
    for (const char* key : kKeys) config.GetOpts(key);
    return 0;
}
