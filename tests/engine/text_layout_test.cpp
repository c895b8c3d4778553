/*
 * Lays out short texts with real font files and checks the pieces that come back: their text, font
 * face, size and position. Most tests fill a TextBlock, hand it to LayoutText together with a
 * FontLibrary, and compare positions with a width measured first or with the box, since exact
 * glyph widths depend on the fonts. The language for CJK glyphs is static state of FontLibrary and
 * outlives any one library, so tests that change it set it to "en" before they end. Vertical
 * positions grow downwards.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <set>
#include <string>

namespace {

using engine::FontFace;

class TextLayoutTest : public ::testing::Test {
  protected:
    engine::FontLibrary fonts{KLONDIKE_ASSETS_DIR "/Fonts"};

    // One run in the default colour. A width of 0 sets no limit, which tests use to measure a
    // text's natural width on one line. The height of 100 is what the bottom alignment test
    // measures against.
    static engine::TextBlock Block(std::string text, float width, float size = 20) {
        engine::TextBlock b;
        b.runs = {{std::move(text), size, {}}};
        b.boxWidth = width;
        b.boxHeight = 100;
        return b;
    }
};

TEST_F(TextLayoutTest, FallbackPicksNotoCjkOfTheSameWeightAndDejaVuForSuits) {
    ASSERT_TRUE(fonts.Ok());
    struct Case {
        char32_t codepoint;
        engine::FontStyle style;
        FontFace face;
    } cases[] = {
        {U'A', engine::FontStyle::Regular, FontFace::DejaVuSans},
        {U'♠', engine::FontStyle::Regular, FontFace::DejaVuSans},
        {U'♥', engine::FontStyle::Regular, FontFace::DejaVuSans},
        {U'é', engine::FontStyle::Bold, FontFace::DejaVuSansBold},
        {U'Ж', engine::FontStyle::Regular, FontFace::DejaVuSans},
        {U'中', engine::FontStyle::Regular, FontFace::CjkRegular},
        {U'あ', engine::FontStyle::Bold, FontFace::CjkBold},
        {U'한', engine::FontStyle::Regular, FontFace::CjkRegular},
        {U'한', engine::FontStyle::Bold, FontFace::CjkBold},
    };
    // The code point is cast to an integer so that a failure prints its hex number.
    for (const Case& c : cases) {
        EXPECT_EQ(fonts.FaceFor(c.codepoint, c.style), c.face) << "U+" << std::hex << uint32_t(c.codepoint);
    }
}

TEST_F(TextLayoutTest, MixedScriptsSplitIntoPiecesPerFont) {
    // A piece is a stretch in one font, not a line: this text gives two pieces on one line. The
    // space goes with the Latin piece before it.
    auto layout = engine::LayoutText(Block("♠A 纸牌", 0), fonts);
    ASSERT_EQ(layout.pieces.size(), 2u);
    EXPECT_EQ(layout.pieces[0].utf8, "♠A ");
    EXPECT_EQ(layout.pieces[0].face, FontFace::DejaVuSans);
    EXPECT_EQ(layout.pieces[1].utf8, "纸牌");
    EXPECT_EQ(layout.pieces[1].face, FontFace::CjkRegular);
    // The second piece starts where the first ends, with one unit of slack for rounding.
    EXPECT_GE(layout.pieces[1].x, layout.pieces[0].x + layout.pieces[0].width - 1);
    EXPECT_EQ(layout.lines, 1);
}

TEST_F(TextLayoutTest, WrapsAtSpacesToFitTheBox) {
    auto one = engine::LayoutText(Block("Draw three cards", 0), fonts);
    ASSERT_EQ(one.lines, 1);
    // Three quarters of the full width has room for "Draw three", 10 of the 16 characters, but not
    // for "cards" as well.
    auto wrapped = engine::LayoutText(Block("Draw three cards", one.width * 0.75f), fonts);
    EXPECT_EQ(wrapped.lines, 2);
    ASSERT_EQ(wrapped.pieces.size(), 2u);
    EXPECT_EQ(wrapped.pieces[0].utf8, "Draw three");
    EXPECT_EQ(wrapped.pieces[1].utf8, "cards");  // the space at the break is gone
    EXPECT_EQ(wrapped.pieces[1].x, 0);
    EXPECT_GT(wrapped.pieces[1].y, wrapped.pieces[0].y);
    EXPECT_LE(wrapped.width, one.width * 0.75f);

    // The same narrow box with wrapping off: the text runs past the edge on a single line.
    auto unwrapped = Block("Draw three cards", one.width * 0.75f);
    unwrapped.wrap = false;
    EXPECT_EQ(engine::LayoutText(unwrapped, fonts).lines, 1);
}

TEST_F(TextLayoutTest, CjkBreaksBetweenCharacters) {
    auto one = engine::LayoutText(Block("每日挑战每日挑战", 0), fonts);
    // There is no space to break at, so the break must fall between characters. Half the width
    // holds four of the eight, and the 2 extra units keep rounding from pushing the fourth one
    // down.
    auto wrapped = engine::LayoutText(Block("每日挑战每日挑战", one.width / 2 + 2), fonts);
    EXPECT_EQ(wrapped.lines, 2);
    EXPECT_EQ(wrapped.pieces[0].utf8, "每日挑战");
}

TEST_F(TextLayoutTest, NewlinesAndAlignment) {
    auto b = Block("Score\n12", 200);
    b.hAlign = engine::HAlign::Right;
    b.vAlign = engine::VAlign::Bottom;
    auto layout = engine::LayoutText(b, fonts);
    ASSERT_EQ(layout.pieces.size(), 2u);
    // Right aligned means that x plus width reaches the box's 200 on both lines, though the lines
    // differ in width.
    for (const auto& p : layout.pieces) EXPECT_NEAR(p.x + p.width, 200, 1) << p.utf8;
    EXPECT_NEAR(layout.pieces[1].y + layout.pieces[1].height, 100, 6);  // bottom line near the box bottom

    b.hAlign = engine::HAlign::Center;
    layout = engine::LayoutText(b, fonts);
    // Centred means equal gaps on both sides: x = (200 - width) / 2, so 2 * x + width is 200.
    EXPECT_NEAR(layout.pieces[0].x * 2 + layout.pieces[0].width, 200, 1);
}

TEST_F(TextLayoutTest, RunsKeepTheirSizeAndColourAndShareABaseline) {
    engine::TextBlock b;
    b.runs = {{"Time ", 20, {255, 255, 255, 255}}, {"09:30", 40, {255, 0, 0, 255}}};
    auto layout = engine::LayoutText(b, fonts);
    ASSERT_EQ(layout.pieces.size(), 2u);
    EXPECT_EQ(layout.pieces[1].pixelSize, 40);
    EXPECT_EQ(layout.pieces[1].color, (engine::Rgba{255, 0, 0, 255}));
    // y is the top of a piece. On a common baseline the smaller font reaches up less far, so its
    // top has the larger y.
    EXPECT_GT(layout.pieces[0].y, layout.pieces[1].y);  // the small run sits lower, on the same baseline
}

// Each case is laid out twice, with shrinking and without. The second pass must keep 24, which
// shows that the smaller size came from the flag and not from the box.
TEST_F(TextLayoutTest, TextTooLongForItsBoxShrinksUntilItFits) {
    struct Case {
        const char* text;
        float width, height;
        bool wrap;
        bool shrinks;
    } cases[] = {
        {"Classique", 100, 40, false, true},          // one word wider than its caption
        {"Défi du jour", 120, 40, true, true},        // wraps to two lines in a one-line box
        {"Klassisch", 400, 40, false, false},         // fits: left alone
        {"Draw three cards", 120, 200, true, false},  // wraps, and the lines fit the tall box
    };
    for (const Case& c : cases) {
        engine::TextBlock b;
        b.runs = {{c.text, 24, {}}};
        b.style = engine::FontStyle::Bold;
        b.boxWidth = c.width;
        b.boxHeight = c.height;
        b.wrap = c.wrap;
        b.shrinkToFit = true;
        auto fitted = engine::LayoutText(b, fonts);
        ASSERT_FALSE(fitted.pieces.empty()) << c.text;
        // Compares two booleans, so one line covers the cases that must shrink and those that must
        // stay at 24.
        EXPECT_EQ(fitted.pieces[0].pixelSize < 24, c.shrinks) << c.text;
        EXPECT_LE(fitted.width, c.width + 0.5f) << c.text;
        // Height is checked for wrapped text only; a single line is held to the box's width.
        if (fitted.lines > 1) {
            EXPECT_LE(fitted.height, c.height + 0.5f) << c.text;
        }
        b.shrinkToFit = false;
        EXPECT_EQ(engine::LayoutText(b, fonts).pieces[0].pixelSize, 24) << c.text;
    }
}

TEST(FontLibrary, CjkFacesFollowTheInterfaceLanguageInBothWeights) {
    engine::FontLibrary fonts(KLONDIKE_ASSETS_DIR "/Fonts");
    struct Case {
        const char* code;
        // "fr" stands for languages without CJK glyphs of their own, which get the SC family.
        const char* family;
    } cases[] = {{"ja", "JP"}, {"ko", "KR"}, {"zh-TW", "TC"}, {"zh-CN", "SC"}, {"fr", "SC"}};
    for (const Case& c : cases) {
        // The same library is kept while the language changes, so Get has to answer for the
        // language set now and not with a font it opened for the one before.
        engine::FontLibrary::SetCjkLanguage(c.code);
        for (FontFace face : {FontFace::CjkRegular, FontFace::CjkBold}) {
            TTF_Font* font = fonts.Get(face, 20);
            ASSERT_NE(font, nullptr) << c.code;
            EXPECT_NE(std::string(TTF_FontFaceFamilyName(font)).find(c.family), std::string::npos)
                << c.code << ": " << TTF_FontFaceFamilyName(font);
            EXPECT_EQ(std::string(TTF_FontFaceStyleName(font)),
                      face == FontFace::CjkBold ? "Bold" : "Regular");
        }
    }
    engine::FontLibrary::SetCjkLanguage("en");
}

TEST(FontLibrary, ATextOfItsOwnLanguageKeepsItsRegionWhateverTheInterfaces) {
    engine::FontLibrary fonts(KLONDIKE_ASSETS_DIR "/Fonts");
    engine::FontLibrary::SetCjkLanguage("zh-CN");
    engine::TextBlock b;
    b.runs = {{"日本語", 24, {}}};
    // The interface is set to zh-CN throughout. The text marked "ja" must still get the JP family,
    // and the unmarked one follows the interface to SC.
    for (auto [code, family] : {std::pair{"ja", "JP"}, std::pair{"", "SC"}}) {
        // -1 means no region of its own. CjkRegionOf also gives it for a language such as "fr".
        b.cjkRegion = *code ? engine::FontLibrary::CjkRegionOf(code) : -1;
        auto layout = engine::LayoutText(b, fonts);
        ASSERT_EQ(layout.pieces.size(), 1u);
        // The piece carries the region it was laid out with. It has to be passed on, or Get would
        // pick the font by the interface language.
        TTF_Font* font =
            fonts.Get(layout.pieces[0].face, layout.pieces[0].pixelSize, layout.pieces[0].cjkRegion);
        ASSERT_NE(font, nullptr);
        EXPECT_NE(std::string(TTF_FontFaceFamilyName(font)).find(family), std::string::npos) << code;
    }
    EXPECT_EQ(engine::FontLibrary::CjkRegionOf("fr"), -1);
    engine::FontLibrary::SetCjkLanguage("en");
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    std::string s = "a\xC3\xA9\xFF\xE4\xB8";  // a, é, a stray byte, a cut-off sequence
    // NextCodepoint moves i forward itself, also over bad bytes, and the loop relies on that to
    // end. E4 opens a three-byte sequence but only B8 follows, so those two bytes give one
    // replacement each; with the stray FF that makes three.
    size_t i = 0;
    std::vector<char32_t> cps;
    while (i < s.size()) cps.push_back(engine::NextCodepoint(s, i));
    EXPECT_EQ(cps, (std::vector<char32_t>{U'a', U'é', 0xFFFD, 0xFFFD, 0xFFFD}));
}

TEST(FontLibrary, MissingFontFolderMeansNoTextNotACrash) {
    engine::FontLibrary fonts("/nonexistent");
    EXPECT_FALSE(fonts.Ok());
    engine::TextBlock b;
    b.runs = {{"Hi", 20, {}}};
    // With no font to measure with, the layout comes back empty, so there is nothing to draw.
    EXPECT_TRUE(engine::LayoutText(b, fonts).pieces.empty());
}

}  // namespace
