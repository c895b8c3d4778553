#pragma once
// A fresh run context with a 720 x 1280 screen (one pixel per canvas unit) and a way to step frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Singleton.h"
#include "engine/input/Input.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "support/error_log.h"

namespace scenetest {

class SceneTest : public ::testing::Test {
  protected:
    SceneTest() {
        engine::Screen::Instance().SetSize(720, 1280);
        scene();
        input();
        testsupport::CaptureErrors(errors);
    }
    ~SceneTest() override { engine::Log::SetSink(nullptr); }

    engine::Scene& scene() { return engine::Scene::Instance(); }
    engine::Node* root() { return scene().Root(); }
    engine::Input& input() { return engine::Input::Instance(); }

    // One frame of the real loop; 0.02 s by default, so every frame has one fixed tick.
    void Frame(double dt = 0.02) { engine::Loop::Instance().Step(dt); }

    // A node with a rect of the given size centred at a canvas point (world position).
    engine::Node* Box(engine::Node* parent, const std::string& name, engine::Vec2 center, engine::Vec2 size) {
        engine::Node* n = parent->AddChild(name);
        n->SetPosition({center.x, center.y, 0});
        n->SetSizeDelta(size);
        return n;
    }

    engine::RunContext run;
    std::vector<std::string> errors;
};

}  // namespace scenetest
