#pragma once
// A renderer that draws nothing and records every call of the current frame, in order, so tests
// can check what the scene drew, where, and in which order. BeginFrame clears the record.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct DrawCall {
    enum class Kind { Sprite, Text, PushClip, PopClip };
    Kind kind = Kind::Sprite;
    std::string spriteName;       // Sprite: the sprite's name ("" for a plain quad)
    SpriteDraw sprite;            // Sprite: the placement
    TextBlock text;               // Text
    TextPlacement textAt;         // Text
    std::optional<IntRect> clip;  // the clip in force after this call (and during a draw)
};

class NullRenderer : public Renderer {
  public:
    explicit NullRenderer(int width = 720, int height = 1280) : mWidth(width), mHeight(height) {}

    int Width() const override { return mWidth; }
    int Height() const override { return mHeight; }
    void SetSize(int width, int height) {
        mWidth = width;
        mHeight = height;
    }

    void BeginFrame(Rgba clear) override;
    void DrawSprite(const Sprite& sprite, const SpriteDraw& draw) override;
    void DrawText(const TextBlock& text, const TextPlacement& at) override;
    void EndFrame() override { ++mFramesEnded; }

    const std::vector<DrawCall>& Calls() const { return mCalls; }
    // Only the sprite draws / text draws of the frame, in order.
    std::vector<DrawCall> Sprites() const;
    std::vector<DrawCall> Texts() const;
    Rgba ClearColour() const { return mClear; }
    int FramesBegun() const { return mFramesBegun; }
    int FramesEnded() const { return mFramesEnded; }

  protected:
    void ApplyClip(const std::optional<IntRect>& clip, bool pushed) override;

  private:
    int mWidth;
    int mHeight;
    Rgba mClear;
    std::vector<DrawCall> mCalls;
    int mFramesBegun = 0;
    int mFramesEnded = 0;
};

}  // namespace engine
