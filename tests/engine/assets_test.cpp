/*
 * Checks how a folder of pictures becomes an ordered list of sprites that can be looked up by id
 * or by name. The fixture builds a small picture tree on disk and points the shared Assets
 * instance at it. The tests then follow a sprite from the listing, through reading the file, to
 * decoding. Because that instance is reached through a singleton, the root has to be set before a
 * lookup, and set again when a changed index must be picked up.
 */
#include "engine/assets/Assets.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/error_log.h"

namespace fs = std::filesystem;

namespace {

// Plain character order would put "card11" before "card9", as '1' sorts below '9'; by value, 9
// comes before 11. "2" and "02" have equal values, and the tie goes to the one without the leading
// zero.
TEST(NaturalLess, OrdersDigitRunsByValue) {
    std::vector<std::string> names = {"10.png", "2.png", "1.png",  "card11.png", "card9.png",
                                      "b.png",  "a.png", "02.png", "0.png"};
    std::sort(names.begin(), names.end(), [](auto& a, auto& b) { return engine::NaturalLess(a, b); });
    EXPECT_EQ(names, (std::vector<std::string>{"0.png", "1.png", "2.png", "02.png", "10.png", "a.png",
                                               "b.png", "card9.png", "card11.png"}));
}

// std::sort requires that an element is never less than itself and that two names are never each
// less than the other. A name that is a prefix of another comes first.
TEST(NaturalLess, IsAStrictOrder) {
    EXPECT_FALSE(engine::NaturalLess("7.png", "7.png"));
    EXPECT_TRUE(engine::NaturalLess("7", "7.png"));
    EXPECT_FALSE(engine::NaturalLess("7.png", "7"));
    // Both numbers are too large for a 64-bit integer, so digit runs must be compared without
    // converting them to one.
    EXPECT_TRUE(engine::NaturalLess("99999999999999999999999", "100000000000000000000000"));
}

class AssetsFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // One folder per test: ctest runs the tests of this fixture in parallel processes.
        root = fs::path(KLONDIKE_BUILD_DIR) / "test_tmp" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Pictures left by an earlier run would be listed too and shift the ids.
        fs::remove_all(root);
        fs::create_directories(root / "Images" / "Cards");
        // Widths tell the files apart: file "n.png" is n+1 pixels wide.
        for (int n : {10, 2, 0, 1})
            WritePng(root / "Images" / "Cards" / (std::to_string(n) + ".png"), n + 1, 3);
        // The content is real PNG data, so the skip has to come from the file name and not from a
        // failed decode.
        WritePng(root / "Images" / "Cards" / "notes.txt", 1, 1);  // not a picture: skipped
        engine::Assets::Instance().SetRoot(root.string());
    }

    static void WritePng(const fs::path& path, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
        IMG_SavePNG(s, path.string().c_str());
        SDL_FreeSurface(s);
    }

    // Constructed with the fixture, so it exists before SetUp touches the Assets instance and
    // until the test body is over.
    engine::RunContext run;
    fs::path root;
};

