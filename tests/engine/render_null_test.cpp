/*
 * Checks that the recording renderer keeps a frame's calls in order, each with the clip in force,
 * and that BeginFrame starts afresh. Clips form a stack in which each push is cut to the one
 * outside it.
 */
#include "engine/render/NullRenderer.h"

#include <gtest/gtest.h>

namespace {

using engine::DrawCall;

engine::SpriteDraw At(float x, float y, float w = 0, float h = 0) {
    engine::SpriteDraw d;
    d.x = x;
    d.y = y;
    d.width = w;
    d.height = h;
    return d;
}
using engine::IntRect;

TEST(NullRenderer, RecordsTheFrameInOrderWithClipsNested) {
    engine::NullRenderer r(100, 200);
    r.BeginFrame({1, 2, 3, 255});
    engine::Sprite back;
    back.name = "Bg/0";
    r.DrawSprite(back, At(50, 100, 100, 200));
    r.PushClip({10, 10, 50, 50});
    r.PushClip({30, 0, 50, 30});  // intersects with the outer clip
    engine::TextBlock text;
    text.runs = {{"Score ", 20, {}}, {"120", 24, {255, 0, 0, 255}}};
    engine::TextPlacement at;
    at.x = 5;
    r.DrawText(text, at);
    r.PopClip();
    r.DrawSprite({}, At(1, 2));
    r.PopClip();
    r.PopClip();  // unmatched: ignored
    r.EndFrame();

    const auto& calls = r.Calls();
    // Two sprites, two pushes, one text and two pops; the unmatched pop is not recorded.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].spriteName, "Bg/0");
    EXPECT_FALSE(calls[0].clip);
    EXPECT_EQ(calls[2].kind, DrawCall::Kind::PushClip);
    // The outer clip spans 10..60 both ways, the inner x 30..80 and y 0..30. They share x 30..60
    // and y 10..30.
    EXPECT_EQ(*calls[2].clip, (IntRect{30, 10, 30, 20}));
    EXPECT_EQ(calls[3].kind, DrawCall::Kind::Text);
    EXPECT_EQ(calls[3].text.PlainText(), "Score 120");
    EXPECT_EQ(*calls[3].clip, (IntRect{30, 10, 30, 20}));
    EXPECT_EQ(*calls[5].clip, (IntRect{10, 10, 50, 50}));
    EXPECT_FALSE(r.CurrentClip());
    EXPECT_EQ(r.Sprites().size(), 2u);
    EXPECT_EQ(r.ClearColour(), (engine::Rgba{1, 2, 3, 255}));

    // The calls are cleared but the frame counters run on.
    r.BeginFrame({});
    EXPECT_TRUE(r.Calls().empty());
    EXPECT_EQ(r.FramesBegun(), 2);
    EXPECT_EQ(r.FramesEnded(), 1);
}

// A clip left over from an unfinished frame would otherwise cut the next frame's draws.
TEST(NullRenderer, BeginFrameDropsClipsLeftOpen) {
    engine::NullRenderer r;
    r.BeginFrame({});
    r.PushClip({0, 0, 5, 5});
    r.BeginFrame({});
    EXPECT_FALSE(r.CurrentClip());
}

}  // namespace
