#pragma once
// One whole frame of the scene, waited for: reading a pixel back makes a GL driver finish the
// frame, so its time lands in the frame that drew it.
#include <SDL.h>

#include "engine/render/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/SceneRenderer.h"

inline void DrawSceneAndWait(engine::SdlRenderer& r) {
    r.BeginFrame({0, 0, 0, 255});
    engine::SceneRenderer::Draw(r, *engine::Scene::Instance().Root());
    r.EndFrame();
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r.Native(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}
