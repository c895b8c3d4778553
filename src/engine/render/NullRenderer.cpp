/*
 * Turns each draw and clip change into a DrawCall appended to one list, which lasts until the next
 * BeginFrame. Draws store the clip in force, so a test can check one call without replaying the
 * pushes before it.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

void NullRenderer::BeginFrame(Rgba clear) {
    // Empties the clip stack without calling ApplyClip, so clips left open by the last frame add
    // no PopClip entries.
    ResetClips();
    mCalls.clear();
    mClear = clear;
    ++mFramesBegun;
}

void NullRenderer::DrawSprite(const Sprite& sprite, const SpriteDraw& draw) {
    DrawCall call;
    call.kind = DrawCall::Kind::Sprite;
    call.spriteName = sprite.name;
    call.sprite = draw;
    call.clip = CurrentClip();
    mCalls.push_back(std::move(call));
}

void NullRenderer::DrawText(const TextBlock& text, const TextPlacement& at) {
    DrawCall call;
    call.kind = DrawCall::Kind::Text;
    call.text = text;
    call.textAt = at;
    call.clip = CurrentClip();
    mCalls.push_back(std::move(call));
}

void NullRenderer::ApplyClip(const std::optional<IntRect>& clip, bool pushed) {
    DrawCall call;
    call.kind = pushed ? DrawCall::Kind::PushClip : DrawCall::Kind::PopClip;
    call.clip = clip;
    mCalls.push_back(std::move(call));
}

// Returns copies, which stay valid after the next BeginFrame.
std::vector<DrawCall> NullRenderer::Sprites() const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : mCalls)
        if (c.kind == DrawCall::Kind::Sprite) out.push_back(c);
    return out;
}

std::vector<DrawCall> NullRenderer::Texts() const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : mCalls)
        if (c.kind == DrawCall::Kind::Text) out.push_back(c);
    return out;
}

}  // namespace engine
