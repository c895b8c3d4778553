/*
 * Drives the web client against a local server and checks how requests end: with a status, with an
 * error, or aborted. A request is made with Get, queued by Send and completed by its callback
 * while frames run, so each test has to advance the loop before it can expect a result. Fetch
 * wraps that sequence for tests that need one answer; the others hold the request themselves to
 * check timing and cancelling.
 */
#include "platform/WebClient.h"

#include <optional>

#include "platform/platform_fixture.h"
#include "support/local_server.h"

namespace {

using platform::WebClient;
using platform::WebRequestState;

// A copy of what the callback saw, so a test can check it after the callback has returned.
struct Result {
    WebRequestState state;
    platform::WebResponse response;
    std::string url;
};

class WebClientTest : public platform_test::PlatformTest {
  protected:
    // Sends one request and runs frames until its callback has filled the result. Returns an empty
    // optional if the frames run out first, so callers assert on it before reading.
    std::optional<Result> Fetch(const std::string& url) {
        std::optional<Result> result;
        auto request = WebClient::Instance().Get(
            url, [&](const platform::WebRequest& r, const platform::WebResponse& res) {
                result = Result{r.State(), res, r.Url()};
            });
        request->Send();
        // Still queued right after Send: even an address that is bound to fail is reported later,
        // in a frame.
        EXPECT_EQ(request->State(), WebRequestState::Queued);
        FramesUntil([&] { return result.has_value(); });
        return result;
    }
    testsupport::LocalServer server;
};

TEST_F(WebClientTest, CompletionReportsStatusMessageAndBody) {
    // The explicit length 4 keeps the zero byte and what follows; without it the text would end
    // after "a".
    const std::string bytes("a\0b\xff", 4);
    server.Answer("/ok", 200, "hello");
    server.Answer("/missing", 404, "nope");
    server.Answer("/same", 304, "");
    server.On("/bin",
              [&](const httplib::Request&, httplib::Response& res) { res.set_content(bytes, "x/y"); });
    server.Start();
    struct Case {
        const char* path;
        bool success;
        int status;
        const char* message;
        std::string body;
    };
    // Success follows the status, not the body: 304 counts as success with nothing in it, while
    // 404 fails but still delivers "nope". /unknown has no handler and gets the server's own 404.
    const Case cases[] = {
        {"/ok", true, 200, "OK", "hello"},         {"/missing", false, 404, "Not Found", "nope"},
        {"/same", true, 304, "Not Modified", ""},  {"/bin", true, 200, "OK", bytes},
        {"/unknown", false, 404, "Not Found", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto result = Fetch(server.Url(c.path));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->state, WebRequestState::Finished);
        EXPECT_EQ(result->response.IsSuccess, c.success);
        EXPECT_EQ(result->response.StatusCode, c.status);
        EXPECT_EQ(result->response.Message, c.message);
        EXPECT_EQ(result->response.DataAsText(), c.body);
        EXPECT_EQ(result->url, server.Url(c.path));
    }
    EXPECT_EQ(WebClient::Instance().Pending(), 0);
}

TEST_F(WebClientTest, FailuresEndAsErrorsAndOtherSchemesAreNotFetched) {
    const std::string closed = testsupport::ClosedPortUrl("/x");
    // The file exists and has content, so an empty body below shows that it was not read.
    WriteFile(mDir + "/secret.txt", "local");
    for (const std::string& url :
         {closed, "file://" + mDir + "/secret.txt", std::string("gopher://127.0.0.1/"),
          std::string("not a url"), std::string()}) {
        SCOPED_TRACE(url);
        auto result = Fetch(url);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->state, WebRequestState::Error);
        EXPECT_FALSE(result->response.IsSuccess);
        EXPECT_EQ(result->response.DataAsText(), "");
    }
}

TEST_F(WebClientTest, CompletionsArriveInFramesNotInsideSend) {
    server.Answer("/ok", 200, "x");
    server.Start();
    int completions = 0;
    auto request =
        WebClient::Instance().Get(server.Url("/ok"), [&](const auto&, const auto&) { ++completions; });
    request->Send();
    request->Send();  // a second send of the same request is refused
    EXPECT_EQ(completions, 0);
    FramesUntil([&] { return completions > 0; });
    // Extra frames give a wrongly queued second send time to complete and raise the count to 2.
    engine::Loop::Current().RunFrames(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(WebClientTest, AbortAndEndOfRunStopRequests) {
    server.On("/slow", [](const httplib::Request&, httplib::Response& res) {
        // The delay outlasts the two frames run below, so the request is still under way when it
        // is aborted.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("late", "text/plain");
    });
    server.Start();
    std::vector<WebRequestState> states;
    auto request = WebClient::Instance().Get(
        server.Url("/slow"),
        [&](const platform::WebRequest& r, const auto&) { states.push_back(r.State()); });
    request->Send();
    engine::Loop::Current().RunFrames(2);
    request->Abort();
    // No frame runs between Abort and this check, so Abort itself must call the callback, once.
    EXPECT_EQ(states, std::vector<WebRequestState>{WebRequestState::Aborted});

    bool called = false;
    WebClient::Instance().Get(server.Url("/slow"), [&](const auto&, const auto&) { called = true; })->Send();
    engine::Loop::Current().RunFrames(2);
    // Ending the run differs from Abort: the open request is dropped without calling its callback.
    Restart();
    EXPECT_FALSE(called);
}

}  // namespace
