/*
 * Works through a queue of downloads. Download adds a task to taskList and its callback to
 * taskDict, keyed by the MD5 of the URL; StartNext starts the routine that sends the request for
 * the head of the queue. OnDownlaodCompleted then delivers the result or passes to RetryStep, and
 * both go back to StartNext. The isRunning flag keeps a second attempt from starting beside the
 * first.
 */
#include "services/UrlDownloader.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "platform/Device.h"
#include "platform/WebClient.h"
#include "services/Utils.h"

namespace services {

using engine::Log;
using platform::WebRequestState;
using Tarnwick::Utils;

namespace {

// Fills the template in a single walk, which needs its marks in the order of the parts: status 404
// with the message "Not Found" gives "Status Code: 404-Not Found". Each mark is three characters
// long, hence the step of 3.
std::string FormatServerError(int status, const std::string& message, const std::string& body,
                              const std::string& url) {
    std::string text = UrlDownloader::kServerErrorText;
    const std::pair<const char*, std::string> parts[] = {
        {"{0}", std::to_string(status)}, {"{1}", message}, {"{2}", body}, {"{3}", url}};
    // Placeholders are replaced in one pass each, left to right, so a body holding "{3}" stays as it is.
    std::string out;
    size_t at = 0;
    for (const auto& [mark, value] : parts) {
        size_t found = text.find(mark, at);
        out += text.substr(at, found - at);
        out += value;
        at = found + 3;
    }
    return out + text.substr(at);
}

}  // namespace

UrlDownloader::~UrlDownloader() {
    // The routine is stopped before the request is aborted, so a request still waiting for its
    // delay is not sent afterwards.
    if (engine::Loop::Exists()) engine::Loop::Current().ServiceRoutines().StopAll(*this);
    if (mRequest) mRequest->Abort();
}

void UrlDownloader::DownloadContent(const std::string& url, float delay, int retry,
                                    engine::Callback<std::string> callback) {
    Download(true, url, delay, retry, std::move(callback));
}

void UrlDownloader::DownloadFile(const std::string& url, float delay, int retry,
                                 engine::Callback<std::string> callback) {
    Download(false, url, delay, retry, std::move(callback));
}

std::string UrlDownloader::CachePath(const std::string& url) {
    // The same URL gives the same path in every run, so a file from an earlier run is found again
    // and a new download replaces it.
    return Utils().GetDataPath() + "/" + Utils::Md5Sum(url);
}

bool UrlDownloader::IsAssetCached(const std::string& url) const {
    return Utils::isFileExists(CachePath(url));
}

std::string UrlDownloader::GetCachedAssetFilePath(const std::string& url) const {
    std::string path = CachePath(url);
    return Utils::isFileExists(path) ? path : std::string();
}

bool UrlDownloader::IsTaskExisted(const std::string& hashKey) const {
    return taskDict.count(hashKey) != 0 || (currentTask && currentTask->hashKey == hashKey);
}

void UrlDownloader::Download(bool isContent, const std::string& url, float delay, int retry,
                             engine::Callback<std::string> callback) {
    std::string hashKey = Utils::Md5Sum(url);
    if (IsTaskExisted(hashKey)) {
        // A joining call adds only its callback; the delay, the retry count and the kind of result
        // stay those of the first call.
        taskDict[hashKey].push_back(std::move(callback));
        Log::Info("UrlDownloader Task already existed, url: " + url);
        return;
    }
    // The callback is copied into the task before the next line moves it away. The one in taskDict
    // is the one that gets called.
    taskList.push_back(DownloadTask{url, isContent, callback, delay, retry, hashKey});
    taskDict[hashKey].push_back(std::move(callback));
    if (!isRunning) StartNext();
}

void UrlDownloader::StartNext() {
    engine::Loop::Current().ServiceRoutines().Start(*this, DownloadAsset());
}

engine::Routine UrlDownloader::DownloadAsset() {
    // Two starts can follow each other: a callback that asks for a new URL starts the queue, and
    // OnDownlaodCompleted does so again after the callbacks. The later routine ends here.
    if (isRunning || taskList.empty()) co_return;
    isRunning = true;
    currentTask = &taskList.front();
    std::weak_ptr<engine::OwnerState> alive = Watch();
    mRequest = platform::WebClient::Instance().Get(
        currentTask->url,
        [this, alive](const platform::WebRequest& request, const platform::WebResponse& response) {
            // The answer may arrive after this object is gone, so the weak pointer is tested
            // before anything touches it. An aborted request does not move the queue on.
            if (!alive.expired() && request.State() != WebRequestState::Aborted)
                OnDownlaodCompleted(request, response);
        });
    if (currentTask->delay > 0) {
        co_await engine::Wait::Seconds(currentTask->delay);
    } else {
        // Even without a delay the request goes out a frame later, not within the call that asked
        // for it.
        co_await engine::Wait::Frame();
    }
    mRequest->Send();
}

void UrlDownloader::OnDownlaodCompleted(const platform::WebRequest& request,
                                        const platform::WebResponse& response) {
    mRequest.reset();
    if (!currentTask) return;
    switch (request.State()) {
        case WebRequestState::Finished:
            break;
        case WebRequestState::Error:
        case WebRequestState::Aborted:
        case WebRequestState::ConnectionTimedOut:
        case WebRequestState::TimedOut:
            Log::Infof("UrlDownloader ", ToString(request.State()), " ", request.Url(), ": ",
                       request.ErrorText());
            RetryStep();
            return;
        default:
            // Not done yet: the same task goes out again without using up a retry.
            isRunning = false;
            StartNext();
            return;
    }
    // Finished only means that an answer arrived. An error status is sorted out here and uses up a
    // retry like a lost connection.
    if (!response.IsSuccess) {
        Log::Warning(
            FormatServerError(response.StatusCode, response.Message, response.DataAsText(), request.Url()));
        RetryStep();
        return;
    }

    std::string result = response.DataAsText();
    if (!currentTask->isContent) {
        std::string path = CachePath(currentTask->url);
        // A file that cannot be written counts as a failed attempt, so the content is fetched
        // again.
        if (!Utils::CreateFile(path, response.Data)) {
            RetryStep();
            return;
        }
        result = path;
    }
    // The task is done before anyone hears of it: a callback asking for the same URL again gets a
    // new request instead of joining one that is over.
    auto callbacks = std::move(taskDict[currentTask->hashKey]);
    // Copied because RemoveCurrentTask destroys the task, while the log line below still needs its
    // URL.
    const std::string url = currentTask->url;
    RemoveCurrentTask();
    // Cleared before the callbacks run, so that a download requested by one of them can start the
    // queue.
    isRunning = false;
    for (auto& callback : callbacks) {
        // A failing callback must not stall the queue or keep the other callers from their answer.
        try {
            callback(result);
        } catch (const std::exception& error) {
            Log::Errorf("UrlDownloader callback for ", url, " failed: ", error.what());
        }
    }
    StartNext();
}

void UrlDownloader::RetryStep() {
    // A retry count of 2 allows three attempts: it drops to 1, then to 0, and the next failure
    // removes the task together with its waiting callbacks. Until then the tasks behind it wait.
    if (currentTask->retry <= 0) {
        RemoveCurrentTask();
    } else {
        currentTask->retry -= 1;
        // The task stays at the head and goes out again after its delay.
        currentTask = nullptr;
    }
    isRunning = false;
    StartNext();
}

void UrlDownloader::RemoveCurrentTask() {
    if (!currentTask) return;
    // The key lives inside the task, so the callbacks are erased before the task is popped. The
    // pointer is cleared last, as it would otherwise point to a destroyed element.
    taskDict.erase(currentTask->hashKey);
    taskList.pop_front();
    currentTask = nullptr;
}

}  // namespace services
