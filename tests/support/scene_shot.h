#pragma once
// Draws the whole scene with the software renderer and writes build/screenshots/<name>.png, the
// pictures that headless runs leave for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/SdlRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/ui/SceneRenderer.h"

namespace testsupport {

inline void ShootScene(int width, int height, const std::string& name, engine::Rgba clear = {0, 0, 0, 255}) {
    auto renderer = engine::SdlRenderer::CreateSoftware(width, height, KLONDIKE_ASSETS_DIR "/Fonts");
    ASSERT_TRUE(renderer);
    renderer->BeginFrame(clear);
    engine::SceneRenderer::Draw(*renderer, *engine::Scene::Instance().Root());
    renderer->EndFrame();
    engine::PixelImage image;
    ASSERT_TRUE(renderer->ReadPixels(image));
    const std::filesystem::path dir = std::filesystem::path(KLONDIKE_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(image.SavePng((dir / (name + ".png")).string()));
}

}  // namespace testsupport
