/*
 * Holds a map of text values, filled at construction from a given file or else from the cache, and
 * then perhaps replaced by a fetched answer. Texts from all three sources pass through
 * ParseValues, which accepts a set whole or not at all. A fetched answer is parsed, cached, put in
 * place and then announced to the listeners, in that order.
 */
#include "platform/RemoteSettings.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "platform/Device.h"
#include "platform/Json.h"
#include "platform/WebClient.h"

namespace platform {

using engine::Log;
namespace fs = std::filesystem;

namespace {

// None only when the file cannot be opened; an empty file gives empty text, which ParseValues then
// rejects as not JSON.
std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Through a temporary file and a rename, so a crash never leaves half a cache.
bool WriteText(const std::string& path, const std::string& text) {
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    // A successful rename clears `error`, so what create_directories reported does not count here.
    fs::rename(temp, path, error);
    return !error;
}

}  // namespace

std::string RemoteSettings::CachePath(const std::string& dataDir) {
    return dataDir + "/" + kCacheFileName;
}

std::optional<RemoteSettings::Values> RemoteSettings::ParseValues(const std::string& json,
                                                                  std::string& error) {
    // The false turns exceptions off: bad text comes back as a discarded value.
    Json parsed = Json::parse(json, nullptr, false);
    if (parsed.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    Values values;
    for (auto& [key, value] : parsed.items()) {
        if (!value.is_string()) {
            error = "the value of \"" + key + "\" is not a text";
            return std::nullopt;
        }
        values[key] = value.get<std::string>();
    }
    return values;
}

RemoteSettings::RemoteSettings() {
    Device& device = Device::Current();
    mDataDir = device.DataDir();
    const DeviceSettings& settings = device.Settings();
    std::string error;
    if (!settings.remoteConfigFile.empty()) {
        // Set before the file is read, so even an unreadable file keeps the cache and the fetched
        // values out of this run.
        mFromFile = true;
        auto text = ReadText(settings.remoteConfigFile);
        if (!text) {
            Log::Errorf("RemoteSettings cannot read ", settings.remoteConfigFile);
        } else if (auto values = ParseValues(*text, error)) {
            mValues = std::move(*values);
        } else {
            Log::Errorf("RemoteSettings ", settings.remoteConfigFile, ": ", error, "; no values this run");
        }
    } else if (auto text = ReadText(CachePath(mDataDir))) {
        if (auto values = ParseValues(*text, error)) {
            mValues = std::move(*values);
        } else {
            // A broken cache is as good as none; the next fetch overwrites it.
            Log::Errorf("RemoteSettings cache ", CachePath(mDataDir), ": ", error, "; ignored");
        }
    }
    if (!settings.remoteConfigUrl.empty()) Fetch(settings.remoteConfigUrl);
}

// The callback captures `this`, so a request still held is aborted before the members go away.
RemoteSettings::~RemoteSettings() {
    if (mRequest) mRequest->Abort();
}

std::string RemoteSettings::GetString(const std::string& key) const {
    auto it = mValues.find(key);
    return it == mValues.end() ? std::string() : it->second;
}

void RemoteSettings::Fetch(const std::string& url) {
    mRequest =
        WebClient::Instance().Get(url, [this, url](const WebRequest& request, const WebResponse& response) {
            // Comes first because an abort can stem from the destructor; nothing of this object
            // may be touched then.
            if (request.State() == WebRequestState::Aborted) return;
            mRequest.reset();
            if (request.State() != WebRequestState::Finished || !response.IsSuccess) {
                Log::Warningf("RemoteSettings fetch of ", url, " failed: ", ToString(request.State()), " ",
                              response.StatusCode, " ", request.ErrorText());
                return;
            }
            OnFetched(url, response.DataAsText());
        });
    // Sent only after mRequest is assigned, because the callback resets it.
    mRequest->Send();
}

// Parsing comes before caching, so a broken answer leaves both the cache and the current values as
// they were.
void RemoteSettings::OnFetched(const std::string& url, const std::string& body) {
    std::string error;
    auto values = ParseValues(body, error);
    if (!values) {
        Log::Errorf("RemoteSettings answer of ", url, ": ", error, "; discarded");
        return;
    }
    // A failed write is only logged; this run can still use the new values.
    if (!WriteText(CachePath(mDataDir), body))
        Log::Errorf("RemoteSettings cannot write ", CachePath(mDataDir));
    // With a given file the answer only refreshes the cache for later runs, and no listener is
    // called.
    if (mFromFile) return;
    mValues = std::move(*values);
    // Loops over a copy, since a listener may add another and so reallocate mListeners. One added
    // now is first called at the next update.
    auto listeners = mListeners;
    for (auto& listener : listeners) listener();
}

}  // namespace platform
