// Redrawing only what changed: the regions a frame differs in, and a picture drawn by parts that
// equals the same frame drawn whole.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <random>

#include "engine/render/FramePresenter.h"
#include "engine/render/SdlRenderer.h"

namespace {

using engine::IntRect;
using engine::Rgba;

// Joined by the compiler from two adjacent literals, so KLONDIKE_ASSETS_DIR must be defined as a
// quoted string.
const char* kFonts = KLONDIKE_ASSETS_DIR "/Fonts";

// An 8 x 8 square of one colour. The tests draw it at other sizes, which a plain colour survives
// without any visible change.
engine::Sprite Picture(Rgba colour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, colour.r, colour.g, colour.b, colour.a));
    engine::Sprite sprite;
    sprite.image = engine::ImageFile::FromSurface(s, "square");
    sprite.name = "Test/square";
    return sprite;
}

// A picture of noise, so a pixel sampled a little apart shows (plain colours would hide it);
// `alpha` false makes it opaque.
engine::Sprite Noise(int w, int h, uint32_t seed, bool alpha) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // The engine's sequence is fixed by the C++ standard, so a seed gives the same noise on each
    // run and a failing frame can be repeated.
    std::mt19937 random(seed);
    auto* pixels = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Rows are stepped by pitch, not by w * 4, because SDL may pad a row. RGBA32 means the
            // bytes lie in memory as r, g, b, a on either byte order, so p[3] is alpha.
            uint8_t* p = pixels + y * s->pitch + x * 4;
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(random());
            p[3] = alpha ? static_cast<uint8_t>(random()) : 255;
        }
    }
    engine::Sprite sprite;
    sprite.image = engine::ImageFile::FromSurface(s, "noise");
    sprite.name = "Test/noise";
    return sprite;
}

// EXPECT and not ASSERT, since gtest's fatal checks return without a value and do not compile in a
// function that returns one. After a failed read the caller still gets an image, and the failure
// is already recorded.
engine::PixelImage Pixels(engine::SdlRenderer& r) {
    engine::PixelImage image;
    EXPECT_TRUE(r.ReadPixels(image));
    return image;
}

// x and y are the centre of the square: At(40, 50) covers 30 to 50 across and 40 to 60 down, which
// is how the expected rectangles below are worked out.
engine::SpriteDraw At(float x, float y, float size = 20) {
    engine::SpriteDraw d;
    d.x = x;
    d.y = y;
    d.width = size;
    d.height = size;
    return d;
}

// A small scene: a background, a clipped panel with a square, a text, and what `extra` adds.
struct Scene {
    // Shared by every scene: the same pictures, as a real scene's frames have.
    static inline const engine::Sprite back = Picture({30, 90, 40, 255});
    static inline const engine::Sprite red = Picture({255, 0, 0, 255});
    // Half see-through, so redrawing it twice over the same pixels, or without what lies under it,
    // changes the colour and shows in a comparison.
    static inline const engine::Sprite blue = Picture({0, 0, 255, 160});
    float squareX = 40;
    float textX = 10;
    bool spark = false;
    float sparkX = 150;
    int clipWidth = 100;
    Rgba clear{0, 0, 0, 255};

    // Takes the Renderer interface, so the very same calls can be recorded in a DrawList or drawn
    // directly by an SdlRenderer. The tests rest on comparing those two paths.
    void Draw(engine::Renderer& r) const {
        r.BeginFrame(clear);
        r.DrawSprite(back, At(100, 75, 200));
        if (spark) r.DrawSprite(blue, At(sparkX, 40, 10));
        r.PushClip({20, 20, clipWidth, 60});
        r.DrawSprite(red, At(squareX, 50));
        r.PopClip();
        // Covers 45 to 75 both ways, so it overlaps the red square at its first place (30 to 50
        // across, 40 to 60 down). A partial redraw there has to repeat both in the same order.
        r.DrawSprite(blue, At(60, 60, 30));
        engine::TextBlock text;
        text.runs = {{"Score 120", 14, {255, 255, 255, 255}}};
        text.boxWidth = 80;
        text.boxHeight = 20;
        engine::TextPlacement at;
        at.x = textX;
        at.y = 110;
        r.DrawText(text, at);
        r.EndFrame();
    }
};

