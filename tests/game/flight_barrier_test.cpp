// The flight barrier: a pile is idle again only when its last flight has landed, a landing runs
// once, the clicks come back with the last landing, and a cleared table forgets its flights.
#include "game/FlightBarrier.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/Board.h"
#include "game/model/TableModel.h"

namespace {

using namespace game;

class ClickHost : public TableHost {
  public:
    void SetCanClick(bool can) override { clicks.push_back(can); }
    void SetCanHint(bool) override {}
    void SetMaskState(bool) override {}
    void SetUndoBtnCanClick(bool) override {}
    void CheckForAutoPlay() override {}
    void RefreshCounters() override {}
    void CheckAndShowWin() override {}
    bool IsHandLeft() const override { return false; }
    engine::Node* MagicWandButton() override { return nullptr; }
    bool IsAutoPlaying() const override { return false; }
    void OnCardTouched() override {}
    std::vector<bool> clicks;
};

class FlightBarrierTest : public ::testing::Test {
  protected:
    FlightBarrierTest() { flights.SetHost(&host); }
    // What the model does when a change sends cards to the pile.
    void MarkBusy(int slotId) { table.SetSlotState(slotId, SlotState::Animation); }

    TableModel table;
    ClickHost host;
    FlightBarrier flights{table};
};

TEST_F(FlightBarrierTest, APileIsIdleWhenItsLastFlightHasLandedAndEachLandingRunsOnce) {
    int landed = 0;
    MarkBusy(2);
    engine::Callback<> first = flights.Start({2}, {}, [&landed] { ++landed; });
    MarkBusy(2);
    MarkBusy(0);
    engine::Callback<> second = flights.Start({2, 0}, {});
    EXPECT_EQ(flights.Count(), 2);
    first();
    first();  // a card's move that ends twice lands once
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(table.GetSlotState(2), SlotState::Animation) << "the second flight into it is still in the air";
    EXPECT_FALSE(flights.IsPileIdle(2));
    EXPECT_EQ(host.clicks, std::vector<bool>{false});
    second();
    EXPECT_EQ(table.GetSlotState(2), SlotState::None);
    EXPECT_EQ(table.GetSlotState(0), SlotState::None);
    EXPECT_TRUE(flights.IsPileIdle(2));
    EXPECT_FALSE(flights.IsBusy());
    EXPECT_EQ(host.clicks, (std::vector<bool>{false, true}));
}

TEST_F(FlightBarrierTest, AClearedTableForgetsItsFlightsAndTheirLateLandings) {
    bool staleRan = false;
    MarkBusy(3);
    engine::Callback<> stale = flights.Start({3}, {}, [&staleRan] { staleRan = true; });
    flights.Clear();
    EXPECT_FALSE(flights.IsBusy());
    // The next deal sends a card to the same pile.
    MarkBusy(3);
    engine::Callback<> fresh = flights.Start({3}, {});
    stale();
    EXPECT_FALSE(staleRan);
    EXPECT_EQ(table.GetSlotState(3), SlotState::Animation);
    EXPECT_TRUE(flights.IsBusy());
    fresh();
    EXPECT_EQ(table.GetSlotState(3), SlotState::None);
    EXPECT_FALSE(flights.IsBusy());
}

}  // namespace
