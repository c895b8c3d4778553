/*
 * Builds tween sequences, advances the loop by hand and checks values and callbacks at chosen
 * times. Steps are placed on a timeline by appending, joining or inserting, and the loop then
 * moves the whole sequence as one tween. The fixture's tweens write to its x and y, and its
 * logging callbacks store a name with the frame count, so tests can check when something fired as
 * well as whether it did. Later tests cover playing backwards, looping, nesting, dead owners and
 * rejected steps.
 */
#include "engine/core/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Tweens.h"

namespace {

using engine::Ease;
using engine::Loop;
using engine::Owner;
namespace Tweens = engine::Tweens;

// The run context is declared before the loop reference because members are initialised in
// declaration order and Loop::Current() is taken from that context. The owner comes later, so it
// is destroyed before the context ends.
class SequenceTest : public ::testing::Test {
  protected:
    engine::RunContext run;
    Loop& loop = Loop::Current();
    Owner owner;
    float x = 0;
    float y = 0;
    std::vector<std::string> events;

    // The start value is read through the getter when the step begins, not when the tween is
    // built, so a later step continues from wherever x is by then. Linear easing keeps the
    // expected numbers simple: half the time gives half the distance.
    std::shared_ptr<engine::ValueTween<float>> MoveX(float to, double seconds) {
        auto t = Tweens::To<float>(
            owner, [this] { return x; }, [this](const float& v) { x = v; }, to, seconds);
        t->SetEase(Ease::Linear);
        return t;
    }
    std::shared_ptr<engine::ValueTween<float>> MoveY(float to, double seconds) {
        auto t = Tweens::To<float>(
            owner, [this] { return y; }, [this](const float& v) { y = v; }, to, seconds);
        t->SetEase(Ease::Linear);
        return t;
    }
    // The name is copied into the callback, while the frame count is read when the callback fires.
    auto Log(std::string name) {
        return [this, name] { events.push_back(name + " " + std::to_string(loop.Time().FrameCount())); };
    }
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalLayOutTheTimeline) {
    auto seq = Tweens::MakeSequence();
    seq->Append(MoveX(10, 0.1));       // 0 .. 0.1
    seq->Join(MoveY(5, 0.05));         // 0 .. 0.05
    seq->AppendInterval(0.1);          // .. 0.2
    seq->Append(MoveX(0, 0.1));        // 0.2 .. 0.3, from wherever x is then (10)
    seq->Insert(0.25, MoveY(0, 0.1));  // 0.25 .. 0.35
    // The inserted step ends last, at 0.25 + 0.1 = 0.35, and so sets the total length, although
    // the last appended step ends at 0.3.
    EXPECT_DOUBLE_EQ(seq->Duration(), 0.35);
    seq->OnComplete(Log("done"));

    loop.Step(0.05);
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_FLOAT_EQ(y, 5);
    loop.Step(0.1);  // 0.15: in the interval
    EXPECT_FLOAT_EQ(x, 10);
    loop.Step(0.1);  // 0.25
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_FLOAT_EQ(y, 5);
    // At 0.3 the inserted step is halfway through its 0.1 s, taking y from 5 to 2.5, just as the
    // step on x finishes.
    loop.Step(0.05);  // 0.3
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FLOAT_EQ(y, 2.5);
    // Goes past the end to 0.4: y stops at its target, and completion is logged once, on the fifth
    // step.
    loop.Step(0.1);
    EXPECT_FLOAT_EQ(y, 0);
    EXPECT_EQ(events, std::vector<std::string>{"done 5"});
}

TEST_F(SequenceTest, CallbacksFireInTimeOrderOnceEach) {
    auto seq = Tweens::MakeSequence();
    seq->AppendCallback(Log("at 0"));
    seq->Append(MoveX(1, 0.1));
    seq->InsertCallback(0.05, Log("inserted 0.05"));
    seq->InsertCallback(0.05, Log("second at 0.05"));
    seq->InsertCallback(0, Log("inserted at 0"));
    seq->AppendCallback(Log("end"));
    seq->OnComplete(Log("complete"));
    loop.RunFrames(10);
    // 0.05 s is reached on frame 3 (50,001 us); 0.1 s on frame 6.
    EXPECT_EQ(events, (std::vector<std::string>{"at 0 1", "inserted at 0 1", "inserted 0.05 3",
                                                "second at 0.05 3", "end 6", "complete 6"}));
}

TEST_F(SequenceTest, InsertingPastTheEndLengthensTheSequence) {
    auto seq = Tweens::MakeSequence();
    seq->Append(MoveX(1, 0.1));
    // The sequence is 0.1 long at this point, so a callback at 0.3 stretches it to 0.3, and the
    // next append starts there and not at 0.1. At 0.35 that step is therefore halfway.
    seq->InsertCallback(0.3, Log("late"));
    seq->Append(MoveY(1, 0.1));  // after the callback: 0.3 .. 0.4
    EXPECT_DOUBLE_EQ(seq->Duration(), 0.4);
    loop.Step(0.35);
    EXPECT_FLOAT_EQ(y, 0.5);
}

TEST_F(SequenceTest, ChildCallbacksFireInsideTheSequence) {
    auto seq = Tweens::MakeSequence();
    auto first = MoveX(1, 0.05);
    first->OnStart(Log("first start")).OnComplete(Log("first complete"));
    auto second = MoveX(2, 0.05);
    second->OnStart(Log("second start")).OnComplete(Log("second complete"));
    seq->Append(first).Append(second);
    // Appending takes the tweens over from the loop, which now counts only the sequence. Otherwise
    // each step would also be advanced on its own from frame 1.
    EXPECT_EQ(loop.Tweens().Count(), 1);
    loop.RunFrames(10);
    // The second step starts in the frame where the first completes, after its completion
    // callback, so no frame is lost between steps.
    EXPECT_EQ(events, (std::vector<std::string>{"first start 1", "first complete 3", "second start 3",
                                                "second complete 6"}));
    EXPECT_FLOAT_EQ(x, 2);
}

TEST_F(SequenceTest, BackwardsAndRewindRestoreEarlierStepsInReverse) {
    auto seq = Tweens::MakeSequence();
    seq->Append(MoveX(10, 0.1)).Append(MoveX(20, 0.1));
    // Keeps the finished sequence alive; the test goes on to play it backwards, rewind it and
    // restart it after it has reached its end.
    seq->SetAutoKill(false);
    loop.Step(0.2);
    EXPECT_FLOAT_EQ(x, 20);
    // Time now runs down from 0.2. At 0.15 the second step is halfway between 10 and 20, and at
    // 0.05 the first is halfway between 0 and 10, so each step has to remember the value it
    // started from.
    seq->PlayBackwards();
    loop.Step(0.05);
    EXPECT_FLOAT_EQ(x, 15);
    loop.Step(0.1);  // 0.05: back in the first step
    EXPECT_FLOAT_EQ(x, 5);
    seq->PlayForward();
    loop.Step(0.1);
    EXPECT_FLOAT_EQ(x, 15);
    // Rewind puts x back to 0 immediately, without a loop step.
    seq->Rewind();
    EXPECT_FLOAT_EQ(x, 0);
    seq->Restart();
    loop.Step(0.15);
    EXPECT_FLOAT_EQ(x, 15);
}

TEST_F(SequenceTest, JumpingOverAStepLeavesItAtItsEnd) {
    auto seq = Tweens::MakeSequence();
    seq->Append(MoveX(10, 0.05)).Append(MoveY(7, 0.05)).Append(MoveX(30, 0.1));
    // At 0.15 the third step, which runs from 0.1 to 0.2, is halfway from 10 to 30. The skipped
    // steps must have their end values applied in order first, or it would start from the wrong x.
    loop.Step(0.15);  // one long frame passes the first two steps
    EXPECT_FLOAT_EQ(y, 7);
    EXPECT_FLOAT_EQ(x, 20);  // the third step started from 10, the first step's end
}

// The step belongs to a separate owner that dies halfway through it. From then on its setter must
// not run, so z keeps its value, yet time passes on and the callback behind the step still fires.
TEST_F(SequenceTest, DeadOwnerOfAStepSkipsItButTheSequenceGoesOn) {
    auto seq = Tweens::MakeSequence();
    auto other = std::make_unique<Owner>();
    float z = 0;
    seq->Append(Tweens::To<float>(
        *other, [&] { return z; }, [&](const float& v) { z = v; }, 1.0f, 0.1));
    seq->AppendCallback(Log("after"));
    loop.Step(0.05);
    const float zBefore = z;
    other.reset();
    loop.Step(0.1);
    EXPECT_EQ(z, zBefore);
    EXPECT_EQ(events, std::vector<std::string>{"after 2"});
}

TEST_F(SequenceTest, SequenceBoundToADeadOwnerCallsNothingBack) {
    auto dialog = std::make_unique<Owner>();
    auto seq = Tweens::MakeSequence(*dialog);
    seq->AppendInterval(0.1).AppendCallback(Log("closed"));
    loop.Step(0.05);
    dialog.reset();
    loop.Step(0.1);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, RejectsTweensThatCannotJoin) {
    std::vector<std::string> lines;
    // Log lines are captured because a refused tween is reported there. The sink refers to the
    // local vector, so it is removed again before the test ends.
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    auto seq = Tweens::MakeSequence();
    auto started = MoveX(1, 1.0);
    loop.Step(0.1);
    // Three tweens are refused with one log line each: one the loop has already started, a null
    // one and one that already belongs to another sequence. The duration stays 0, so none of them
    // took up time.
    seq->Append(started);
    seq->Append(nullptr);
    auto inOther = MoveX(1, 1.0);
    Tweens::MakeSequence()->Append(inOther);
    seq->Append(inOther);
    engine::Log::SetSink(nullptr);
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_DOUBLE_EQ(seq->Duration(), 0);
}

// The inner sequence fills 0.05 to 0.1 of the outer one. At 0.075 its tween is halfway, so y is 2;
// at 0.125 it has ended and the third step has x halfway from 2 to 0.
TEST_F(SequenceTest, NestedSequenceRunsAsOneStep) {
    auto inner = Tweens::MakeSequence();
    inner->Append(MoveY(4, 0.05)).AppendCallback(Log("inner end"));
    auto outer = Tweens::MakeSequence();
    outer->Append(MoveX(2, 0.05)).Append(inner).Append(MoveX(0, 0.05));
    EXPECT_DOUBLE_EQ(outer->Duration(), 0.15);
    EXPECT_EQ(loop.Tweens().Count(), 1);
    loop.Step(0.075);
    EXPECT_FLOAT_EQ(x, 2);
    EXPECT_FLOAT_EQ(y, 2);
    loop.Step(0.05);
    EXPECT_FLOAT_EQ(y, 4);
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_EQ(events, std::vector<std::string>{"inner end 2"});
}

TEST_F(SequenceTest, LoopingSequenceReplaysItsStepsAndCallbacks) {
    auto seq = Tweens::MakeSequence();
    seq->AppendCallback(Log("begin")).Append(MoveX(10, 0.1));
    // Two loops means two passes in all, 0.2 s together. The first step of 0.15 crosses into the
    // second pass, so "begin" is logged twice in frame 1 and x starts over, reaching 5. Ending at
    // 0.2 must not log a third "begin".
    seq->SetLoops(2);
    loop.Step(0.15);
    EXPECT_FLOAT_EQ(x, 5);
    loop.Step(0.05);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_EQ(events, (std::vector<std::string>{"begin 1", "begin 1"}));
}

}  // namespace
