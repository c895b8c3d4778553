/*
 * Steps the frame loop by hand and checks its clocks, phase order, fixed ticks, hooks and deferred
 * calls. Step takes an explicit delta in seconds, while RunFrames and RunFor use the target frame
 * rate. Clocks count whole microseconds, so the expected values include the rounding of each
 * frame.
 */
#include "engine/core/Loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Tweens.h"

namespace {

using engine::Loop;
using engine::LoopPhase;
using engine::Routine;
namespace Wait = engine::Wait;

class LoopTest : public ::testing::Test {
  protected:
    // Must stay above loop: members are built in order, and Loop::Current() is read while the next
    // one is built.
    engine::RunContext run;
    Loop& loop = Loop::Current();
    std::vector<std::string> events;
};

// 1/60 s rounds to 16,667 us before it is added, so six frames make 100,002 us.
TEST_F(LoopTest, FrameAtSixtyAdvancesClocksByRoundedMicroseconds) {
    loop.Step(1.0 / 60);
    EXPECT_EQ(loop.Time().DeltaMicros(), 16'667);
    loop.RunFrames(5);
    EXPECT_EQ(loop.Time().GameMicros(), 6 * 16'667);
    EXPECT_EQ(loop.Time().RealMicros(), 6 * 16'667);
    EXPECT_EQ(loop.Time().FrameCount(), 6);
}

TEST_F(LoopTest, TimeScaleSlowsGameTimeOnly) {
    loop.SetTimeScale(0.5);
    loop.Step(0.1);
    EXPECT_EQ(loop.Time().GameMicros(), 50'000);
    EXPECT_EQ(loop.Time().RealMicros(), 100'000);
    EXPECT_DOUBLE_EQ(loop.Time().UnscaledDeltaTime(), 0.1);
    loop.Step(-1);  // a clock never runs backwards
    EXPECT_EQ(loop.Time().RealMicros(), 100'000);
    EXPECT_EQ(loop.Time().FrameCount(), 2);
}

// Five frames at 60 fps give 83,335 us and the sixth passes 100,000. At 30 fps a fourth frame is
// needed, so the count goes from 6 to 10.
TEST_F(LoopTest, RunForStepsUntilTheTimeIsReached) {
    loop.RunFor(0.1);
    EXPECT_EQ(loop.Time().FrameCount(), 6);
    loop.SetTargetFrameRate(30);  // 3 x 33,333 us falls 1 us short of 0.1 s
    loop.RunFor(0.1);
    EXPECT_EQ(loop.Time().FrameCount(), 10);
}

// Hooks are added in the reverse of the order they must run in, so only the phases can produce the
// expected list. A step of 0.02 s holds exactly one fixed tick.
TEST_F(LoopTest, PhasesRunInFrameOrder) {
    auto log = [this](std::string name) { return [this, name] { events.push_back(name); }; };
    loop.AddHook(LoopPhase::DeferredDestroy, log("destroy"));
    loop.AddHook(LoopPhase::Render, log("render"));
    loop.AddHook(LoopPhase::LateUpdate, log("late"));
    loop.AddHook(LoopPhase::Update, log("update"));
    loop.AddHook(LoopPhase::FixedUpdate, log("fixed"));
    loop.AddHook(LoopPhase::Input, log("input"));
    engine::Owner owner;
    float value = 0;
    // The log is a parameter, not a capture: captures die with the temporary lambda, parameters
    // live in the coroutine's frame.
    loop.Routines().Start([](std::vector<std::string>& ev) -> Routine {
        for (;;) {
            co_await Wait::FixedTick();
            ev.push_back("fixed-routine");
        }
    }(events));
    loop.Routines().Start([](std::vector<std::string>& ev) -> Routine {
        co_await Wait::Frame();
        ev.push_back("routine");
        co_await Wait::EndOfFrame();
        ev.push_back("end-of-frame");
    }(events));
    // With a duration of zero the tween finishes in its first step and logs once.
    engine::Tweens::To<float>(
        owner, [&] { return value; },
        [&](const float& v) {
            value = v;
            events.push_back("tween");
        },
        1.0f, 0.0);
    loop.Defer(log("deferred"));

    loop.Step(0.02);
    EXPECT_EQ(events,
              (std::vector<std::string>{"input", "fixed", "fixed-routine", "update", "routine", "tween",
                                        "late", "render", "end-of-frame", "destroy", "deferred"}));
}

TEST_F(LoopTest, FixedTicksFollowAccumulatedGameTime) {
    int ticks = 0;
    loop.AddHook(LoopPhase::FixedUpdate, [&] { ++ticks; });
    struct Case {
        double dt;
        int total;
    };
    // 0.015 + 0.015 = 0.03 -> 1 tick; + 0.035 = 0.065 -> 3; + 0.005 -> 3; + 0.0151 -> 4 (0.0801).
    for (Case c : {Case{0.015, 0}, Case{0.015, 1}, Case{0.035, 3}, Case{0.005, 3}, Case{0.0151, 4}}) {
        loop.Step(c.dt);
        EXPECT_EQ(ticks, c.total) << "after a frame of " << c.dt;
    }
    // The five frames above total 85,100 us, leaving 5,100 after 4 ticks. Sixty more add 1,000,020
    // us: 50 ticks and 5,120 us over.
    loop.RunFrames(60);  // one second at 60 fps is exactly 50 ticks more, up to the leftover
    EXPECT_EQ(ticks, 4 + 50);
}

// A removal counts at once, even for a hook due later in the same phase; an added hook waits for
// the next frame. The second frame adds another "added", which is not run yet.
TEST_F(LoopTest, HooksRunByOrderAndMayBeRemovedOrAddedWhileRunning) {
    Loop::HookId second = 0;
    loop.AddHook(
        LoopPhase::Update, [&] { events.push_back("late-order"); }, 10);
    loop.AddHook(
        LoopPhase::Update,
        [&] {
            events.push_back("first");
            loop.RemoveHook(second);
            loop.AddHook(LoopPhase::Update, [&] { events.push_back("added"); });
        },
        -1);
    second = loop.AddHook(LoopPhase::Update, [&] { events.push_back("removed"); });
    loop.Step(0.01);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "late-order"}));
    events.clear();
    loop.Step(0.01);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "added", "late-order"}));
}

// Were the nested call run in the same pass, a call that keeps deferring itself would never let
// the frame end.
TEST_F(LoopTest, DeferredCallQueuedWhileDeferringWaitsForNextFrame) {
    loop.Defer([&] {
        events.push_back("a");
        loop.Defer([&] { events.push_back("b"); });
    });
    loop.Step(0.01);
    EXPECT_EQ(events, std::vector<std::string>{"a"});
    loop.Step(0.01);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
