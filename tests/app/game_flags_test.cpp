// The game's own flags: what each line sets, and the lines that are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameFlags.h"

namespace {

TEST(GameFlags, ShowFpsIsASwitch) {
    struct Case {
        std::vector<std::string> args;
        // Compared for good lines only; in the rows that expect an error it is never read.
        bool showFps;
        std::string errorHas;  // empty: the line is good
    };
    // The last row has one letter too many, so matching by prefix alone would fail it.
    const Case cases[] = {
        {{}, false, ""},
        {{"--show-fps"}, true, ""},
        {{"--show-fps=yes"}, false, "takes no value"},
        {{"--show-fpss"}, false, "unknown option"},
    };
    for (const Case& c : cases) {
        app::ParsedGameArgs parsed = app::ParseGameArgs(c.args);
        // The empty row has no first argument to index, so it needs a label of its own.
        const std::string line = c.args.empty() ? "(none)" : c.args[0];
        if (c.errorHas.empty()) {
            EXPECT_EQ(parsed.error, "") << line;
            EXPECT_EQ(parsed.flags.showFps, c.showFps) << line;
        } else {
            // Only a fragment has to appear, so the rest of the message can be reworded freely.
            EXPECT_NE(parsed.error.find(c.errorHas), std::string::npos) << line << ": " << parsed.error;
        }
    }
    EXPECT_NE(app::GameFlagsHelpText().find("--show-fps"), std::string::npos);
}

TEST(GameFlags, ReadyFileWantsAName) {
    EXPECT_EQ(app::ParseGameArgs({"--ready-file", "/tmp/r"}).flags.readyFile, "/tmp/r");
    EXPECT_EQ(app::ParseGameArgs({}).flags.readyFile, "");
    // An empty name is also what a line without the flag yields, so only the error tells the two
    // apart.
    EXPECT_NE(app::ParseGameArgs({"--ready-file="}).error.find("empty file name"), std::string::npos);
    EXPECT_NE(app::ParseGameArgs({"--ready-file"}).error, "");
}

}  // namespace
