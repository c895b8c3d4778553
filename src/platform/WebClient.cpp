/*
 * Runs HTTP GET transfers on libcurl's multi interface without blocking the caller. Send hands a
 * request to the client, which gives it an easy handle and holds it in mActive until it ends, so
 * the sender may drop its own pointer. The loop's input hook calls Poll, which moves the transfers
 * on, gathers those that ended and passes them to Complete to fill in the result and run the
 * completion. Abort goes through Stop instead and does not wait for a poll.
 */
#include "platform/WebClient.h"

#include <algorithm>
#include <exception>
#include <mutex>

#include "engine/core/Log.h"

namespace platform {

using engine::Log;

namespace {

// A body may arrive in many pieces, so each is appended. Returning any count but the one given
// makes libcurl fail the transfer.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Keeps the last status line: after a 100 Continue or a redirect the final one is what counts.
size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) *static_cast<std::string*>(user) = line;
    return size * count;
}

// "HTTP/1.1 404 Not Found\r\n" -> "Not Found".
std::string ReasonPhrase(const std::string& statusLine) {
    auto first = statusLine.find(' ');
    if (first == std::string::npos) return {};
    auto second = statusLine.find(' ', first + 1);
    // "HTTP/2 200" has no second space and so no phrase.
    if (second == std::string::npos) return {};
    std::string reason = statusLine.substr(second + 1);
    while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n')) reason.pop_back();
    return reason;
}

}  // namespace

const char* ToString(WebRequestState state) {
    switch (state) {
        case WebRequestState::Initial:
            return "Initial";
        case WebRequestState::Queued:
            return "Queued";
        case WebRequestState::Processing:
            return "Processing";
        case WebRequestState::Finished:
            return "Finished";
        case WebRequestState::Error:
            return "Error";
        case WebRequestState::Aborted:
            return "Aborted";
        case WebRequestState::ConnectionTimedOut:
            return "ConnectionTimedOut";
        case WebRequestState::TimedOut:
            return "TimedOut";
    }
    // Reached only by a value outside the enum.
    return "?";
}

WebRequest::WebRequest(std::string url, Completion completion)
    : mUrl(std::move(url)), mCompletion(std::move(completion)) {}

WebRequest::~WebRequest() {
    // The handle points into this object's body, status line and error buffer, so it is released
    // before those members are destroyed.
    if (mEasy) curl_easy_cleanup(mEasy);
}

void WebRequest::Send() {
    // The state never returns to Initial, so a request object serves one transfer; fetching again
    // takes a new one.
    if (mState != WebRequestState::Initial) {
        Log::Warningf("WebClient request sent twice: ", mUrl);
        return;
    }
    // shared_from_this needs a shared_ptr to own the request already, as Get arranges.
    WebClient::Instance().Start(shared_from_this());
}

void WebRequest::Abort() {
    // A request not yet sent or already ended is left alone, so aborting it from its own
    // completion does nothing.
    if (mState != WebRequestState::Queued && mState != WebRequestState::Processing) return;
    if (WebClient::Exists()) WebClient::Instance().Stop(*this);
}

WebClient::WebClient() {
    static std::once_flag once;
    // Global setup is done once per process, even if the client is destroyed and made again.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    mMulti = curl_multi_init();
    mHook = engine::Loop::Current().AddHook(engine::LoopPhase::Input, [this] { Poll(); });
}

WebClient::~WebClient() {
    // The hook captured this client, so it must go first.
    if (engine::Loop::Exists()) engine::Loop::Current().RemoveHook(mHook);
    // Requests still under way end without a completion: the run they belong to is over.
    for (auto& request : mActive) curl_multi_remove_handle(mMulti, request->mEasy);
    // Dropping the last reference cleans up a request's handle, which must happen after its
    // removal from the multi.
    mActive.clear();
    curl_multi_cleanup(mMulti);
}

std::shared_ptr<WebRequest> WebClient::Get(const std::string& url, WebRequest::Completion completion) {
    return std::make_shared<WebRequest>(url, std::move(completion));
}

