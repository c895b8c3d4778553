// The draw pass: what reaches the renderer, where, and in which order.
#include <SDL.h>

#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/Text.h"
#include "scene_fixture.h"

namespace scenetest {
using namespace engine;

namespace {
Sprite SolidSprite(const std::string& name, Uint8 r, Uint8 g, Uint8 b, int w = 8, int h = 8) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    Sprite sprite;
    sprite.image = ImageFile::FromSurface(s, name);
    sprite.name = name;
    return sprite;
}
}  // namespace

class SceneRender : public SceneTest {
  protected:
    Image* Picture(Node* parent, const std::string& name, Vec2 center, Vec2 size, Sprite sprite = {}) {
        Node* n = Box(parent, name, center, size);
        auto* image = n->AddComponent<Image>();
        image->SetSprite(std::move(sprite));
        return image;
    }
};

TEST_F(SceneRender, SpritesArriveInDrawingOrderInPixels) {
    Screen::Instance().SetSize(1080, 1920);  // 1.5 pixels per canvas unit
    NullRenderer renderer(1080, 1920);
    SceneRenderer::Instance().SetRenderer(&renderer);
    Image* back = Picture(root(), "Back", {360, 640}, {720, 1280}, SolidSprite("Bg/0", 0, 80, 0));
    Image* card = Picture(root(), "Card", {100, 1180}, {80, 120}, SolidSprite("CardFace0/0", 255, 255, 255));
    card->GetNode()->SetLocalRotation(90);
    card->SetColor({1, 0, 0, 0.5f});
    Node* hidden = Box(root(), "Hidden", {0, 0}, {10, 10});
    hidden->AddComponent<Image>();
    hidden->SetActive(false);
    back->GetNode()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Frame();

    auto sprites = renderer.Sprites();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0].spriteName, "Bg/0");
    EXPECT_EQ(sprites[1].spriteName, "CardFace0/0");
    const SpriteDraw& d = sprites[1].sprite;
    EXPECT_NEAR(d.x, 150, 1e-3f);          // 100 units from the left
    EXPECT_NEAR(d.y, 1920 - 1770, 1e-3f);  // 1180 units up: 150 pixels from the top
    EXPECT_NEAR(d.width, 120, 1e-3f);
    EXPECT_NEAR(d.height, 180, 1e-3f);
    EXPECT_NEAR(d.rotation, -90, 1e-3f);  // a quarter turn counter-clockwise on screen
    EXPECT_EQ(d.tint, (Rgba{255, 0, 0, 128}));
    EXPECT_EQ(sprites[0].sprite.tint.a, 128);  // the canvas group's alpha

    card->GetNode()->SetAsFirstSibling();
    Frame();
    EXPECT_EQ(renderer.Sprites()[0].spriteName, "CardFace0/0");
}

TEST_F(SceneRender, TextsCarryTheirRunsScaledToPixels) {
    Screen::Instance().SetSize(1080, 1920);
    NullRenderer renderer(1080, 1920);
    SceneRenderer::Instance().SetRenderer(&renderer);
    Node* n = Box(root(), "Label", {360, 640}, {400, 100});
    auto* text = n->AddComponent<Text>();
    text->SetFontSize(30);
    text->SetText("Best <size=50><color=#ffcc00>1:05</color></size>");
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetAlpha(0.5f);
    Frame();
    auto texts = renderer.Texts();
    ASSERT_EQ(texts.size(), 1u);
    const TextBlock& block = texts[0].text;
    ASSERT_EQ(block.runs.size(), 2u);
    EXPECT_EQ(block.runs[0].utf8, "Best ");
    EXPECT_FLOAT_EQ(block.runs[0].size, 45);
    EXPECT_EQ(block.runs[1].utf8, "1:05");
    EXPECT_FLOAT_EQ(block.runs[1].size, 75);
    EXPECT_EQ(block.runs[1].color, (Rgba{255, 204, 0, 255}));
    EXPECT_EQ(block.hAlign, HAlign::Center);
    EXPECT_EQ(block.vAlign, VAlign::Middle);
    EXPECT_FLOAT_EQ(block.boxWidth, 600);
    EXPECT_NEAR(texts[0].textAt.x, 240, 1e-3f);  // left edge 160 units
    EXPECT_NEAR(texts[0].textAt.y, 1920 - 690 * 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(texts[0].textAt.alpha, 0.5f);
}

TEST_F(SceneRender, SoftwarePixelsShowSpritesInPlaceAndLaterSiblingsOnTop) {
    Screen::Instance().SetSize(72, 128);  // 0.1 pixels per unit: a small picture
    auto renderer = SdlRenderer::CreateSoftware(72, 128, KLONDIKE_ASSETS_DIR "/Fonts");
    ASSERT_NE(renderer, nullptr);
    SceneRenderer::Instance().SetRenderer(renderer.get());
    SceneRenderer::Instance().SetClearColor({0, 0, 0, 255});
    Picture(root(), "Red", {200, 1000}, {200, 200}, SolidSprite("red", 255, 0, 0));
    Picture(root(), "Blue", {300, 1000}, {200, 200});  // no sprite: a quad in its colour
    root()->Find("Blue")->GetComponent<Image>()->SetColor({0, 0, 1, 1});
    // A masked viewport hides the part of its content outside it.
    Node* viewport = Box(root(), "Viewport", {360, 300}, {200, 200});
    viewport->AddComponent<RectMask>();
    Picture(viewport, "Content", {360, 300}, {600, 200}, SolidSprite("green", 0, 255, 0));
    Frame();

    PixelImage image;
    ASSERT_TRUE(renderer->ReadPixels(image));
    auto at = [&](int x, int y) { return image.At(x, y); };
    EXPECT_EQ(at(12, 28), (Rgba{255, 0, 0, 255}));  // red only: canvas (120, 1000) -> pixel (12, 28)
    EXPECT_EQ(at(25, 28), (Rgba{0, 0, 255, 255}));  // where both overlap, the later sibling
    EXPECT_EQ(at(38, 28), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(at(45, 28), (Rgba{0, 0, 0, 255}));    // beyond both
    EXPECT_EQ(at(36, 98), (Rgba{0, 255, 0, 255}));  // inside the viewport
    EXPECT_EQ(at(20, 98), (Rgba{0, 0, 0, 255}));    // content outside the viewport is clipped
    EXPECT_EQ(at(52, 98), (Rgba{0, 0, 0, 255}));
}

}  // namespace scenetest
