// Pixels of the software renderer: sprites land where they are asked to, in drawing order, with
// tint, fill, rotation and clipping applied.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <memory>

#include "engine/render/SdlRenderer.h"

namespace {

using engine::Rgba;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlack{0, 0, 0, 255};
const char* kFonts = KLONDIKE_ASSETS_DIR "/Fonts";

// A 16 x 16 picture: left half red, right half blue.
engine::Sprite RedBlue() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 8, 16};
    SDL_Rect right{8, 0, 8, 16};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    engine::Sprite sprite;
    sprite.image = engine::ImageFile::FromSurface(s, "redblue");
    sprite.name = "Test/redblue";
    return sprite;
}

// Centre pivot at (x, y), drawn 32 x 32: each colour half covers 16 x 32 pixels.
engine::SpriteDraw At(float x, float y, float size = 32) {
    engine::SpriteDraw d;
    d.x = x;
    d.y = y;
    d.width = size;
    d.height = size;
    return d;
}

class SoftwareRender : public ::testing::Test {
  protected:
    void SetUp() override {
        renderer = engine::SdlRenderer::CreateSoftware(100, 80, kFonts);
        ASSERT_TRUE(renderer);
        renderer->BeginFrame(kBlack);
    }
    engine::PixelImage Finish() {
        renderer->EndFrame();
        engine::PixelImage image;
        EXPECT_TRUE(renderer->ReadPixels(image));
        return image;
    }
    std::unique_ptr<engine::SdlRenderer> renderer;
    engine::Sprite sprite = RedBlue();
};

TEST_F(SoftwareRender, SpriteLandsAtItsPivotWithItsOwnPixels) {
    renderer->DrawSprite(sprite, At(40, 30));  // covers x 24..55, y 14..45
    auto image = Finish();
    EXPECT_EQ(image.width, 100);
    EXPECT_EQ(image.At(30, 30), kRed);
    EXPECT_EQ(image.At(50, 30), kBlue);
    EXPECT_EQ(image.At(20, 30), kBlack);
    EXPECT_EQ(image.At(60, 30), kBlack);
    EXPECT_EQ(image.At(30, 10), kBlack);
    EXPECT_EQ(image.At(30, 50), kBlack);
}

TEST_F(SoftwareRender, PivotAtTopLeftPlacesTheCornerThere) {
    auto d = At(10, 20);
    d.pivotX = 0;
    d.pivotY = 0;
    renderer->DrawSprite(sprite, d);  // x 10..41, y 20..51
    auto image = Finish();
    EXPECT_EQ(image.At(12, 22), kRed);
    EXPECT_EQ(image.At(39, 49), kBlue);
    EXPECT_EQ(image.At(8, 22), kBlack);
    EXPECT_EQ(image.At(12, 18), kBlack);
}

TEST_F(SoftwareRender, LaterDrawsCoverEarlierOnes) {
    renderer->DrawSprite(sprite, At(40, 30));
    auto plain = At(48, 30, 16);  // a green quad over the blue half's left part
    plain.tint = kGreen;
    renderer->DrawSprite({}, plain);
    renderer->DrawSprite(sprite, At(70, 30));  // its red half covers the first one's blue edge
    auto image = Finish();
    EXPECT_EQ(image.At(30, 30), kRed);
    EXPECT_EQ(image.At(48, 30), kGreen);
    EXPECT_EQ(image.At(58, 30), kRed);
    EXPECT_EQ(image.At(80, 30), kBlue);
}

TEST_F(SoftwareRender, TintMultipliesAndAlphaBlends) {
    auto d = At(40, 30);
    d.tint = {128, 255, 255, 255};
    renderer->DrawSprite(sprite, d);
    auto faded = At(40, 65, 20);
    faded.tint = {255, 255, 255, 128};
    renderer->DrawSprite(sprite, faded);
    auto image = Finish();
    Rgba tinted = image.At(30, 30);
    EXPECT_NEAR(tinted.r, 128, 2);
    EXPECT_EQ(tinted.b, 0);
    Rgba half = image.At(35, 65);  // red at half opacity over black
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.g, 0);
}

TEST_F(SoftwareRender, FillAmountCutsFromTheChosenSide) {
    auto left = At(40, 30);
    left.fillAmount = 0.5f;  // only the red half shows
    renderer->DrawSprite(sprite, left);
    auto right = At(40, 64, 32);
    right.fillAmount = 0.25f;
    right.fillOrigin = engine::FillOrigin::End;  // the rightmost quarter: blue, x 48..55
    renderer->DrawSprite(sprite, right);
    auto image = Finish();
    EXPECT_EQ(image.At(30, 30), kRed);
    EXPECT_EQ(image.At(50, 30), kBlack);
    EXPECT_EQ(image.At(44, 64), kBlack);
    EXPECT_EQ(image.At(52, 64), kBlue);
}

TEST_F(SoftwareRender, RotationTurnsAboutThePivot) {
    auto d = At(40, 40);
    d.rotation = 90;  // clockwise: the red left half goes to the top
    renderer->DrawSprite(sprite, d);
    auto image = Finish();
    EXPECT_EQ(image.At(40, 30), kRed);
    EXPECT_EQ(image.At(40, 50), kBlue);
}

