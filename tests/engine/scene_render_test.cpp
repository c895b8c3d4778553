// The draw pass: what reaches the renderer, where, and in which order.
#include <SDL.h>

#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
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
// A picture of three times `border` pixels square: a frame of red corners, green edges and a blue
// middle, sliced at `border`.
Sprite FramedSprite(int border = 10) {
    const int size = 3 * border;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    SDL_Rect middle{border, border, border, border};
    SDL_FillRect(s, &middle, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    for (int x : {0, 2 * border}) {
        for (int y : {0, 2 * border}) {
            SDL_Rect corner{x, y, border, border};
            SDL_FillRect(s, &corner, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        }
    }
    Sprite sprite;
    sprite.image = ImageFile::FromSurface(s, "frame");
    sprite.name = "UI/frame";
    sprite.border = {border, border, border, border};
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

TEST_F(SceneRender, ButtonThatCannotBePressedDrawsDimmedWithItsChildren) {
    NullRenderer renderer(720, 1280);
    SceneRenderer::Instance().SetRenderer(&renderer);
    Image* face = Picture(root(), "Undo", {100, 100}, {80, 80}, SolidSprite("UI/btn", 255, 255, 255));
    Image* icon = Picture(face->GetNode(), "Icon", {0, 0}, {40, 40}, SolidSprite("UI/icon", 0, 0, 0));
    auto* button = face->GetNode()->AddComponent<Button>();
    struct Case {
        bool interactable;
        uint8_t alpha;
    };
    for (Case c : {Case{true, 255}, Case{false, 115}, Case{true, 255}}) {
        button->SetInteractable(c.interactable);
        Frame();
        auto sprites = renderer.Sprites();
        ASSERT_EQ(sprites.size(), 2u);
        EXPECT_EQ(sprites[0].sprite.tint.a, c.alpha) << "interactable " << c.interactable;
        EXPECT_EQ(sprites[1].sprite.tint.a, c.alpha) << "the icon, interactable " << c.interactable;
    }
    (void)icon;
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

TEST_F(SceneRender, SlicedImagesKeepTheirCornersAtAnySize) {
    Screen::Instance().SetSize(720, 1280);  // one pixel per unit
    auto renderer = SdlRenderer::CreateSoftware(720, 1280, KLONDIKE_ASSETS_DIR "/Fonts");
    ASSERT_NE(renderer, nullptr);
    SceneRenderer::Instance().SetRenderer(renderer.get());
    SceneRenderer::Instance().SetClearColor({0, 0, 0, 255});
    // Wide: 200 x 60 at (100..300, 1280-100..-40) in pixels.
    Picture(root(), "Wide", {200, 1210}, {200, 60}, FramedSprite())->SetType(ImageType::Sliced);
    // Smaller than its borders: 10 x 10, the borders shrink to 5 each and the middle vanishes.
    Picture(root(), "Small", {505, 1205}, {10, 10}, FramedSprite())->SetType(ImageType::Sliced);
    // Simple: the same picture squeezed, corners stretched with it.
    Picture(root(), "Plain", {200, 1000}, {200, 60}, FramedSprite());
    // A sliced bar half filled: the cut rect keeps both end caps.
    Image* bar = Picture(root(), "Bar", {200, 800}, {200, 60}, FramedSprite());
    bar->SetType(ImageType::Sliced);
    bar->SetFillAmount(0.5f);
    // At fractional pixels the parts still meet without a seam.
    Picture(root(), "Offset", {400.3f, 600.4f}, {201.5f, 60.7f}, FramedSprite())->SetType(ImageType::Sliced);
    // Scaled down, each part is filtered on its own and must still cover its whole share.
    Image* scaled = Picture(root(), "Scaled", {399.75f, 400}, {266, 80}, FramedSprite());
    scaled->SetType(ImageType::Sliced);
    scaled->GetNode()->SetLocalScale(0.75f);
    Frame();

    PixelImage image;
    ASSERT_TRUE(renderer->ReadPixels(image));
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, black{0, 0, 0, 255};
    struct Probe {
        int x, y;
        Rgba want;
    };
    for (Probe p : std::vector<Probe>{{101, 41, red},
                                      {108, 48, red},  // top-left corner keeps 10 pixels
                                      {111, 45, green},
                                      {289, 45, green},  // top edge stretched between the corners
                                      {291, 45, red},
                                      {298, 98, red},  // right corners
                                      {150, 70, blue},
                                      {105, 70, green},  // middle, left edge
                                      {501, 71, red},
                                      {508, 78, red},  // the small one: only corners
                                      {160, 255, red},
                                      {200, 280, blue},  // simple: the corner squeezed to 67 pixels wide
                                      {105, 450, red},
                                      {195, 450, red},  // the bar ends at 200 with its right caps
                                      {150, 480, blue},
                                      {205, 480, black}}) {
        EXPECT_EQ(image.At(p.x, p.y), p.want) << "at " << p.x << ", " << p.y;
    }
    for (int y : {650, 680, 700, 855, 880, 905}) {
        for (int x = 301; x < 500; ++x) EXPECT_NE(image.At(x, y), black) << "seam at " << x << ", " << y;
    }
}

TEST_F(SceneRender, SlicedPartsTurnAndScaleWithTheirNode) {
    Screen::Instance().SetSize(720, 1280);
    NullRenderer renderer(720, 1280);
    SceneRenderer::Instance().SetRenderer(&renderer);
    Image* panel = Picture(root(), "Panel", {360, 640}, {200, 100}, FramedSprite());
    panel->SetType(ImageType::Sliced);
    panel->GetNode()->SetLocalScale(2);
    panel->GetNode()->SetLocalRotation(90);
    Frame();
    auto sprites = renderer.Sprites();
    ASSERT_EQ(sprites.size(), 9u);
    // Every part turns about the node's pivot: same point, same angle; sizes double with the scale.
    for (const auto& s : sprites) {
        EXPECT_NEAR(s.sprite.x, 360, 1e-3f);
        EXPECT_NEAR(s.sprite.y, 640, 1e-3f);
        EXPECT_NEAR(s.sprite.rotation, -90, 1e-3f);
    }
    const SpriteDraw& corner = sprites[0].sprite;  // bottom-left
    EXPECT_NEAR(corner.width, 20, 1e-3f);
    EXPECT_NEAR(corner.height, 20, 1e-3f);
    const SpriteDraw& middle = sprites[4].sprite;
    EXPECT_NEAR(middle.width, 360, 1e-3f);
    EXPECT_NEAR(middle.height, 160, 1e-3f);
    EXPECT_NEAR(middle.pivotX, 0.5f, 1e-3f);
}

TEST_F(SceneRender, SlicedPartsMeetOnHalfPixels) {
    // Three quarters of a pixel per unit: the box's edge and its border's end fall on half pixels.
    Screen::Instance().SetSize(540, 960);
    auto renderer = SdlRenderer::CreateSoftware(540, 960, KLONDIKE_ASSETS_DIR "/Fonts");
    ASSERT_NE(renderer, nullptr);
    SceneRenderer::Instance().SetRenderer(renderer.get());
    SceneRenderer::Instance().SetClearColor({0, 0, 0, 255});
    Picture(root(), "Box", {360, 640}, {540, 100}, FramedSprite(28))->SetType(ImageType::Sliced);
    Frame();
    PixelImage image;
    ASSERT_TRUE(renderer->ReadPixels(image));
    for (int x = 69; x < 471; ++x) EXPECT_NE(image.At(x, 480), (Rgba{0, 0, 0, 255})) << "seam at " << x;
}

}  // namespace scenetest