// Records both scenes without drawing a pixel and compares the two lists of calls. Both lists have
// the same size, 200 x 150, which the expected regions rely on.
std::vector<IntRect> Changes(const Scene& before, const Scene& after) {
    engine::DrawList a(200, 150);
    engine::DrawList b(200, 150);
    before.Draw(a);
    after.Draw(b);
    return a.ChangedRegions(b);
}

// The rectangle has to lie wholly in one region; one that is covered only by two regions together
// counts as not covered.
bool Covers(const std::vector<IntRect>& regions, const IntRect& r) {
    for (const IntRect& g : regions)
        if (g.Intersect(r) == r) return true;
    return false;
}

TEST(FramePresenter, RegionsCoverWhatChangedAndNothingElse) {
    const IntRect whole{0, 0, 200, 150};
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        std::vector<IntRect> covered;  // must lie in the regions
        bool wholeFrame;
    };
    // A move must cover both the old place, to uncover what was behind, and the new one. The
    // square going from x 40 to 70 gives the rectangles starting at 30 and at 60; the sparkle at
    // (150, 40), 10 wide, starts at (145, 35).
    const Case cases[] = {
        {"nothing", [](Scene&) {}, {}, false},
        {"a sprite moved in place",
         [](Scene& s) { s.squareX = 70; },
         {{30, 40, 20, 20}, {60, 40, 20, 20}},
         false},
        {"a text moved", [](Scene& s) { s.textX = 30; }, {{10, 110, 60, 15}, {30, 110, 60, 15}}, false},
        {"a call added", [](Scene& s) { s.spark = true; }, {{145, 35, 10, 10}}, false},
        {"a clip changed", [](Scene& s) { s.clipWidth = 50; }, {}, true},
        {"the clear colour changed",
         [](Scene& s) {
             s.clear = {9, 9, 9, 255};
         },
         {},
         true},
    };
    for (const Case& c : cases) {
        Scene before;
        Scene after;
        c.change(after);
        std::vector<IntRect> regions = Changes(before, after);
        if (c.wholeFrame) {
            // A new clip or clear colour is not traced to single places: exactly one region, the
            // whole frame, is expected.
            EXPECT_EQ(regions, std::vector<IntRect>{whole}) << c.what;
            continue;
        }
        // Of the cases that get this far only "nothing" has an empty list, so this asks for no
        // regions at all when the scenes are equal.
        if (c.covered.empty()) {
            EXPECT_TRUE(regions.empty()) << c.what;
        }
        for (const IntRect& r : c.covered) EXPECT_TRUE(Covers(regions, r)) << c.what;
        long long area = 0;
        // Overlapping regions count twice, so the sum is at least the area really covered. The
        // limit is 30000 / 4 = 7500 pixels, which keeps a needless whole-frame answer from
        // passing.
        for (const IntRect& r : regions) area += static_cast<long long>(r.w) * r.h;
        EXPECT_LT(area, 200 * 150 / 4) << c.what << ": more than what changed";
    }
    // A call removed is the same as one added, seen from the other side.
    Scene with;
    with.spark = true;
    EXPECT_TRUE(Covers(Changes(with, Scene{}), {145, 35, 10, 10}));
}

// An idle table as the window shows it: a background scaled to more than the output, a see-through
// card and a few sparkles that drift by fractions of a pixel, grow and fade.
struct IdleTable {
    static inline const engine::Sprite background = Noise(61, 47, 1, false);
    static inline const engine::Sprite card = Noise(23, 31, 2, true);
    static inline const engine::Sprite spark = Noise(9, 9, 3, true);
    int frame = 0;
    float backgroundWidth = 211;  // wider than the output: SDL scales such a copy whole

    void Draw(engine::Renderer& r) const {
        r.BeginFrame({0, 0, 0, 255});
        r.DrawSprite(background, At(100, 75, backgroundWidth));
        // Position and size are fractions on purpose: the edges fall between pixels, where drawing
        // a part could round differently from drawing the whole.
        engine::SpriteDraw c = At(60.5f, 70.25f, 37.3f);
        c.height = 51.7f;
        r.DrawSprite(card, c);
        for (int i = 0; i < 4; ++i) {
            engine::SpriteDraw d =
                At(30 + 35.0f * i + 0.1f * frame, 40 + 20.0f * i - 0.15f * frame, 7.5f + 0.07f * frame + i);
            // Fades by 3 each fourth frame through integer division. The lowest value, at frame 39
            // for the last sparkle, is 250 - 60 - 27 = 163, so the cast to uint8_t never wraps.
            d.tint = {255, 240, 200, static_cast<uint8_t>(250 - 20 * i - frame / 4 * 3)};
            r.DrawSprite(spark, d);
        }
        r.EndFrame();
    }
};

