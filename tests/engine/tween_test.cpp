#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Tweens.h"

namespace {

using engine::Ease;
using engine::Loop;
using engine::Owner;
using engine::Vec3;
namespace Tweens = engine::Tweens;

// A stand-in for a scene node: an owner with a position that counts its writes.
struct Target : Owner {
    Vec3 pos;
    int writes = 0;
    engine::Getter<Vec3> Get() {
        return [this] { return pos; };
    }
    engine::Setter<Vec3> Set() {
        return [this](const Vec3& v) {
            pos = v;
            ++writes;
        };
    }
};

class TweenTest : public ::testing::Test {
  protected:
    engine::RunContext run;
    Loop& loop = Loop::Current();
    std::vector<std::string> events;
    auto Log(std::string name) {
        return [this, name] { events.push_back(name); };
    }
};

TEST_F(TweenTest, MoveEndsExactlyOnTargetOnTheFrameItsTimeIsReached) {
    Target t;
    t.pos = {10, 20, 0};
    auto tw = Tweens::To<Vec3>(t, t.Get(), t.Set(), Vec3{110, -80, 5}, 0.1);
    tw->SetEase(Ease::Linear).OnComplete(Log("complete"));
    loop.RunFrames(3);
    EXPECT_NEAR(t.pos.x, 10 + 100 * 0.50001f, 0.01);
    loop.RunFrames(2);
    EXPECT_TRUE(events.empty());
    loop.RunFrames(1);
    EXPECT_EQ(t.pos, (Vec3{110, -80, 5}));
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    EXPECT_FALSE(tw->IsActive());  // auto-killed
}

TEST_F(TweenTest, TweenOfADeadOwnerEndsWithoutTouchingIt) {
    auto t = std::make_unique<Target>();
    auto tw = Tweens::To<Vec3>(*t, t->Get(), t->Set(), Vec3{1, 1, 1}, 1.0);
    tw->OnComplete(Log("complete"));
    loop.RunFrames(2);
    t.reset();
    loop.RunFrames(120);  // ASan reports any write through the dead target
    EXPECT_FALSE(tw->IsActive());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(loop.Tweens().Count(), 0);
}

}  // namespace
