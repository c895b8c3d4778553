/*
 * Runs tweens on a real loop, stepped by hand, and checks the values they write and the callbacks
 * they fire. Most tests give a Target's getter and setter to a tween and let the loop advance it;
 * Log appends a callback's name to events, so that order and number can be compared at the end.
 * RunFrames steps by 16,667 us a frame, so 0.1 s is reached on the sixth, while Step takes an
 * exact time. The returned handle may outlive both the tween's run and its target, and several
 * tests go on to use it then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    // Tells a tween that left the position alone from one that wrote the value it already had.
    int writes = 0;
    // Getter and setter hold a plain pointer to the target. Calling them after its death would
    // touch freed memory, so a tween must check its owner first.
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
    // Declared before loop, so the context already exists when Loop::Current() is called; members
    // are initialised in this order.
    engine::RunContext run;
    Loop& loop = Loop::Current();
    std::vector<std::string> events;
    // The name is captured by value because the callback runs after Log has returned.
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
    // Three frames are 50,001 us of 100,000, hence the factor 0.50001. Five are 83,335 us and not
    // yet enough; the sixth passes the end, where the value has to be the target exactly and not
    // beyond it.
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
    // The tween holds only the plain pointers inside its getter and setter, so it cannot keep the
    // target alive. It leaves the loop without counting as complete.
    t.reset();
    loop.RunFrames(120);  // ASan reports any write through the dead target
    EXPECT_FALSE(tw->IsActive());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(loop.Tweens().Count(), 0);
}

TEST_F(TweenTest, PausedTweenOfADeadOwnerIsDroppedToo) {
    auto t = std::make_unique<Target>();
    auto tw = Tweens::To<Vec3>(*t, t->Get(), t->Set(), Vec3{1, 1, 1}, 1.0);
    // Neither pausing nor switching auto-kill off may keep a tween whose owner is gone.
    tw->SetAutoKill(false).Pause();
    t.reset();
    loop.RunFrames(1);
    EXPECT_EQ(loop.Tweens().Count(), 0);
    // The handle is still valid though the tween has ended. These calls must do nothing, above all
    // not reach the setter.
    tw->PlayForward();
    tw->Rewind();
    tw->Complete();
    loop.RunFrames(1);
    EXPECT_FALSE(tw->IsActive());
}

TEST_F(TweenTest, DelayStartCallbackAndCapturedStartValue) {
    Target t;
    auto tw = Tweens::To<Vec3>(t, t.Get(), t.Set(), Vec3{100, 0, 0}, 0.1);
    tw->SetDelay(0.05).SetEase(Ease::Linear).OnStart(Log("start"));
    loop.RunFrames(2);   // 33,334 us: still in the delay
    // The start value is read when the delay is over, not when the tween is made. It runs from 50
    // to 100, and 1 us in it stands at 50.0005.
    t.pos = {50, 0, 0};  // moved by someone else before the tween starts
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(t.writes, 0);
    loop.RunFrames(1);  // 50,001 us: started, 1 us in
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    EXPECT_NEAR(t.pos.x, 50, 0.01);
    loop.RunFor(0.2);
    EXPECT_EQ(t.pos.x, 100);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
}

TEST_F(TweenTest, PreparedAnimationPlaysForwardsBackwardsRewindsAndRestarts) {
    Target t;
    auto tw = Tweens::To<Vec3>(t, t.Get(), t.Set(), Vec3{0, 100, 0}, 0.1);
    // Without this a finished tween would be dropped, and the calls below would have nothing to
    // play.
    tw->SetEase(Ease::Linear).SetAutoKill(false).OnComplete(Log("complete")).OnRewind(Log("rewind"));
    loop.RunFor(0.1);
    EXPECT_EQ(t.pos.y, 100);
    EXPECT_TRUE(tw->IsComplete());

    tw->PlayBackwards();
    loop.RunFrames(3);
    EXPECT_NEAR(t.pos.y, 50, 0.01);
    loop.RunFrames(3);
    EXPECT_EQ(t.pos.y, 0);
    EXPECT_FALSE(tw->IsPlaying());

    tw->PlayForward();
    loop.RunFrames(3);
    tw->Rewind();
    EXPECT_EQ(t.pos.y, 0);
    EXPECT_FALSE(tw->IsPlaying());
    loop.RunFrames(3);
    EXPECT_EQ(t.pos.y, 0);

    tw->Restart();
    loop.RunFor(0.1);
    EXPECT_EQ(t.pos.y, 100);
    // One "rewind" is logged, although the tween returns to its start both by playing backwards
    // and through Rewind().
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "rewind", "complete"}));
    EXPECT_TRUE(tw->IsActive());
}

TEST_F(TweenTest, CompleteCallbackMayRestartItsTween) {
    Target t;
    int plays = 0;
    auto tw = Tweens::To<Vec3>(t, t.Get(), t.Set(), Vec3{10, 0, 0}, 0.1);
    // Whether to drop the finished tween has to be decided after this callback, since Restart
    // keeps it alive. The third call finds plays at 3, does not restart, and the tween ends.
    tw->SetEase(Ease::Linear).OnComplete([&] {
        if (++plays < 3) tw->Restart();
    });
    loop.RunFor(0.25);
    EXPECT_EQ(plays, 2);
    EXPECT_TRUE(tw->IsPlaying());
    EXPECT_NEAR(t.pos.x, 5, 0.01);  // 0.05 s into the third play
    loop.RunFor(0.1);
    EXPECT_EQ(plays, 3);
    EXPECT_FALSE(tw->IsActive());
}

TEST_F(TweenTest, EndedTweenLetsGoOfCallbacksThatHoldIt) {
    Target t;
    // Three references exist before the run: this one and a copy in each callback. Back at 1, both
    // callbacks have been freed, which breaks the cycles in which they held their own tween.
    auto sentinel = std::make_shared<int>(0);
    auto seq = Tweens::MakeSequence();
    auto tw = Tweens::To<Vec3>(t, t.Get(), t.Set(), Vec3{10, 0, 0}, 0.1);
    tw->OnComplete([tw, sentinel] {});  // a cycle through the tween's own callback
    seq->AppendInterval(0.1).AppendCallback([seq, sentinel] {});
    loop.RunFor(0.1);
    EXPECT_FALSE(tw->IsActive());
    EXPECT_FALSE(seq->IsActive());
    EXPECT_EQ(sentinel.use_count(), 1);
}

TEST_F(TweenTest, KillStopsAtOnceOrJumpsToTheEnd) {
    Target a, b;
    auto ta = Tweens::To<Vec3>(a, a.Get(), a.Set(), Vec3{10, 0, 0}, 1.0);
    auto tb = Tweens::To<Vec3>(b, b.Get(), b.Set(), Vec3{10, 0, 0}, 1.0);
    ta->OnComplete(Log("a complete")).OnKill(Log("a killed"));
    tb->OnComplete(Log("b complete"));
    loop.RunFrames(1);
    ta->Kill();
    // With true the value jumps to its end and completion is reported. The plain Kill above leaves
    // the value where it is and reports just the kill.
    tb->Kill(true);
    const float aAtKill = a.pos.x;
    loop.RunFrames(30);
    EXPECT_EQ(a.pos.x, aAtKill);
    EXPECT_EQ(b.pos.x, 10);
    EXPECT_EQ(events, (std::vector<std::string>{"a killed", "b complete"}));
}

TEST_F(TweenTest, KillByOwnerTouchesOnlyThatOwnersTweens) {
    Target a, b;
    Tweens::To<Vec3>(a, a.Get(), a.Set(), Vec3{10, 0, 0}, 1.0);
    Tweens::To<Vec3>(a, a.Get(), a.Set(), Vec3{0, 10, 0}, 1.0);
    Tweens::To<Vec3>(b, b.Get(), b.Set(), Vec3{10, 0, 0}, 1.0);
    EXPECT_EQ(Tweens::Count(a), 2);
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_EQ(Tweens::Count(a), 0);
    EXPECT_EQ(Tweens::Count(b), 1);
    loop.RunFor(1.0);
    // Both tweens of a were killed before the first frame, so nothing was written.
    EXPECT_EQ(a.pos, Vec3{});
    EXPECT_EQ(b.pos.x, 10);
}

TEST_F(TweenTest, PausedTweenHoldsAndTimeScalesStretchIt) {
    Target a, b;
    auto ta = Tweens::To<Vec3>(a, a.Get(), a.Set(), Vec3{100, 0, 0}, 0.1);
    auto tb = Tweens::To<Vec3>(b, b.Get(), b.Set(), Vec3{100, 0, 0}, 0.1);
    ta->SetEase(Ease::Linear).Pause();
    tb->SetEase(Ease::Linear).SetTimeScale(0.5);
    loop.RunFor(0.1);
    EXPECT_EQ(a.writes, 0);
    // At half speed 0.1 s counts as 0.05, half of the way.
    EXPECT_NEAR(b.pos.x, 50, 0.01);
    ta->Play();
    loop.RunFor(0.1);
    EXPECT_EQ(a.pos.x, 100);
    EXPECT_EQ(b.pos.x, 100);
}

TEST_F(TweenTest, IgnoringTheTimeScaleFollowsRealTime) {
    Target a;
    loop.SetTimeScale(0);
    auto tw = Tweens::To<Vec3>(a, a.Get(), a.Set(), Vec3{100, 0, 0}, 0.1);
    tw->SetIgnoreTimeScale(true);
    loop.RunFor(0.1);
    EXPECT_EQ(a.pos.x, 100);
}

TEST_F(TweenTest, SnappingKeepsPositionsOnWholeUnits) {
    Target t;
    auto tw = Tweens::To<Vec3>(t, t.Get(), t.Set(), Vec3{10, -7, 0}, 1.0);
    tw->SetSnapping(true).SetEase(Ease::InOutSine);
    // 60 steps make up the second; one more allows for rounding in the step. The value is tested
    // on each frame because the slow ends of the ease are full of fractions.
    for (int i = 0; i < 61; ++i) {
        loop.Step(1.0 / 60);
        ASSERT_EQ(t.pos.x, std::round(t.pos.x)) << "frame " << i;
        ASSERT_EQ(t.pos.y, std::round(t.pos.y)) << "frame " << i;
    }
    EXPECT_EQ(t.pos, (Vec3{10, -7, 0}));
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteAfterTheLast) {
    Target r, y;
    auto tr = Tweens::To<Vec3>(r, r.Get(), r.Set(), Vec3{100, 0, 0}, 0.1);
    auto ty = Tweens::To<Vec3>(y, y.Get(), y.Set(), Vec3{100, 0, 0}, 0.1);
    tr->SetEase(Ease::Linear).SetLoops(2, engine::LoopType::Restart).OnComplete(Log("restart done"));
    ty->SetEase(Ease::Linear).SetLoops(2, engine::LoopType::Yoyo).OnComplete(Log("yoyo done"));
    // The duration includes the loops: 2 * 0.1.
    EXPECT_DOUBLE_EQ(tr->Duration(), 0.2);
    // 0.03 s into the second pass. Restart has begun again from 0 and is at 30, yoyo is on its way
    // back from 100 and is at 70.
    loop.Step(0.13);
    EXPECT_NEAR(r.pos.x, 30, 0.01);
    EXPECT_NEAR(y.pos.x, 70, 0.01);
    loop.Step(0.07);
    EXPECT_EQ(r.pos.x, 100);
    EXPECT_EQ(y.pos.x, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"restart done", "yoyo done"}));
}

TEST_F(TweenTest, PunchSwingsBothWaysAndReturnsToTheStart) {
    Target t;
    t.pos = Vec3::One();
    Tweens::Punch<Vec3>(t, t.Get(), t.Set(), Vec3{0.2f, 0.2f, 0.2f}, 0.3, 2, 1.0f);
    float lowest = 1, highest = 1;
    // 20 steps are 0.333 s, a little more than the punch's 0.3, so the last value is the one after
    // its end.
    for (int i = 0; i < 20; ++i) {
        loop.Step(1.0 / 60);
        lowest = std::min(lowest, t.pos.x);
        highest = std::max(highest, t.pos.x);
    }
    EXPECT_GT(highest, 1.1f);
    EXPECT_LT(lowest, 0.95f);
    EXPECT_EQ(t.pos, Vec3::One());
}

TEST_F(TweenTest, PathRunsThroughItsPointsAtEvenSpeed) {
    Target t;
    // The path begins at the current position, so its length is 100 + 300 = 400. Time is shared
    // out by length: after 0.3 s of 0.4 it has covered 300 units, 200 of them on the second leg.
    auto tw = Tweens::Path<Vec3>(t, t.Get(), t.Set(), {Vec3{100, 0, 0}, Vec3{100, 300, 0}}, 0.4);
    tw->SetEase(Ease::Linear);
    loop.Step(0.1);  // a quarter of 400 units
    EXPECT_NEAR(t.pos.x, 100, 0.01);
    EXPECT_NEAR(t.pos.y, 0, 0.01);
    loop.Step(0.2);
    EXPECT_NEAR(t.pos.y, 200, 0.01);
    loop.Step(0.1);
    EXPECT_EQ(t.pos, (Vec3{100, 300, 0}));
}

TEST_F(TweenTest, ValueAndColourTweens) {
    Owner owner;
    // Outside the tween's range from 1 to 0, so that a missing write would show.
    float alpha = -1;
    engine::Color colour = engine::Color::White();
    Tweens::Value<float>(owner, 1.0f, 0.0f, 0.2, [&](const float& v) { alpha = v; })->SetEase(Ease::Linear);
    Tweens::To<engine::Color>(
        owner, [&] { return colour; }, [&](const engine::Color& c) { colour = c; }, engine::Color::Clear(),
        0.2)
        ->SetEase(Ease::Linear);
    // A quarter of 0.2 s, so both have gone from 1 to 0.75.
    loop.Step(0.05);
    EXPECT_NEAR(alpha, 0.75, 1e-6);
    EXPECT_NEAR(colour.a, 0.75, 1e-6);
    loop.Step(0.15);
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(colour, engine::Color::Clear());
}

TEST_F(TweenTest, TweenMadeDuringAFrameCountsFromTheNextFrame) {
    Target t;
    std::shared_ptr<engine::ValueTween<Vec3>> tw;
    // Makes the tween in the middle of frame 2. That frame writes the start value, the one write
    // checked below, but none of its time counts. Frames 3 to 8 are the six that 0.1 s needs,
    // hence the "8".
    loop.AddHook(engine::LoopPhase::Update, [&] {
        if (loop.Time().FrameCount() == 2) {
            tw = Tweens::To<Vec3>(t, t.Get(), t.Set(), Vec3{60, 0, 0}, 0.1);
            tw->SetEase(Ease::Linear).OnComplete([&] {
                events.push_back(std::to_string(loop.Time().FrameCount()));
            });
        }
    });
    loop.RunFrames(2);
    EXPECT_EQ(t.pos.x, 0);  // started, at its start value
    EXPECT_EQ(t.writes, 1);
    loop.RunFrames(10);
    EXPECT_EQ(events, std::vector<std::string>{"8"});
}

}  // namespace
