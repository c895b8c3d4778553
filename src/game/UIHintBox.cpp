/*
 * Instantiates the hint's highlight from its template and stretches it to the height asked for.
 * Create reads mLight straight after Instantiate, so Awake must have bound the widgets by then;
 * the light is required, while the frame may be missing.
 */
#include "game/UIHintBox.h"

#include "engine/ui/Templates.h"

namespace game {

UIHintBox* UIHintBox::Create(engine::Node* parent, float height) {
    UIHintBox* box = engine::Templates::Instance().Instantiate<UIHintBox>(TEMPLATE, parent);
    if (!box) return nullptr;
    engine::Node* node = box->GetNode();
    node->SetAnchoredPosition({0, 130});
    node->SetLocalScale(1);
    const engine::Vec2 size = box->mLight->SizeDelta();
    if (engine::Node* frame = box->mFrame) {
        // The frame keeps the template's margin to the light, so a run's frame covers the run.
        const float scale = frame->LocalScale().y;
        // The frame's size is in its own scaled units, so the growth is divided by its scale: a
        // light going from 200 to 300 under a frame scaled 0.5 adds 200.
        const engine::Vec2 frameSize = frame->SizeDelta();
        if (scale > 0) frame->SetSizeDelta({frameSize.x, frameSize.y + (height - size.y) / scale});
    }
    box->mLight->SetSizeDelta({size.x, height});
    return box;
}

void UIHintBox::Awake() {
    mLight = GetWidget<engine::Node>("Light");
    mFrame = GetNode()->Find("Frame");
}

void UIHintBox::Delete(double delay, engine::Callback<> cb) {
    GetNode()->DestroyAfter(delay, cb);
}

}  // namespace game
