/*
 * Checks when routines, the loop's coroutines, resume and what ends them. Start runs a routine at
 * once up to its first wait; the loop then resumes it in the phase and frame its wait calls for. A
 * routine ends by returning, throwing, being stopped, losing its owner or the run ending. The
 * tests note frame numbers or count passes, so an expected value usually includes the one made
 * inside Start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"

namespace {

using engine::Loop;
using engine::Owner;
using engine::Routine;
using engine::RoutineHandle;
namespace Wait = engine::Wait;

class RoutineTest : public ::testing::Test {
  protected:
    // Built first, because the two references below are taken from the current loop.
    engine::RunContext run;
    Loop& loop = Loop::Current();
    engine::Scheduler& routines = loop.Routines();
    std::vector<std::string> events;

    std::int64_t Frame() const { return loop.Time().FrameCount(); }
};

// Notes the frame it starts in and the frame its wait ends in. The list is held by reference and
// must outlive the routine; the wait is moved into the co_await.
Routine Record(std::vector<std::int64_t>& frames, engine::WaitFor wait, const Loop& loop) {
    frames.push_back(loop.Time().FrameCount());
    co_await std::move(wait);
    frames.push_back(loop.Time().FrameCount());
}

TEST_F(RoutineTest, WaitsEndOnTheirFrame) {
    struct Case {
        const char* name;
        engine::WaitFor wait;
        std::int64_t resumeFrame;
    };
    // Started between frames 0 and 1; 60 fps frames.
    std::vector<Case> cases;
    cases.push_back({"frame", Wait::Frame(), 1});
    cases.push_back({"0.1 s lands on the 6th frame (100,002 us)", Wait::Seconds(0.1), 6});
    cases.push_back({"zero seconds still waits a frame", Wait::Seconds(0), 1});
    cases.push_back({"1 s: 60 x 16,667 us passes it", Wait::Seconds(1.0), 60});
    cases.push_back({"end of frame", Wait::EndOfFrame(), 1});
    // One frame gives 16,667 us, short of the 20,000 us tick; the second reaches 33,334.
    cases.push_back({"fixed tick (first at 0.02 s: frame 2)", Wait::FixedTick(), 2});
    int polls = 0;
    // The condition is checked once a frame, beginning with the frame after Start, so the third
    // check falls in frame 3.
    cases.push_back({"until, true on the third check", Wait::Until([&] { return ++polls == 3; }), 3});
    // Sized in advance: each routine keeps a reference to its element, which a growing vector
    // would move.
    std::vector<std::vector<std::int64_t>> frames(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) routines.Start(Record(frames[i], cases[i].wait, loop));
    loop.RunFrames(61);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(frames[i], (std::vector<std::int64_t>{0, cases[i].resumeFrame})) << cases[i].name;
    }
}

// The Update hook runs before routines are resumed in the same frame. A wait begun there must
// still skip that resume, or it would end in frame 3.
TEST_F(RoutineTest, OneFrameWaitStartedInsideAFrameResumesInTheNext) {
    std::vector<std::int64_t> frames;
    loop.AddHook(engine::LoopPhase::Update, [&] {
        if (Frame() == 3) routines.Start(Record(frames, Wait::Frame(), loop));
    });
    loop.RunFrames(5);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{3, 4}));
}

TEST_F(RoutineTest, SecondsWaitStartedMidRunCountsFromThatFrame) {
    std::vector<std::int64_t> frames;
    loop.RunFrames(2);
    routines.Start(Record(frames, Wait::Seconds(0.1), loop));
    loop.RunFrames(10);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{2, 8}));
}

// The second wait begins during the end of frame 1 and must not be served by that same pass. Frame
// 3 only renders, as the routine has returned.
TEST_F(RoutineTest, EndOfFrameRunsAfterRenderingAndAgainNextFrame) {
    loop.AddHook(engine::LoopPhase::Render, [&] { events.push_back("render " + std::to_string(Frame())); });
    routines.Start([](std::vector<std::string>& ev, Loop& l) -> Routine {
        for (int i = 0; i < 2; ++i) {
            co_await Wait::EndOfFrame();
            ev.push_back("eof " + std::to_string(l.Time().FrameCount()));
        }
    }(events, loop));
    loop.RunFrames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"render 1", "eof 1", "render 2", "eof 2", "render 3"}));
}

TEST_F(RoutineTest, FixedTickWaitResumesOncePerTick) {
    int resumes = 0;
    routines.Start([](int& n) -> Routine {
        for (;;) {
            co_await Wait::FixedTick();
            ++n;
        }
    }(resumes));
    loop.Step(0.05);  // two ticks in one frame
    EXPECT_EQ(resumes, 2);
    // The first step left 0.01 s over, so this one completes a third tick.
    loop.Step(0.01);  // 0.06: three
    EXPECT_EQ(resumes, 3);
}

TEST_F(RoutineTest, PauseHoldsTheRoutineAndItsTimeUntilResumed) {
    std::vector<std::int64_t> frames;
    RoutineHandle h = routines.Start(Record(frames, Wait::Seconds(0.1), loop));
    loop.RunFrames(3);
    h.Pause();
    loop.RunFrames(30);
    EXPECT_TRUE(h.IsRunning());
    EXPECT_TRUE(h.IsPaused());
    EXPECT_EQ(frames.size(), 1u);
    h.Resume();
    loop.RunFrames(10);
    // 3 frames ran down before the pause, the other 3 after it: frame 33 + 3.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 36}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, StopDestroysTheRoutineAndItsLocals) {
    // The routine holds the second reference, so a use count of 1 proves that its frame was
    // destroyed inside Stop, not at some later frame.
    auto alive = std::make_shared<int>(0);
    RoutineHandle h = routines.Start([](std::shared_ptr<int> keep) -> Routine {
        for (;;) {
            ++*keep;
            co_await Wait::Frame();
        }
    }(alive));
    loop.RunFrames(2);
    EXPECT_EQ(*alive, 3);
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(alive.use_count(), 1);
    loop.RunFrames(2);
    EXPECT_EQ(*alive, 3);
    h.Stop();  // again: nothing
}

// Counts once in Start and once per frame after it: n frames give n + 1.
Routine Ticker(int& count) {
    for (;;) {
        ++count;
        co_await Wait::Frame();
    }
}

TEST_F(RoutineTest, OwnerDeathEndsItsRoutinesBeforeTheyRunAgain) {
    int count = 0;
    auto owner = std::make_unique<Owner>();
    RoutineHandle h = routines.Start(*owner, Ticker(count));
    loop.RunFrames(2);
    owner.reset();
    // The handle reports the end as soon as the owner is gone, before any frame runs; the
    // scheduler's own count is checked after more frames.
    EXPECT_FALSE(h.IsRunning());
    loop.RunFrames(3);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(routines.Count(), 0);
}

TEST_F(RoutineTest, InactiveOwnerEndsOnlyRoutinesThatAskedForIt) {
    int plain = 0, dialog = 0;
    Owner owner;
    RoutineHandle keeps = routines.Start(owner, Ticker(plain));
    RoutineHandle ends = routines.Start(owner, Ticker(dialog), {.stopWhenInactive = true});
    loop.RunFrames(1);
    owner.SetOwnerActive(false);
    owner.SetOwnerActive(true);  // hidden and shown again between two frames still ends it
    loop.RunFrames(2);
    // One pass at the start, one in the first frame and two after the owner's change make 4. The
    // dialog routine keeps the 2 it had.
    EXPECT_EQ(plain, 4);
    EXPECT_EQ(dialog, 2);
    EXPECT_TRUE(keeps.IsRunning());
    EXPECT_FALSE(ends.IsRunning());

    owner.SetOwnerActive(false);
    int never = 0;
    // With the owner already inactive the body is not entered at all, not even up to its first
    // wait.
    EXPECT_FALSE(routines.Start(owner, Ticker(never), {.stopWhenInactive = true}).IsRunning());
    EXPECT_EQ(never, 0);
}

// A paused routine is not resumed, so its end cannot depend on reaching another wait.
TEST_F(RoutineTest, PausedRoutineOfADeadOwnerStillEnds) {
    int count = 0;
    auto owner = std::make_unique<Owner>();
    RoutineHandle h = routines.Start(*owner, Ticker(count));
    h.Pause();
    owner.reset();
    loop.RunFrames(1);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
    RoutineHandle self;
    int after = 0;
    // The handle is taken by reference because it is assigned only after Start returns; the first
    // wait makes sure that has happened before it is used.
    self = routines.Start([](RoutineHandle& me, int& n) -> Routine {
        co_await Wait::Frame();
        me.Stop();
        ++n;  // runs: Stop takes effect at the next co_await
        co_await Wait::Frame();
        ++n;
    }(self, after));
    loop.RunFrames(3);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(self.IsRunning());
}

// The scheduler's set of routines changes while it is resuming one of them. The child counts 1
// inside Start and is not resumed again in that frame; two more frames bring it to 3.
TEST_F(RoutineTest, StartingAndStoppingOthersDuringAResume) {
    int victim = 0, child = 0;
    RoutineHandle victimHandle = routines.Start(Ticker(victim));
    RoutineHandle childHandle;
    routines.Start([](engine::Scheduler& s, RoutineHandle& v, RoutineHandle& c, int& childCount) -> Routine {
        co_await Wait::Frame();
        v.Stop();
        c = s.Start(Ticker(childCount));  // runs at once up to its first wait
    }(routines, victimHandle, childHandle, child));
    loop.RunFrames(1);
    EXPECT_EQ(child, 1);
    EXPECT_FALSE(victimHandle.IsRunning());
    const int victimBefore = victim;
    loop.RunFrames(2);
    EXPECT_EQ(victim, victimBefore);
    EXPECT_EQ(child, 3);
    EXPECT_TRUE(childHandle.IsRunning());
}

// 0.05 s ends in the third frame, at 50,001 us, and the outer routine goes on in that same frame.
// The inner lambda is passed by value so that it lives in the outer coroutine's frame.
TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    auto inner = [](std::vector<std::string>& ev) -> Routine {
        ev.push_back("inner start");
        co_await Wait::Seconds(0.05);
        ev.push_back("inner end");
    };
    routines.Start([](std::vector<std::string>& ev, auto innerFn, Loop& l) -> Routine {
        co_await innerFn(ev);
        ev.push_back("outer after inner, frame " + std::to_string(l.Time().FrameCount()));
    }(events, inner, loop));
    loop.RunFrames(5);
    EXPECT_EQ(events, (std::vector<std::string>{"inner start", "inner end", "outer after inner, frame 3"}));
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    int count = 0;
    routines.Start(Ticker(count));
    RoutineHandle bad = routines.Start([]() -> Routine {
        co_await Wait::Frame();
        throw std::runtime_error("bad row");
    }());
    loop.RunFrames(2);
    // The sink writes to a local list, so it is taken off before an ASSERT can leave the test
    // early.
    engine::Log::SetSink(nullptr);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_EQ(count, 3);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Routine ended by an exception: bad row");
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTheTimeScale) {
    std::vector<std::int64_t> game, real;
    loop.SetTimeScale(0.25);
    routines.Start(Record(game, Wait::Seconds(0.05), loop));
    routines.Start(Record(real, Wait::SecondsRealtime(0.05), loop));
    loop.RunFrames(12);
    EXPECT_EQ(real, (std::vector<std::int64_t>{0, 3}));
    EXPECT_EQ(game, (std::vector<std::int64_t>{0, 12}));  // 12 x 4,167 us = 50,004 us
}

// Half of 16,667 us counts as 8,334, so 12 frames make 100,008 us of game time. At 8,333 they
// would stop at 99,996 and need a thirteenth.
TEST_F(RoutineTest, ServiceSchedulerKeepsItsOwnUnscaledClock) {
    std::vector<std::int64_t> game, service;
    loop.SetTimeScale(0.5);
    routines.Start(Record(game, Wait::Seconds(0.1), loop));
    loop.ServiceRoutines().Start(Record(service, Wait::Seconds(0.1), loop));
    loop.RunFrames(12);
    EXPECT_EQ(service, (std::vector<std::int64_t>{0, 6}));
    EXPECT_EQ(game, (std::vector<std::int64_t>{0, 12}));
    loop.ServiceRoutines().StopAll();
    // Stopping the routines leaves the service clock as it was.
    EXPECT_EQ(loop.ServiceMicros(), 12 * 16'667);
}

// Neither wait can end within two frames, so only the end of the run can free these routines.
TEST(RoutineShutdown, EndingTheRunDestroysWaitingRoutines) {
    auto alive = std::make_shared<int>(0);
    {
        engine::RunContext run;
        Loop::Current().Routines().Start(
            [](std::shared_ptr<int>) -> Routine { co_await Wait::Seconds(100); }(alive));
        Loop::Current().ServiceRoutines().Start(
            [](std::shared_ptr<int>) -> Routine { co_await Wait::Until([] { return false; }); }(alive));
        Loop::Current().RunFrames(2);
        // The test's own pointer and one copy in each coroutine's frame; an unnamed parameter is
        // kept there too.
        EXPECT_EQ(alive.use_count(), 3);
    }
    EXPECT_EQ(alive.use_count(), 1);
}

}  // namespace
