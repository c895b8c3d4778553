#pragma once
// Fetches web resources one at a time through the device's web client: as text for the caller, or
// as a file in the data folder named by the MD5 of its URL. Calls for a URL already waiting or
// under way join it; failed attempts are repeated `retry` times, and a task that fails on every
// attempt ends without calling back.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Owner.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"

namespace platform {
class WebRequest;
struct WebResponse;
}  // namespace platform

namespace services {

struct DownloadTask {
    std::string url;
    bool isContent = true;
    engine::Callback<std::string> callback;
    float delay = 0;
    int retry = 0;
    std::string hashKey;
};

class UrlDownloader : public engine::Singleton<UrlDownloader>, public engine::Owner {
  public:
    ~UrlDownloader() override;

    // The callback gets the response text.
    void DownloadContent(const std::string& url, float delay, int retry,
                         engine::Callback<std::string> callback);
    // The callback gets the full path of the written file.
    void DownloadFile(const std::string& url, float delay, int retry, engine::Callback<std::string> callback);
    bool IsAssetCached(const std::string& url) const;
    std::string GetCachedAssetFilePath(const std::string& url) const;

    static constexpr const char* kServerErrorText =
        "Request finished Successfully, but the server sent an error. Status Code: {0}-{1} Message: {2}, "
        "Url: {3}";

  private:
    void Download(bool isContent, const std::string& url, float delay, int retry,
                  engine::Callback<std::string> callback);
    void StartNext();
    engine::Routine DownloadAsset();
    void OnDownlaodCompleted(const platform::WebRequest& request, const platform::WebResponse& response);
    bool IsTaskExisted(const std::string& hashKey) const;
    void RemoveCurrentTask();
    void RetryStep();
    static std::string CachePath(const std::string& url);

    std::deque<DownloadTask> taskList;
    std::map<std::string, std::vector<engine::Callback<std::string>>> taskDict;
    bool isRunning = false;
    // The head of taskList while an attempt is under way (deque heads stay put as tasks are added).
    DownloadTask* currentTask = nullptr;
    std::shared_ptr<platform::WebRequest> mRequest;
};

}  // namespace services
