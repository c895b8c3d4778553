#pragma once
// The whole app booted to a dealt game (real controller, game screen and table), with taps through
// the input path.
#include "app/UIControl.h"
#include "app/app_fixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/Board.h"
#include "game/UICard.h"
#include "game/UIGame.h"
#include "platform/MemoryPreferenceStore.h"

namespace screenstest {

class SettingsTest : public apptest::AppTest {
  protected:
    // Long enough for any pop-up's opening or closing animation and the 0.1 s before it finishes.
    static constexpr int kSettle = 45;

    app::UIControl* Boot() {
        engine::Node* main = app::CreateMainScene(root());
        control = main ? main->GetComponent<app::UIControl>() : nullptr;
        EXPECT_NE(control, nullptr);
        EXPECT_TRUE(FramesUntil([&] { return game() && game()->isPlayingGame && !board().IsBusy(); }, 900));
        return control;
    }
    game::UIGame* game() { return control && control->uiGame ? control->uiGame.Get() : nullptr; }
    game::Board& board() { return *game()->mBoard; }

    void Tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        engine::Vec2 at = node->WorldRect().Center();
        engine::Input::Instance().InjectPointerDown(at, engine::PointerSpace::Canvas);
        Frame();
        engine::Input::Instance().InjectPointerUp(at, engine::PointerSpace::Canvas);
        Frame();
    }
    void Tap(engine::Component* component) { Tap(component ? component->GetNode() : nullptr); }
    void Settle() { Frames(kSettle); }
    // Saves made durable so far: every record saves with one flush.
    int Flushes() { return static_cast<platform::MemoryPreferenceStore&>(device().Store()).FlushCount(); }

    app::UIControl* control = nullptr;
};

}  // namespace screenstest
