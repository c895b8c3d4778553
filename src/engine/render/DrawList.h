#pragma once
// A frame's drawing kept as plain values, so that two frames can be compared. The desktop shell
// draws every frame into one and hands it to the window only where it differs from the frame the
// window shows: an untouched table costs a walk of the scene and no pixels.
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct RecordedCall {
    enum class Kind { Sprite, Text, PushClip, PopClip };
    Kind kind = Kind::Sprite;
    Sprite sprite;
    SpriteDraw draw;
    TextBlock text;
    TextPlacement at;
    IntRect rect;  // PushClip: the rect pushed; Sprite, Text: the pixels the call may touch
    // Sprite: where the output renderer puts it on whole pixels, when it does (then a drift within
    // a pixel draws the same).
    std::optional<PixelPlacement> placed;

    bool SameAs(const RecordedCall& o) const;
};

class DrawList : public Renderer {
  public:
    // `measure` is the renderer the frames go to: it lays texts out for their bounds and places
    // sprites on pixels. Without one a text's bounds are its box and sprites compare exactly.
    explicit DrawList(int width = 720, int height = 1280, Renderer* measure = nullptr)
        : mWidth(width), mHeight(height), mMeasure(measure) {}

    int Width() const override { return mWidth; }
    int Height() const override { return mHeight; }
    void SetSize(int width, int height) {
        mWidth = width;
        mHeight = height;
    }
    void SetMeasure(Renderer* measure) { mMeasure = measure; }

    void BeginFrame(Rgba clear) override;
    void DrawSprite(const Sprite& sprite, const SpriteDraw& draw) override;
    void DrawText(const TextBlock& text, const TextPlacement& at) override;
    void EndFrame() override {}

    Rgba ClearColour() const { return mClear; }
    const std::vector<RecordedCall>& Calls() const { return mCalls; }

    // Where the picture of `next` may differ from this one's, as a few rects of output pixels:
    // none when both draw the same, the whole output when they cannot be told apart cheaply.
    std::vector<IntRect> ChangedRegions(const DrawList& next) const;
    // Draws the calls into a frame the target has begun, clipped to `region`; calls wholly outside
    // it are skipped.
    void Replay(Renderer& target, const IntRect& region) const;

  protected:
    void ApplyClip(const std::optional<IntRect>& clip, bool pushed) override;

  private:
    int mWidth;
    int mHeight;
    Renderer* mMeasure;
    Rgba mClear{0, 0, 0, 255};
    std::vector<RecordedCall> mCalls;
};

// The pixels a sprite draw may touch: its turned quad's bounding box, a pixel wider on each side
// for filtering.
IntRect SpriteBounds(const SpriteDraw& draw);

}  // namespace engine