// An id is the position in the sorted list, not the number in the file name: id 3 is "Cards/10",
// 11 pixels wide. The files were written in the order 10, 2, 0, 1, so creation order cannot give
// this result.
TEST_F(AssetsFolder, IdsFollowNumericFileOrder) {
    const auto& sprites = engine::Assets::Instance().Folder("Cards");
    ASSERT_EQ(sprites.size(), 4u);
    std::vector<std::string> names;
    std::vector<float> widths;
    for (const auto& s : sprites) {
        names.push_back(s.name);
        widths.push_back(s.Width());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Cards/0", "Cards/1", "Cards/2", "Cards/10"}));
    EXPECT_EQ(widths, (std::vector<float>{1, 2, 3, 11}));
    EXPECT_EQ(engine::Assets::Instance().SpriteAt("Cards", 3).Height(), 3.0f);
    EXPECT_EQ(engine::Assets::Instance().SpriteNamed("Cards/10").Width(), 11.0f);
}

TEST_F(AssetsFolder, MissingThingsAreEmptyAndLogged) {
    auto& assets = engine::Assets::Instance();
    EXPECT_TRUE(assets.Folder("Nope").empty());
    // Four sprites have ids 0 to 3, so 4 is the first id past the end.
    EXPECT_FALSE(assets.SpriteAt("Cards", 4));
    EXPECT_FALSE(assets.SpriteAt("Cards", -1));
    EXPECT_FALSE(assets.SpriteNamed("Cards/11"));
    // Without a slash the name has no folder part to look in.
    EXPECT_FALSE(assets.SpriteNamed("nofolder"));
}

// Listing a folder reads only headers; ReadImageFiles reads the rest once, after which the files
// may go. A file gone before it was read is logged and its picture is empty.
TEST_F(AssetsFolder, FilesAreReadByReadImageFilesAndNotAgain) {
    std::vector<std::string> errors;
    testsupport::CaptureErrors(errors);
    auto& assets = engine::Assets::Instance();
    const auto& sprites = assets.Folder("Cards");
    ASSERT_EQ(sprites.size(), 4u);
    for (const auto& s : sprites) EXPECT_EQ(s.image->HeldBytes(), 0u) << s.name;
    EXPECT_EQ(sprites[3].Width(), 11.0f);  // from the header
    // Removed after the listing but before the read, so the sprite keeps its place at id 0 while
    // its bytes can no longer be had.
    fs::remove(root / "Images" / "Cards" / "0.png");
    assets.ReadImageFiles();
    EXPECT_EQ(sprites[0].image->HeldBytes(), 0u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("0.png"), std::string::npos) << errors[0];
    EXPECT_EQ(sprites[0].image->Decode(), nullptr);
    // With the files gone, a successful Decode can only come from the bytes held in memory.
    fs::remove_all(root / "Images" / "Cards");
    for (size_t i = 1; i < sprites.size(); ++i) {
        EXPECT_GT(sprites[i].image->HeldBytes(), 0u) << sprites[i].name;
        SDL_Surface* decoded = sprites[i].image->Decode();
        ASSERT_NE(decoded, nullptr) << sprites[i].name;
        EXPECT_EQ(decoded->w, sprites[i].Width());
        SDL_FreeSurface(decoded);
    }
    // Neither the empty Decode of "0.png" nor the deleted folder adds a second error.
    EXPECT_EQ(errors.size(), 1u);
    engine::Log::SetSink(nullptr);
}

TEST_F(AssetsFolder, TheIndexGivesSliceBordersByNameAndABadEntrySlicesNothing) {
    // The temporary stream is closed at the end of this statement, so the index is complete on
    // disk before the first lookup lists the folder.
    std::ofstream(root / "Images" / "Cards" / "index.json") << R"({"sprites": [
        {"name": "10", "width": 11, "height": 3, "slice": [4, 1, 3, 1]},
        {"name": "2", "slice": [1, -1, 1, 1]},
        {"name": "1", "slice": [1, 1]},
        {"name": "gone", "slice": [1, 1, 1, 1]}]})";
    std::vector<std::string> errors;
    testsupport::CaptureErrors(errors);
    auto& assets = engine::Assets::Instance();
    EXPECT_EQ(assets.SpriteNamed("Cards/10").border, (engine::SpriteBorder{4, 1, 3, 1}));
    EXPECT_FALSE(assets.SpriteNamed("Cards/2").border.Any());
    EXPECT_FALSE(assets.SpriteNamed("Cards/1").border.Any());
    EXPECT_FALSE(assets.SpriteNamed("Cards/0").border.Any());
    // The entry "gone" matches no picture and adds no error, and "0" has no entry at all, so these
    // two are the whole count.
    EXPECT_EQ(errors.size(), 2u);  // the negative and the short slice
    engine::Log::SetSink(nullptr);

    std::ofstream(root / "Images" / "Cards" / "index.json") << "{not json";
    // Setting the root again makes the next lookup read the folder and its index afresh; otherwise
    // "Cards/10" would keep the border found above.
    assets.SetRoot(root.string());
    errors.clear();
    testsupport::CaptureErrors(errors);
    EXPECT_EQ(assets.Folder("Cards").size(), 4u);  // the pictures still load
    EXPECT_FALSE(assets.SpriteNamed("Cards/10").border.Any());
    EXPECT_EQ(errors.size(), 1u);
    engine::Log::SetSink(nullptr);
}

// The root's trailing slash is not doubled, and ".json" is added to a template name only when it
// is not already there. Sound and font names keep the extension they are given.
TEST(AssetsPaths, AreUnderTheRoot) {
    engine::RunContext run;
    auto& assets = engine::Assets::Instance();
    assets.SetRoot("/data/assets/");
    EXPECT_EQ(assets.TemplatePath("Prefabs/UIWin"), "/data/assets/Prefabs/UIWin.json");
    EXPECT_EQ(assets.TemplatePath("Prefabs/UIWin.json"), "/data/assets/Prefabs/UIWin.json");
    EXPECT_EQ(assets.SoundPath("btn_click.mp3"), "/data/assets/Sound/btn_click.mp3");
    EXPECT_EQ(assets.FontPath("DejaVuSans.ttf"), "/data/assets/Fonts/DejaVuSans.ttf");
}

}  // namespace