void WebClient::Start(const std::shared_ptr<WebRequest>& request) {
    CURL* easy = curl_easy_init();
    request->mEasy = easy;
    request->mResponse = {};
    request->mStatusLine.clear();
    curl_easy_setopt(easy, CURLOPT_URL, request->mUrl.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // No signals: the game's thread must not be interrupted by name-lookup alarms.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    // URLs come from the remote configuration: never let one read a local file or speak another protocol.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // The own machine is never reached through a proxy.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    // These pointers lead into the request, which cannot be copied and which mActive keeps alive
    // during the transfer.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request->mResponse.Data);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, ReadHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &request->mStatusLine);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->mCurlError);
    request->mState = WebRequestState::Queued;
    CURLMcode added = curl_multi_add_handle(mMulti, easy);
    if (added != CURLM_OK) {
        request->mState = WebRequestState::Error;
        request->mErrorText = curl_multi_strerror(added);
        // Reported in the next poll like any other failure, never inside Send.
        mActive.push_back(request);
        return;
    }
    mActive.push_back(request);
}

void WebClient::Stop(WebRequest& request) {
    auto it =
        std::find_if(mActive.begin(), mActive.end(), [&](const auto& r) { return r.get() == &request; });
    if (it == mActive.end()) return;
    // The list may hold the last reference; this copy keeps the request alive through the erase
    // and the completion.
    std::shared_ptr<WebRequest> keep = *it;
    mActive.erase(it);
    curl_multi_remove_handle(mMulti, keep->mEasy);
    keep->mState = WebRequestState::Aborted;
    keep->mErrorText = "aborted";
    if (keep->mCompletion) keep->mCompletion(*keep, keep->mResponse);
}

void WebClient::Poll() {
    if (mActive.empty()) return;
    int running = 0;
    curl_multi_perform(mMulti, &running);
    // Ended transfers are gathered first and completed afterwards: removing a handle invalidates
    // libcurl's messages, and a completion may send or abort requests, which changes mActive.
    std::vector<std::pair<std::shared_ptr<WebRequest>, CURLcode>> done;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(mMulti, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(mActive.begin(), mActive.end(),
                               [&](const auto& r) { return r->mEasy == message->easy_handle; });
        if (it != mActive.end()) done.emplace_back(*it, message->data.result);
    }
    for (auto& request : mActive) {
        if (request->mState == WebRequestState::Queued) request->mState = WebRequestState::Processing;
        // A handle the multi refused never reports; it fails here.
        if (request->mState == WebRequestState::Error) done.emplace_back(request, CURLE_FAILED_INIT);
    }
    for (auto& [request, code] : done) Complete(request, code);
}

void WebClient::Complete(const std::shared_ptr<WebRequest>& request, CURLcode code) {
    // An earlier completion in the same batch may have aborted this request. It has then left
    // mActive and had its completion, which must not run twice.
    auto it = std::find(mActive.begin(), mActive.end(), request);
    if (it == mActive.end()) return;
    mActive.erase(it);
    curl_multi_remove_handle(mMulti, request->mEasy);
    WebResponse& response = request->mResponse;
    // CURLE_OK says only that the transfer went through: a 404 also ends as Finished, with
    // IsSuccess false.
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(request->mEasy, CURLINFO_RESPONSE_CODE, &status);
        response.StatusCode = static_cast<int>(status);
        response.Message = ReasonPhrase(request->mStatusLine);
        response.IsSuccess = (status >= 200 && status <= 299) || status == 304;
        request->mState = WebRequestState::Finished;
    } else {
        // A refused handle already has its text from Start. Otherwise the error buffer is more
        // exact than the code's general text, but libcurl may leave it empty.
        if (request->mErrorText.empty())
            request->mErrorText = request->mCurlError[0] ? request->mCurlError : curl_easy_strerror(code);
        if (code == CURLE_OPERATION_TIMEDOUT) {
            // The connect time stays 0 until a connection is made, which tells the two timeouts
            // apart.
            double connect = 0;
            curl_easy_getinfo(request->mEasy, CURLINFO_CONNECT_TIME, &connect);
            request->mState = connect > 0 ? WebRequestState::TimedOut : WebRequestState::ConnectionTimedOut;
        } else if (code == CURLE_ABORTED_BY_CALLBACK) {
            request->mState = WebRequestState::Aborted;
        } else {
            request->mState = WebRequestState::Error;
        }
    }
    if (!request->mCompletion) return;
    // A failing completion must not take the frame loop, or the other completions, with it.
    try {
        request->mCompletion(*request, response);
    } catch (const std::exception& error) {
        Log::Errorf("WebClient completion of ", request->mUrl, " failed: ", error.what());
    }
}

void WebClient::WaitForActivity(int milliseconds) {
    // With no transfers curl_multi_poll would still sleep for the whole time.
    if (mActive.empty()) return;
    int fds = 0;
    curl_multi_poll(mMulti, nullptr, 0, milliseconds, &fds);
}

}  // namespace platform
