/*
 * Checks the download queue against a local web server: joining calls for the same address,
 * retries, delays, files kept on disk and callbacks that throw. Downloads advance only while
 * frames are stepped, so the tests queue their calls, run Settle until the network has been quiet
 * for sixty frames, and then compare what the callbacks received with what the server saw.
 */
#include "services/UrlDownloader.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "services/Utils.h"
#include "services/services_fixture.h"

namespace {

using services::UrlDownloader;
using services_test::ServicesTest;

class UrlDownloaderTest : public ServicesTest {
  protected:
    UrlDownloader& Downloader() { return UrlDownloader::Instance(); }
    // Being a member of the derived class, the server is destroyed before the base class ends the
    // run. Each test that uses it sets its answers before Start.
    testsupport::LocalServer server;
};

TEST_F(UrlDownloaderTest, JoinedCallsShareOneRequestAndLaterCallsSendAgain) {
    server.Answer("/a", 200, "alpha");
    server.Start();
    std::vector<std::string> got;
    Downloader().DownloadContent(server.Url("/a"), 0, 0,
                                 [&](std::string text) { got.push_back("1:" + text); });
    // The first request is still pending, so this call joins its task: both callbacks get the
    // text, the server sees one request and the join is logged once.
    Downloader().DownloadContent(server.Url("/a"), 0, 0,
                                 [&](std::string text) { got.push_back("2:" + text); });
    Settle();
    EXPECT_EQ(got, (std::vector<std::string>{"1:alpha", "2:alpha"}));
    EXPECT_EQ(server.Count(), 1);
    EXPECT_EQ(CountLines("UrlDownloader Task already existed, url: " + server.Url("/a")), 1);

    // The first task is finished, so there is nothing to join, and the text was not kept: the
    // server is asked a second time.
    Downloader().DownloadContent(server.Url("/a"), 0, 0,
                                 [&](std::string text) { got.push_back("3:" + text); });
    Settle();
    EXPECT_EQ(got.back(), "3:alpha");
    EXPECT_EQ(server.Count(), 2);
}

TEST_F(UrlDownloaderTest, ServerErrorIsRetriedAndEndsSilently) {
    server.Answer("/fail", 500, "boom");
    server.Start();
    bool called = false;
    Downloader().DownloadContent(server.Url("/fail"), 0, 3, [&](std::string) { called = true; });
    Settle();
    // The first attempt and three retries make four requests, and each logs its own line. The
    // callback is not told of the failure.
    EXPECT_EQ(server.Count(), 4);
    EXPECT_FALSE(called);
    EXPECT_EQ(
        CountLines("Request finished Successfully, but the server sent an error. Status Code: 500-Internal "
                   "Server Error Message: boom, Url: " +
                   server.Url("/fail")),
        4);
}

TEST_F(UrlDownloaderTest, UnreachableServerUsesUpItsRetries) {
    // A port nothing listens on: every attempt fails to connect.
    const std::string url = testsupport::ClosedPortUrl("/x");
    bool called = false;
    Downloader().DownloadContent(url, 0, 2, [&](std::string) { called = true; });
    Settle();
    EXPECT_FALSE(called);
    // One attempt and two retries give three lines; a failed connection is logged in another form
    // than an error answer.
    EXPECT_EQ(CountLines("UrlDownloader Error " + url), 3);
}

TEST_F(UrlDownloaderTest, FileLandsAtTheMd5OfItsUrl) {
    // The length is given because the data holds a zero byte: without it the string would end
    // after the first 4 of its 7 bytes.
    const std::string bytes("\x89PNG\0\x01\x02", 7);
    server.On("/pic.png",
              [&](const httplib::Request&, httplib::Response& res) { res.set_content(bytes, "image/png"); });
    server.Start();
    const std::string url = server.Url("/pic.png");
    EXPECT_FALSE(Downloader().IsAssetCached(url));
    EXPECT_EQ(Downloader().GetCachedAssetFilePath(url), "");
    std::string path;
    Downloader().DownloadFile(url, 0, 0, [&](std::string p) { path = p; });
    Settle();
    // The file name is the hash alone, without the extension of the address.
    EXPECT_EQ(path, mDir.Path() + "/" + Tarnwick::Utils::Md5Sum(url));
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), bytes);
    EXPECT_TRUE(Downloader().IsAssetCached(url));
    EXPECT_EQ(Downloader().GetCachedAssetFilePath(url), path);
}

TEST_F(UrlDownloaderTest, TasksRunInOrderAndAFailingCallbackDoesNotStopTheQueue) {
    server.Answer("/1", 200, "one");
    server.Answer("/2", 200, "two");
    server.Start();
    std::vector<std::string> got;
    Downloader().DownloadContent(server.Url("/1"), 0, 0, [&](std::string text) {
        got.push_back(text);
        // The exception is caught per callback: the call joined to the same task still gets its
        // text, the next task still runs, and the message ends up as the single logged error.
        throw std::runtime_error("unexpected answer");
    });
    Downloader().DownloadContent(server.Url("/1"), 0, 0,
                                 [&](std::string text) { got.push_back("joined " + text); });
    Downloader().DownloadContent(server.Url("/2"), 0, 0, [&](std::string text) { got.push_back(text); });
    Settle();
    EXPECT_EQ(got, (std::vector<std::string>{"one", "joined one", "two"}));
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, "/1");
    EXPECT_EQ(seen[1].path, "/2");
    ASSERT_EQ(mErrors.size(), 1u);
    EXPECT_NE(mErrors[0].find("unexpected answer"), std::string::npos);
}

TEST_F(UrlDownloaderTest, DelayWaitsBeforeEachAttempt) {
    server.Answer("/slow", 200, "ok");
    server.Start();
    std::string got;
    Downloader().DownloadContent(server.Url("/slow"), 0.5f, 0, [&](std::string text) { got = text; });
    Frames(25);  // under half a second of frames
    EXPECT_EQ(server.Count(), 0);
    // After 25 of the roughly 30 frames of delay only about five remain, far fewer than the sixty
    // quiet frames Settle needs, so it cannot stop before the request is sent.
    Settle();
    EXPECT_EQ(got, "ok");
}

}  // namespace
