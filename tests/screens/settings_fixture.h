#pragma once
// The settings screens over the booted app: the table, taps on widgets, and the saves made.
#include "engine/ui/Button.h"
#include "game/Board.h"
#include "game/UICard.h"
#include "platform/MemoryPreferenceStore.h"
#include "screens_fixture.h"

namespace screenstest {

class SettingsTest : public ScreensTest {
  protected:
    // Long enough for any pop-up's opening or closing animation and the 0.1 s before it finishes.
    static constexpr int kSettle = 45;

    game::UIGame* game() { return ui(); }
    game::Board& board() { return *ui()->mBoard; }
    // At the middle of the widget's rect (list rows hang from their top edge).
    void Tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Vec2 at = node->WorldRect().Center();
        engine::Input::Instance().InjectPointerDown(at, engine::PointerSpace::Canvas);
        Frame();
        engine::Input::Instance().InjectPointerUp(at, engine::PointerSpace::Canvas);
        Frame();
    }
    void Tap(engine::Component* component) { Tap(component ? component->GetNode() : nullptr); }
    void Settle() { Frames(kSettle); }
    // Saves made durable so far: every record saves with one flush.
    int Flushes() { return static_cast<platform::MemoryPreferenceStore&>(device().Store()).FlushCount(); }
};

}  // namespace screenstest
