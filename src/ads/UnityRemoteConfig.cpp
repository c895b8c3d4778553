/*
 * Reads the settings service behind a stored ready flag: Ready() refreshes it and GetValue() only
 * consults it, so values stay empty until Ready() has been called and found some.
 */
#include "ads/UnityRemoteConfig.h"

#include "engine/core/Log.h"
#include "platform/RemoteSettings.h"

namespace ads {

using engine::Log;

void UnityRemoteConfig::Init() {
    // Keeps a second call from adding the listener twice.
    if (inited) return;
    inited = true;
    platform::RemoteSettings::Instance().AddUpdatedListener(
        [] { Log::Info("UnityRemoteConfig UpdatedEventHandler"); });
}

bool UnityRemoteConfig::Ready() {
    ready = platform::RemoteSettings::Instance().Count() > 0;
    return ready;
}

std::string UnityRemoteConfig::GetValue(const std::string& key) {
    std::string value = ready ? platform::RemoteSettings::Instance().GetString(key) : std::string();
    Log::Infof("UnityRemoteConfig GetValue key: ", key, ", value: ", value,
               ", ready: ", ready ? "True" : "False");
    return value;
}

}  // namespace ads
