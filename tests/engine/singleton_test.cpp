/*
 * Checks how a run context governs the lifetime of singletons: they are created on first use,
 * destroyed newest first when the context ends, and built anew afterwards. Two small singletons,
 * one depending on the other, write their construction and destruction to a shared list. A longer
 * test ends one run and starts another to check that the loop's clock, routines and tweens do not
 * carry over.
 */
#include "engine/core/Singleton.h"

#include "engine/core/Loop.h"
#include "engine/core/Tweens.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Lives outside every context, so destructors that run while a context ends can still write to it.
// Other tests add entries too, so a test that compares the list has to clear it first.
std::vector<std::string> gEvents;

struct Store : engine::Singleton<Store> {
    Store() { gEvents.push_back("store+"); }
    ~Store() { gEvents.push_back("store-"); }
    int value = 0;
};

// Uses Store in both constructor and destructor: Store must be created first and outlive it.
struct Manager : engine::Singleton<Manager> {
    // Asking for Store here creates it while Manager is still being constructed, so Store finishes
    // first and counts as the older of the two.
    Manager() {
        Store::Instance().value += 1;
        gEvents.push_back("manager+");
    }
    // Reads Store during destruction, which works only if Store is still alive. Destroying the
    // newest first ensures that.
    ~Manager() { gEvents.push_back("manager- " + std::to_string(Store::Instance().value)); }
};

TEST(RunContext, DestroysNewestFirstSoDependenciesOutliveUsers) {
    gEvents.clear();
    {
        engine::RunContext run;
        Manager::Instance();
        // The second call must return the existing object: one more construction would raise the
        // value to 2 and add another "manager+".
        Manager::Instance();
        EXPECT_EQ(Store::Instance().value, 1);
    }
    EXPECT_EQ(gEvents, (std::vector<std::string>{"store+", "manager+", "manager- 1", "store-"}));
}

TEST(RunContext, RestartRebuildsEverySingleton) {
    engine::RunContext first;
    Store::Instance().value = 7;
    // End destroys the singletons but leaves the context usable: the next Instance() call builds a
    // fresh Store with value 0 instead of throwing.
    first.End();
    EXPECT_FALSE(Store::Exists());
    EXPECT_EQ(Store::Instance().value, 0);
}

TEST(RunContext, NestedContextRestoresOuterOnExit) {
    engine::RunContext outer;
    Store::Instance().value = 3;
    {
        // While the inner context exists, Instance() answers from it, so a new Store with value 0
        // appears. The outer Store is untouched and is found again once the inner scope closes.
        engine::RunContext inner;
        EXPECT_EQ(Store::Instance().value, 0);
    }
    EXPECT_EQ(Store::Instance().value, 3);
}

// A restart keeps what lives outside the run (the preference store) and rebuilds every manager,
// the loop with its clock, routines and tweens included.
TEST(RunContext, RestartKeepsTheOutsideStoreAndRebuildsTheLoop) {
    std::map<std::string, std::string> store;  // outlives both runs, as the device's store does
    // Acts as a probe: the routine holds a copy of this pointer, so the use count drops back to 1
    // only when the routine has been destroyed.
    auto routineLocal = std::make_shared<int>(0);
    float tweened = 0;
    {
        engine::RunContext first;
        auto& loop = engine::Loop::Current();
        loop.SetTargetFrameRate(30);
        // The coroutine takes its data as parameters, not captures. Parameters are kept in the
        // coroutine's frame, while captures would live in the lambda object, a temporary that is
        // gone before the first wait ends.
        loop.Routines().Start(
            [](std::shared_ptr<int>, std::map<std::string, std::string>& s) -> engine::Routine {
                co_await engine::Wait::Seconds(0.05);
                s["launches"] = "1";
                co_await engine::Wait::Seconds(100);
            }(routineLocal, store));
        engine::Tweens::To<float>([&] { return tweened; }, [&](const float& v) { tweened = v; }, 1.0f, 100.0);
        Store::Instance().value = 5;
        // Three frames at 30 per second make 0.1 s, enough to pass the 0.05 s wait and store the
        // launch. The routine is then in its 100 s wait when the run ends.
        loop.RunFrames(3);
        EXPECT_EQ(store["launches"], "1");
    }
    EXPECT_EQ(routineLocal.use_count(), 1);  // the waiting routine was destroyed with its loop
    // The tween lasts 100 s and is far from done, so if it survived into the second run this value
    // would go on changing.
    const float tweenedAtEnd = tweened;
    {
        engine::RunContext second;
        auto& loop = engine::Loop::Current();
        EXPECT_EQ(loop.Time().FrameCount(), 0);
        EXPECT_EQ(loop.TargetFrameRate(), engine::Loop::DEFAULT_FRAME_RATE);
        EXPECT_EQ(loop.Routines().Count(), 0);
        EXPECT_EQ(loop.Tweens().Count(), 0);
        EXPECT_EQ(Store::Instance().value, 0);
        loop.RunFrames(3);
        EXPECT_EQ(tweened, tweenedAtEnd);
        EXPECT_EQ(store["launches"], "1");
    }
}

TEST(RunContext, UseWithoutContextIsAnError) {
    // No context exists in this test, and Instance() must throw instead of creating an object that
    // nothing would destroy.
    EXPECT_THROW(Store::Instance(), std::logic_error);
}

}  // namespace
