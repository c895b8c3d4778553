/*
 * Checks three small service helpers: the analytics event log, the CSV writer and the screenshot
 * and frame-rate tool. The cases share a fixture whose temporary directory receives the CSV files,
 * which are read back from disk and compared whole. Drawing goes to a null renderer that records
 * text calls, so no window is needed.
 */
#include "services/GameAnalytics.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/NullRenderer.h"
#include "records/records_fixture.h"
#include "services/ScreenShotTool.h"
#include "services/WriteCSV.h"

namespace {

using services::GameAnalytics;

class AnalyticsTest : public records_test::RecordsTest {};

TEST_F(AnalyticsTest, EventIsKeyColonValueOrKeyAlone) {
    auto& analytics = GameAnalytics::Instance();
    analytics.Init();
    std::vector<std::pair<std::string, std::string>> heard;
    // The listener gets key and value as separate strings, while the stored event joins them; an
    // empty value leaves out the colon too.
    analytics.SetListener(
        [&](const std::string& key, const std::string& value) { heard.emplace_back(key, value); });
    analytics.OnEvent("Rate", "5");
    analytics.OnEvent("UseTime", "01:15");
    analytics.OnEvent("WatchAd", "");
    EXPECT_EQ(analytics.Events(), (std::vector<std::string>{"Rate:5", "UseTime:01:15", "WatchAd"}));
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[1], (std::pair<std::string, std::string>{"UseTime", "01:15"}));
}

// A file that cannot be opened gives an empty string, so a failed write shows up as a content
// mismatch.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(AnalyticsTest, WriteCsvReplacesOrAppendsLines) {
    const std::string file = mDir.Path() + "//log.csv";
    ASSERT_TRUE(services::WriteCSV::WriteNewFile(mDir.Path(), "log.csv", {"a,b", "c"}));
    EXPECT_EQ(ReadFile(file), "a,b\nc\n");
    ASSERT_TRUE(services::WriteCSV::WriteNewFile(mDir.Path(), "log.csv", {"x"}));
    int finished = 0;
    ASSERT_TRUE(services::WriteCSV::WriteNewLine(mDir.Path(), "log.csv", "y", [&] { ++finished; }));
    // Appending creates an absent file, and the finish callback may be omitted; an absent
    // directory makes it return false.
    ASSERT_TRUE(services::WriteCSV::WriteNewLine(mDir.Path(), "new.csv", "z"));
    EXPECT_EQ(ReadFile(file), "x\ny\n");
    EXPECT_EQ(ReadFile(mDir.Path() + "/new.csv"), "z\n");
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(services::WriteCSV::WriteNewLine(mDir.Path() + "/missing", "f.csv", "z"));
}

TEST_F(AnalyticsTest, ScreenshotNameAndFrameRate) {
    // Parts are joined without zero padding: 2026, 3, 5, 9, 7, 0 gives 202635970.
    EXPECT_EQ(services::ScreenShotTool::FileNameFor(2026, 3, 5, 9, 7, 0), "202635970.png");
    engine::NullRenderer renderer(720, 1280);
    EXPECT_EQ(services::ScreenShotTool::ScreenShot(renderer), "");  // no pixels to write

    services::ShowFPS fps;
    fps.Start(10.0);
    // 31 steps of 1/60 s end at about 10.517, and 31 / 0.517 is 60 frames a second.
    for (int frame = 1; frame <= 31; ++frame) fps.Update(10.0 + frame / 60.0);
    EXPECT_NEAR(fps.Rate(), 60.0, 0.01);
    EXPECT_EQ(fps.Text(), "FPS:60.00");
    fps.Draw(renderer);
    auto texts = renderer.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text.PlainText(), "FPS:60.00");
    EXPECT_EQ(texts[0].text.runs[0].size, 60);
    EXPECT_EQ(texts[0].textAt.x, 100);
}

}  // namespace