TEST(FramePresenter, AnIdleTableDrawnByPartsLooksAsEachFrameDrawnWhole) {
    // As wide as the output, wider, and narrower by a fraction. At 173.4 the background spans
    // about 13.3 to 186.7, so the clear colour shows at both sides and has to be restored as well.
    for (float backgroundWidth : {200.0f, 211.0f, 173.4f}) {
        auto parts = engine::SdlRenderer::CreateSoftware(200, 150, kFonts);
        ASSERT_TRUE(parts);
        engine::FramePresenter presenter;
        IdleTable table;
        table.backgroundWidth = backgroundWidth;
        int unchanged = 0;
        for (table.frame = 0; table.frame < 40; ++table.frame) {
            // One frame's order: take the list from Next, give it size and measure, record the
            // scene, then Present. The presenter compares the new list with earlier ones, so it
            // has to live as long as the renderer's kept picture is in use.
            engine::DrawList& list = presenter.Next();
            list.SetSize(200, 150);
            list.SetMeasure(parts.get());
            table.Draw(list);
            // False means that nothing was drawn. The pixels are still compared below, so a frame
            // that was skipped must also look right.
            if (!presenter.Present(*parts, false)) {
                ++unchanged;
            } else if (table.frame > 0) {
                EXPECT_LT(presenter.LastDrawnPixels(), 200 * 150 / 3)
                    << "frame " << table.frame << " redrew more than the sparkles";
            }
            // The look of the frame: drawn whole by a renderer that never drew before.
            auto whole = engine::SdlRenderer::CreateSoftware(200, 150, kFonts);
            ASSERT_TRUE(whole);
            table.Draw(*whole);
            ASSERT_EQ(Pixels(*parts).rgba, Pixels(*whole).rgba)
                << "frame " << table.frame << ", background " << backgroundWidth << " wide";
        }
        // The sparkles move less than a pixel a frame: some frames land on the same pixels.
        EXPECT_GT(unchanged, 0) << "background " << backgroundWidth;
    }
}

TEST(FramePresenter, AnInvalidatedPictureIsDrawnWholeAgain) {
    auto out = engine::SdlRenderer::CreateSoftware(200, 150, kFonts);
    ASSERT_TRUE(out);
    engine::FramePresenter presenter;
    IdleTable table;
    // Records the same unmoving table each time, so whatever is drawn after the first call comes
    // from the presenter's state and not from the scene.
    auto present = [&] {
        engine::DrawList& list = presenter.Next();
        list.SetSize(200, 150);
        list.SetMeasure(out.get());
        table.Draw(list);
        return presenter.Present(*out, false);
    };
    ASSERT_TRUE(present());
    const engine::PixelImage want = Pixels(*out);
    // The window system throws the shown pixels away (here: paints over them).
    out->BeginKeptFrame();
    out->ClearRect({0, 0, 200, 150}, {255, 0, 255, 255});
    out->EndFrame();
    // The presenter compares recorded calls and does not look at the output, so it can't notice
    // the painted-over pixels. That is why Invalidate has to be called from outside.
    EXPECT_FALSE(present()) << "nothing changed in the scene, so nothing is drawn";
    presenter.Invalidate();
    ASSERT_TRUE(present());
    // All 30000 pixels, even though the scene is the same as before.
    EXPECT_EQ(presenter.LastDrawnPixels(), 200 * 150);
    EXPECT_EQ(Pixels(*out).rgba, want.rgba);
}

