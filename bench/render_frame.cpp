// One busy table frame at 720 x 1280: a background, 60 card sprites, 20 texts (one changes every
// frame, as a clock does) and 4 particle emitters of 25 rotating, fading sprites each.
//   GLES2:    SDL's offscreen video driver with the opengles2 renderer (no display needed)
//   Software: SDL's software renderer on an off-screen surface
// Each frame ends with a one-pixel read-back so queued GPU work is finished inside the timing.
// Run: build/bench_render_frame --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/render/SdlRenderer.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
const char* kFonts = KLONDIKE_ASSETS_DIR "/Fonts";

engine::Sprite MakeSprite(int w, int h, engine::Rgba fill, engine::Rgba border, const std::string& name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, border.r, border.g, border.b, border.a));
    SDL_Rect inner{4, 4, w - 8, h - 8};
    SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, fill.r, fill.g, fill.b, fill.a));
    engine::Sprite sprite;
    sprite.image = engine::ImageFile::FromSurface(s, name);
    sprite.name = name;
    return sprite;
}

// The generated art when it is there, plain pictures of the same sizes otherwise.
struct Art {
    engine::Sprite background;
    std::vector<engine::Sprite> cards;
    engine::Sprite particle;

    Art() {
        engine::Assets& assets = engine::Assets::Instance();
        assets.SetRoot(KLONDIKE_ASSETS_DIR);
        namespace fs = std::filesystem;
        bool haveArt = fs::is_directory(fs::path(KLONDIKE_ASSETS_DIR) / "Images" / "CardFace0");
        if (haveArt) {
            background = assets.SpriteAt("Bg", 0);
            for (const auto& s : assets.Folder("CardFace0")) cards.push_back(s);
        }
        if (!background)
            background = MakeSprite(kWidth, kHeight, {20, 90, 50, 255}, {10, 60, 30, 255}, "Bg/0");
        if (cards.empty()) {
            for (int i = 0; i < 52; ++i)
                cards.push_back(
                    MakeSprite(150, 210, {250, 250, 245, 255}, {40, 40, 40, 255}, std::to_string(i)));
        }
        particle = MakeSprite(24, 24, {255, 230, 120, 255}, {255, 200, 60, 128}, "UI/particle");
    }
};

void DrawFrame(engine::SdlRenderer& r, const Art& art, int frame) {
    r.BeginFrame({0, 0, 0, 255});
    engine::SpriteDraw bg;
    bg.x = kWidth / 2.0f;
    bg.y = kHeight / 2.0f;
    bg.width = kWidth;
    bg.height = kHeight;
    r.DrawSprite(art.background, bg);

    // 7 tableau columns of up to 7 cards, plus stock, waste and foundations: 60 cards.
    for (int i = 0; i < 60; ++i) {
        engine::SpriteDraw d;
        int column = i % 7;
        int row = i / 7;
        d.x = 55 + column * 102.0f;
        d.y = 330 + row * 48.0f;
        d.width = 96;
        d.height = 134;
        if (i >= 49) {  // the top row
            d.x = 55 + (i - 49) % 7 * 102.0f;
            d.y = 160;
        }
        r.DrawSprite(art.cards[i % art.cards.size()], d);
    }

    for (int i = 0; i < 20; ++i) {
        engine::TextBlock text;
        std::string label = i == 0 ? "Time " + std::to_string(frame / 60) + ":" + std::to_string(frame % 60)
                                   : "Score " + std::to_string(i * 130) + " ♠♥";
        if (i % 5 == 4) label = "每日挑战 " + std::to_string(i);
        text.runs = {{label, 28.0f + i % 3 * 6, {255, 255, 255, 255}}};
        text.boxWidth = 320;
        text.boxHeight = 50;
        text.hAlign = engine::HAlign::Center;
        engine::TextPlacement at;
        at.x = (i % 2) * 360.0f + 20;
        at.y = 20 + (i / 2) * 40.0f + (i >= 10 ? 700 : 0);
        r.DrawText(text, at);
    }

    for (int e = 0; e < 4; ++e) {
        for (int p = 0; p < 25; ++p) {
            float t = std::fmod((frame + p * 7) / 60.0f, 1.0f);
            float angle = p * 0.25f + e;
            engine::SpriteDraw d;
            d.x = 100 + e * 170 + std::cos(angle) * 120 * t;
            d.y = 250 + std::sin(angle) * 120 * t;
            d.width = d.height = 24 * (1 - t * 0.5f);
            d.rotation = 360 * t + p * 10;
            d.tint = {255, 255, 255, static_cast<uint8_t>(255 * (1 - t))};
            r.DrawSprite(art.particle, d);
        }
    }
    r.EndFrame();
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r.Native(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

void RunFrames(benchmark::State& state, engine::SdlRenderer& renderer) {
    engine::RunContext run;
    Art art;
    int frame = 0;
    for (int i = 0; i < 5; ++i) DrawFrame(renderer, art, frame++);  // upload textures first
    for (auto _ : state) DrawFrame(renderer, art, frame++);
    state.SetLabel(renderer.DriverName());
}

void BM_FrameGles2(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "opengles2", 1);
    engine::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    options.resizable = false;
    auto renderer = engine::SdlRenderer::CreateWindowed(options, kFonts);
    if (!renderer || renderer->DriverName() != "opengles2") {
        state.SkipWithError("no GLES2 renderer on the offscreen driver");
        return;
    }
    RunFrames(state, *renderer);
}

void BM_FrameSoftware(benchmark::State& state) {
    auto renderer = engine::SdlRenderer::CreateSoftware(kWidth, kHeight, kFonts);
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    RunFrames(state, *renderer);
}

BENCHMARK(BM_FrameGles2)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FrameSoftware)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