TEST_F(SoftwareRender, TurnedOpaqueSpriteLeavesItsCornersUntouched) {
    auto plain = At(50, 40, 60);
    plain.tint = kGreen;
    renderer->DrawSprite({}, plain);
    auto d = At(50, 40);
    d.rotation = 45;  // a diamond: the corners of its bounding box stay green
    renderer->DrawSprite(sprite, d);
    auto image = Finish();
    EXPECT_EQ(image.At(36, 26), kGreen);
    EXPECT_EQ(image.At(64, 54), kGreen);
    EXPECT_EQ(image.At(50, 30), kRed);  // the red half now points up-left of the centre line
    EXPECT_EQ(image.At(50, 50), kBlue);
}

TEST_F(SoftwareRender, ClipKeepsDrawsInsideTheRect) {
    renderer->PushClip({0, 0, 40, 80});
    renderer->DrawSprite(sprite, At(40, 30));  // only its red half is inside
    renderer->PushClip({60, 0, 40, 80});       // disjoint with the outer clip: nothing shows
    renderer->DrawSprite(sprite, At(80, 30));
    renderer->PopClip();
    renderer->PopClip();
    renderer->DrawSprite(sprite, At(40, 65, 16));  // unclipped again
    auto image = Finish();
    EXPECT_EQ(image.At(30, 30), kRed);
    EXPECT_EQ(image.At(50, 30), kBlack);
    EXPECT_EQ(image.At(75, 30), kBlack);
    EXPECT_EQ(image.At(85, 30), kBlack);
    EXPECT_EQ(image.At(45, 65), kBlue);
}

TEST_F(SoftwareRender, UnreadableImageDrawsNothingAndDoesNotCrash) {
    engine::Sprite broken;
    broken.image = std::make_shared<engine::ImageFile>("/nonexistent/none.png");
    broken.name = "Test/none";
    renderer->DrawSprite(broken, At(40, 30));
    renderer->DrawSprite(broken, At(40, 30));
    auto image = Finish();
    EXPECT_EQ(image.At(40, 30), kBlack);
}

TEST_F(SoftwareRender, PictureFileIsReadOnceDecodedWhenDrawnAndDroppedWhenUnused) {
    // A picture file on disk, read when its ImageFile is made and then gone.
    const std::string path = ::testing::TempDir() + "held_picture.png";
    engine::PixelImage red;
    red.width = 4;
    red.height = 4;
    red.rgba.assign(4 * 4 * 4, 255);
    for (size_t i = 0; i < red.rgba.size(); i += 4) red.rgba[i + 1] = red.rgba[i + 2] = 0;
    ASSERT_TRUE(red.SavePng(path));
    engine::Sprite held;
    held.image = std::make_shared<engine::ImageFile>(path);
    std::remove(path.c_str());
    EXPECT_GT(held.image->HeldBytes(), 0u);
    EXPECT_EQ(held.Width(), 4);
    EXPECT_EQ(renderer->CachedTextureCount(), 0u) << "decoded before it was drawn";

    auto drawFrames = [&](int frames, bool withPicture) {
        for (int i = 0; i < frames; ++i) {
            renderer->BeginFrame(kBlack);
            if (withPicture) renderer->DrawSprite(held, At(40, 30));
            renderer->EndFrame();
        }
    };
    drawFrames(1, true);
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);
    drawFrames(300, true);
    EXPECT_EQ(renderer->CachedTextureCount(), 1u) << "dropped while drawn";
    drawFrames(700, false);
    EXPECT_EQ(renderer->CachedTextureCount(), 0u) << "kept while unused";
    // Drawn again, it comes back from the held bytes: the file is long gone.
    renderer->BeginFrame(kBlack);
    renderer->DrawSprite(held, At(40, 30));
    auto image = Finish();
    EXPECT_EQ(image.At(40, 30), kRed);
}

TEST_F(SoftwareRender, TextShowsInsideItsBoxAndIsCached) {
    engine::TextBlock text;
    text.runs = {{"Klondike ♠♥", 20, {255, 255, 255, 255}}};
    text.boxWidth = 100;
    text.boxHeight = 40;
    text.hAlign = engine::HAlign::Center;
    engine::TextPlacement at;
    at.y = 40;
    renderer->DrawText(text, at);
    auto image = Finish();
    int lit = 0;
    int litAbove = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.At(x, y).r > 128) (y >= 40 ? lit : litAbove)++;
        }
    }
    EXPECT_GT(lit, 50);
    EXPECT_EQ(litAbove, 0);

    size_t cached = renderer->CachedTextureCount();
    renderer->BeginFrame(kBlack);
    renderer->DrawText(text, at);
    renderer->EndFrame();
    EXPECT_EQ(renderer->CachedTextureCount(), cached);
    for (int i = 0; i < 200; ++i) {  // not drawn for a while: its texture goes
        renderer->BeginFrame(kBlack);
        renderer->EndFrame();
    }
    EXPECT_LT(renderer->CachedTextureCount(), cached);
}

}  // namespace
