/*
 * Pins down three ways of holding callbacks: a Callback that may be empty and is then skipped, a
 * CallbackSlot whose callbacks are used up by firing, and a Messenger whose listeners stay until
 * removed. The callbacks write into local strings and vectors captured by reference, so one
 * comparison checks both the order and the number of calls. The slot and the messenger are also
 * changed from inside a running callback, and what is added there must wait for the next round.
 */
#include "engine/core/Callback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Messenger.h"

namespace {

using engine::Callback;
using engine::CallbackSlot;
using engine::Messenger;

TEST(Callback, EmptyCallbackIsSkippedAndTypedArgumentsArrive) {
    Callback<int, std::string> none;
    EXPECT_FALSE(none);
    none(1, "ignored");  // no call, no crash
    Callback<> alsoNone = nullptr;
    alsoNone();

    std::string got;
    // The double goes through an int because std::to_string(2.0) would give "2.000000"; so 1, "x",
    // 2.0, true, 'z' read "1x2Tz".
    Callback<int, std::string, double, bool, char> five = [&](int a, std::string b, double c, bool d,
                                                              char e) {
        got = std::to_string(a) + b + std::to_string(static_cast<int>(c)) + (d ? "T" : "F") + e;
    };
    five(1, "x", 2.0, true, 'z');
    EXPECT_EQ(got, "1x2Tz");
    five.Reset();
    EXPECT_FALSE(five);
}

TEST(CallbackSlot, FiresOnceInOrderOfAddingThenEmpties) {
    CallbackSlot<int> slot;
    std::vector<std::string> calls;
    slot.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    slot.Add(nullptr);  // an absent callback is not kept
    slot.Add([&](int v) {
        calls.push_back("b" + std::to_string(v));
        // Added during Fire(1), so it must survive the emptying that ends this round: the slot is
        // not empty afterwards, and "c" hears 2, not 1.
        slot.Add([&](int w) { calls.push_back("c" + std::to_string(w)); });  // waits for the next Fire
    });
    slot.Fire(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
    EXPECT_FALSE(slot.Empty());
    slot.Fire(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c2"}));
    EXPECT_TRUE(slot.Empty());
    slot.Fire(3);
    EXPECT_EQ(calls.size(), 3u);
}

TEST(Messenger, BroadcastReachesListenersOfThatNameOnly) {
    Messenger bus;
    std::vector<std::string> calls;
    bus.AddListener("MESSAGE_AD_BANNER_SHOW", [&] { calls.push_back("show 1"); });
    bus.AddListener("MESSAGE_AD_BANNER_SHOW", [&] { calls.push_back("show 2"); });
    bus.AddListener("MESSAGE_AD_BANNER_CLOSE", [&] { calls.push_back("close"); });
    bus.Broadcast("MESSAGE_AD_BANNER_SHOW");
    bus.Broadcast("NOBODY_LISTENS");
    EXPECT_EQ(calls, (std::vector<std::string>{"show 1", "show 2"}));
    EXPECT_EQ(bus.ListenerCount("MESSAGE_AD_BANNER_SHOW"), 2);
    bus.RemoveAll("MESSAGE_AD_BANNER_SHOW");
    bus.Broadcast("MESSAGE_AD_BANNER_SHOW");
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(bus.ListenerCount("MESSAGE_AD_BANNER_CLOSE"), 1);
}

TEST(Messenger, ListenersRemovedOrAddedDuringABroadcast) {
    Messenger bus;
    std::vector<std::string> calls;
    // Captured by reference and filled in before Broadcast, so the first listener sees the real
    // ids when it runs, although it is created before either is known.
    Messenger::ListenerId second = 0;
    Messenger::ListenerId self = 0;
    self = bus.AddListener("M", [&] {
        calls.push_back("first");
        bus.RemoveListener(self);
        bus.RemoveListener(second);
        bus.AddListener("M", [&] { calls.push_back("added"); });
    });
    second = bus.AddListener("M", [&] { calls.push_back("second"); });
    // The removed second listener must not run although its turn was still to come, and "added"
    // must not run yet. The second broadcast then finds "added" alone.
    bus.Broadcast("M");
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    bus.Broadcast("M");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
    EXPECT_EQ(bus.ListenerCount("M"), 1);
}

}  // namespace