TEST(FramePresenter, ASmallChangeMayWaitAFrameAndThenShowsAllThatChanged) {
    struct Case {
        const char* what;
        std::function<void(Scene&, int step)> change;
        bool mayWait;
        bool waits;
    };
    // Steps are set from the start position and do not add up: the sparkle stands at 147, 144, 141
    // and 138. Its change is small enough to wait; the larger square's is not, even when waiting
    // is allowed. Without mayWait the same drift shows at once.
    const Case cases[] = {
        {"a sparkle drifts", [](Scene& s, int step) { s.sparkX = 150.0f - 3 * step; }, true, true},
        {"a sparkle drifts right after input", [](Scene& s, int step) { s.sparkX = 150.0f - 3 * step; },
         false, false},
        {"a square moves", [](Scene& s, int step) { s.squareX = 40.0f + 30 * step; }, true, false},
    };
    for (const Case& c : cases) {
        auto out = engine::SdlRenderer::CreateSoftware(200, 150, kFonts);
        ASSERT_TRUE(out);
        engine::FramePresenter presenter;
        Scene scene;
        scene.spark = true;
        auto present = [&] {
            engine::DrawList& list = presenter.Next();
            list.SetSize(200, 150);
            list.SetMeasure(out.get());
            scene.Draw(list);
            return presenter.Present(*out, false, c.mayWait);
        };
        // The first frame shows although waiting is allowed, as there is no older picture to leave
        // standing.
        ASSERT_TRUE(present()) << c.what << ": the first frame";
        for (int step = 1; step <= 4; ++step) {
            c.change(scene, step);
            const bool shown = present();
            // Every kSmallChangeEvery-th small change shows: steps 2 and 4.
            EXPECT_EQ(shown, !c.waits || step % engine::FramePresenter::kSmallChangeEvery == 0)
                << c.what << ", step " << step;
            // A frame held back is not compared, for the output still shows an older one. The next
            // shown frame must make up for it: at step 2 the output still has the sparkle at 150,
            // not at 147, so the place around 150 must be cleaned while 144 is drawn.
            if (!shown) continue;
            auto whole = engine::SdlRenderer::CreateSoftware(200, 150, kFonts);
            ASSERT_TRUE(whole);
            scene.Draw(*whole);
            EXPECT_EQ(Pixels(*out).rgba, Pixels(*whole).rgba) << c.what << ", step " << step;
        }
    }
}

TEST(FramePresenter, FrameDrawnByPartsEqualsTheFrameDrawnWhole) {
    auto parts = engine::SdlRenderer::CreateSoftware(200, 150, kFonts);
    auto whole = engine::SdlRenderer::CreateSoftware(200, 150, kFonts);
    // The second renderer draws every step in full and serves as the reference for the first,
    // which is only ever touched through the presenter.
    ASSERT_TRUE(parts && whole);
    engine::FramePresenter presenter;
    auto present = [&](const Scene& s) {
        engine::DrawList& list = presenter.Next();
        list.SetSize(200, 150);
        list.SetMeasure(parts.get());
        s.Draw(list);
        return presenter.Present(*parts, false);
    };
    Scene scene;
    EXPECT_TRUE(present(scene));
    EXPECT_FALSE(present(scene)) << "an unchanged frame is drawn again";

    // Each step changes a little; the kept picture must stay the whole frame's.
    const std::function<void(Scene&)> steps[] = {
        [](Scene& s) { s.squareX = 75; }, [](Scene& s) { s.spark = true; },  [](Scene& s) { s.sparkX = 120; },
        [](Scene& s) { s.textX = 40; },   [](Scene& s) { s.spark = false; },
    };
    // The changes pile up in one scene: the square stays at 75 while the sparkle comes, moves to
    // 120 and goes. A mistake left in the kept picture by one step would therefore still show in
    // the later ones.
    int step = 0;
    for (const auto& change : steps) {
        ++step;
        change(scene);
        ASSERT_TRUE(present(scene)) << "step " << step;
        // Without this limit a presenter that redrew the whole frame each time would pass the
        // comparison as well.
        EXPECT_LT(presenter.LastDrawnPixels(), 200 * 150) << "step " << step << " redrew everything";
        scene.Draw(*whole);
        engine::PixelImage got;
        engine::PixelImage want;
        ASSERT_TRUE(parts->ReadPixels(got));
        ASSERT_TRUE(whole->ReadPixels(want));
        EXPECT_EQ(got.rgba, want.rgba) << "step " << step;
    }
}

}  // namespace
