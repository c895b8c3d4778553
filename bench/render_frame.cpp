// One busy table frame at 720 x 1280, built as the game builds it: a scene of a background, 60 card
// images, 20 texts (one changes every frame, as the clock does) and 4 particle emitters of ~25
// sparks each; each iteration steps the loop one 1/60 s frame and draws the tree through the
// scene's draw pass.
//   GLES2:    SDL's offscreen video driver with the opengles2 renderer (no display needed)
//   Software: SDL's software renderer on an off-screen surface
// Each frame ends with a one-pixel read-back so queued GPU work is finished inside the timing.
// Run: build/bench/bench_render_frame --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Loop.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/Text.h"
#include "scene_draw.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
const char* kFonts = KLONDIKE_ASSETS_DIR "/Fonts";

engine::Sprite PlainSprite(int w, int h, const std::string& name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 240, 240, 230, 255));
    engine::Sprite sprite;
    sprite.image = engine::ImageFile::FromSurface(s, name);
    sprite.name = name;
    return sprite;
}

// The generated art when it is there, plain pictures of the same sizes otherwise.
engine::Sprite Art(const std::string& folder, int index, int w, int h) {
    engine::Assets& assets = engine::Assets::Instance();
    if (!assets.Folder(folder).empty()) return assets.SpriteAt(folder, index % assets.Folder(folder).size());
    return PlainSprite(w, h, folder + "/" + std::to_string(index));
}

engine::Node* Box(engine::Node* parent, const std::string& name, float x, float y, float w, float h) {
    engine::Node* n = parent->AddChild(name);
    n->SetAnchors({0, 0}, {0, 0});
    n->SetAnchoredPosition({x, y});
    n->SetSizeDelta({w, h});
    return n;
}

struct Table {
    engine::Text* clock = nullptr;

    Table() {
        engine::Assets::Instance().SetRoot(KLONDIKE_ASSETS_DIR);
        engine::Screen::Instance().SetSize(kWidth, kHeight);
        engine::Node* root = engine::Scene::Instance().Root();
        engine::Node* bg = root->AddChild("Bg");
        bg->Stretch();
        bg->AddComponent<engine::Image>()->SetSprite(Art("Bg", 0, kWidth, kHeight));
        // 7 tableau columns of 7 fanned cards, then stock, waste and foundations along the top.
        for (int i = 0; i < 60; ++i) {
            float x = 55 + (i % 7) * 102.0f;
            float y = i < 49 ? 950 - (i / 7) * 48.0f : 1120;
            if (i >= 49) x = 55 + (i - 49) % 7 * 102.0f;
            Box(root, "Card" + std::to_string(i), x, y, 96, 134)
                ->AddComponent<engine::Image>()
                ->SetSprite(Art("CardFace0", i, 144, 195));
        }
        for (int i = 0; i < 20; ++i) {
            engine::Node* n = Box(root, "Text" + std::to_string(i), (i % 2) * 360.0f + 180,
                                  1240 - (i / 2) * 40.0f - (i >= 10 ? 700 : 0), 320, 40);
            auto* text = n->AddComponent<engine::Text>();
            text->SetFontSize(26 + i % 3 * 6);
            text->SetAlignment(engine::TextAnchor::MiddleCenter);
            text->SetText(i % 5 == 4 ? "每日挑战 <color=#ffd25a>" + std::to_string(i) + "</color>"
                                     : "Score <size=34>" + std::to_string(i * 130) + "</size> ♠♥");
            if (i == 0) clock = text;
        }
        for (int e = 0; e < 4; ++e) {
            auto* emitter = Box(root, "Sparks" + std::to_string(e), 100 + e * 170.0f, 1000, 10, 10)
                                ->AddComponent<engine::ParticleEmitter>();
            emitter->SetSprite(Art("UI", 0, 32, 32));
            emitter->SetSeed(e + 1);
            emitter->SetRate(25);
            emitter->SetLifetime(1.0f);
            emitter->SetSpeed(80, 200);
            emitter->SetDirection(90, 180);
            emitter->SetSize(24, 6);
            emitter->SetLooping(true);
            emitter->SetMaxParticles(40);
            emitter->Play();
        }
        if (engine::Sprite spark = engine::Assets::Instance().SpriteNamed("UI/particle_spark")) {
            for (auto* emitter : root->GetComponentsInChildren<engine::ParticleEmitter>())
                emitter->SetSprite(spark);
        }
    }
};

void DrawFrame(engine::SdlRenderer& r, Table& table, int frame) {
    table.clock->SetText("Time " + std::to_string(frame / 3600) + ":" + std::to_string(frame / 60 % 60));
    engine::Loop::Instance().Step(1.0 / 60);
    DrawSceneAndWait(r);
}

void RunFrames(benchmark::State& state, engine::SdlRenderer& renderer) {
    engine::RunContext run;
    Table table;
    int frame = 0;
    for (int i = 0; i < 60; ++i) DrawFrame(renderer, table, frame++);  // textures uploaded, sparks flying
    for (auto _ : state) DrawFrame(renderer, table, frame++);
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

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
