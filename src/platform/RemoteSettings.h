#pragma once
// The remote settings service of the device: text values by key, a count of the values held and a
// notification when new values arrived. On the desktop the values come from, in this order:
//   - the cache file of an earlier run in the data folder (held from the start, as on a phone);
//   - --remote-config FILE: a JSON object of key -> text for this run only, in place of the cache
//     and never written to it;
//   - --remote-config-url URL: the same JSON fetched through the web client; when it arrives it
//     is cached for later runs and, unless a file was given, replaces this run's values.
// With none of these it holds no values, as a first start without network would.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Singleton.h"

namespace platform {

class WebRequest;

class RemoteSettings : public engine::Singleton<RemoteSettings> {
  public:
    using Values = std::map<std::string, std::string>;
    using Listener = std::function<void()>;

    // Reads the cache or the file of the current Device's settings and starts the fetch.
    RemoteSettings();
    ~RemoteSettings();

    int Count() const { return static_cast<int>(mValues.size()); }
    // Empty text for a key the service does not hold.
    std::string GetString(const std::string& key) const;
    bool HasKey(const std::string& key) const { return mValues.count(key) != 0; }

    void AddUpdatedListener(Listener listener) { mListeners.push_back(std::move(listener)); }

    // A JSON object whose members are all texts. None (with the reason) for anything else; a
    // member that is not a text makes the whole object unusable, so a half-read set never holds.
    static std::optional<Values> ParseValues(const std::string& json, std::string& error);

    static constexpr const char* kCacheFileName = "remote_config.json";
    static std::string CachePath(const std::string& dataDir);

  private:
    void Fetch(const std::string& url);
    void OnFetched(const std::string& url, const std::string& body);

    Values mValues;
    bool mFromFile = false;
    std::string mDataDir;
    std::vector<Listener> mListeners;
    std::shared_ptr<WebRequest> mRequest;
};

}  // namespace platform
