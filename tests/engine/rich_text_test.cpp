// Rich-text tags become styled runs; anything malformed stays visible as literal text.
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include "engine/ui/ColorText.h"

namespace {
using namespace engine;

constexpr Color WHITE{1, 1, 1, 1};
constexpr Color RED{1, 0, 0, 1};

struct RunCase {
    const char* markup;
    std::vector<RichRun> runs;
};

// Text outside tags takes the base size 30 and white. A tag changes just its own property, so the
// nested "b" keeps size 40 while turning red. In the eight-digit colour the last pair is alpha: 80
// hex is 128, hence 128 / 255.
TEST(RichText, TagsBecomeRuns) {
    const RunCase cases[] = {
        {"plain", {{"plain", 30, WHITE}}},
        {"Score <size=48>120</size> pts", {{"Score ", 30, WHITE}, {"120", 48, WHITE}, {" pts", 30, WHITE}}},
        {"<color=#ff0000>red</color>", {{"red", 30, RED}}},
        {"<color=red>red</color>", {{"red", 30, RED}}},
        {"<color=#00ff0080>half</color>", {{"half", 30, {0, 1, 0, 128 / 255.0f}}}},
        {"<size=40>a<color=red>b</color>c</size>", {{"a", 40, WHITE}, {"b", 40, RED}, {"c", 40, WHITE}}},
        {"<b>bold</b> <i>it</i>",
         {{"bold", 30, WHITE, true}, {" ", 30, WHITE}, {"it", 30, WHITE, false, true}}},
        {"<color=red></color>x", {{"x", 30, WHITE}}},
        // Same style on both sides of an empty tag pair: one run.
        {"ab<b></b>cd", {{"abcd", 30, WHITE}}},
        // Crossed tags: the pair that nests properly applies, the other shows as text.
        {"<b><i>x</b></i>", {{"<b>", 30, WHITE}, {"x</b>", 30, WHITE, false, true}}},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(ParseRichText(c.markup, 30, WHITE), c.runs);
    }
}

// A bad value spoils the whole pair: the closing tag stays visible too. Five hex digits, a size of
// zero and a missing partner all count as bad.
TEST(RichText, MalformedTagsStayLiteral) {
    const char* literal[] = {
        "1 < 2 and 3 > 2",        "<size=abc>x</size>",    "<color=#12345>x</color>",
        "<colour=red>x</colour>", "<size=40>never closed", "closed </size> without opening",
        "<size=0>zero</size>",
    };
    for (const char* markup : literal) {
        SCOPED_TRACE(markup);
        auto runs = ParseRichText(markup, 30, WHITE);
        // Literal text may come back in several runs, so the joined text is compared, not the run
        // count.
        std::string joined;
        for (auto& r : runs) joined += r.text;
        EXPECT_EQ(joined, markup);
        for (auto& r : runs) EXPECT_EQ(r.size, 30);
    }
}

TEST(RichText, StripKeepsOnlyTheShownText) {
    EXPECT_EQ(StripRichText("<size=50>Best</size> <color=#ffcc00>1:05</color>"), "Best 1:05");
}

// Six digits mean full alpha, and names match whatever their case. Bad input gives an empty
// result, not a default colour.
TEST(ColorText, HexAndNames) {
    EXPECT_EQ(ParseColor("#FF8000"), (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(ParseColor("White"), (Color{1, 1, 1, 1}));
    EXPECT_FALSE(ParseColor("#ggg000"));
    EXPECT_FALSE(ParseColor("rainbow"));
}

}  // namespace
