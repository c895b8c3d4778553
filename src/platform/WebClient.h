#pragma once
// The web client: GET requests over libcurl's multi interface, driven by the frame loop (polled in
// its input phase), so every completion runs on the main thread between frames' input and updates.
// No worker threads. Only http and https are fetched; a URL with any other scheme fails as an error.
//
//   auto request = WebClient::Instance().Get(url, [](const WebRequest& r, const WebResponse& res) {...});
//   request->Send();
#include <curl/curl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Singleton.h"

namespace platform {

enum class WebRequestState {
    Initial,
    Queued,
    Processing,
    Finished,
    Error,
    Aborted,
    ConnectionTimedOut,
    TimedOut
};

const char* ToString(WebRequestState state);

struct WebResponse {
    // A status of 200 to 299, or 304.
    bool IsSuccess = false;
    int StatusCode = 0;
    // The reason phrase of the status line ("Not Found"); empty when the server sent none.
    std::string Message;
    // The body's bytes; the same bytes are the text.
    std::string Data;
    const std::string& DataAsText() const { return Data; }
};

class WebClient;

class WebRequest : public std::enable_shared_from_this<WebRequest> {
  public:
    using Completion = std::function<void(const WebRequest&, const WebResponse&)>;

    WebRequest(std::string url, Completion completion);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Hands the request to the client; the completion runs once, in a later frame's poll.
    void Send();
    // Stops a request under way; its completion runs at once with the state Aborted.
    void Abort();

    const std::string& Url() const { return mUrl; }
    WebRequestState State() const { return mState; }
    // What libcurl said about a failed transfer; empty on success.
    const std::string& ErrorText() const { return mErrorText; }

  private:
    friend class WebClient;
    std::string mUrl;
    Completion mCompletion;
    WebRequestState mState = WebRequestState::Initial;
    std::string mErrorText;
    CURL* mEasy = nullptr;
    WebResponse mResponse;
    std::string mStatusLine;
    char mCurlError[CURL_ERROR_SIZE] = {};
};

class WebClient : public engine::Singleton<WebClient> {
  public:
    // libcurl waits up to five minutes for a connection by default; a phone app gives up sooner.
    static constexpr long kConnectTimeoutSeconds = 15;

    WebClient();
    ~WebClient();

    std::shared_ptr<WebRequest> Get(const std::string& url, WebRequest::Completion completion);

    // Moves the transfers on and runs the completions of those that ended. The loop calls it.
    void Poll();
    // Requests sent and not yet completed.
    int Pending() const { return static_cast<int>(mActive.size()); }
    // Blocks up to `milliseconds` for network activity: for tests and tools that step frames
    // while a local server answers, never for game code.
    void WaitForActivity(int milliseconds);

  private:
    friend class WebRequest;
    void Start(const std::shared_ptr<WebRequest>& request);
    void Stop(WebRequest& request);
    void Complete(const std::shared_ptr<WebRequest>& request, CURLcode code);

    CURLM* mMulti = nullptr;
    std::vector<std::shared_ptr<WebRequest>> mActive;
    engine::Loop::HookId mHook = 0;
};

}  // namespace platform
