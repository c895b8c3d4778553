// The badge on the game screen: it follows a game from winnable to lost, takes the game back to the
// last winnable position, hides with its switch, and ends cleanly with the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/ui/Text.h"
#include "game/status/WinnableBadge.h"
#include "game/table_fixture.h"
#include "records/ExtraPlayState.h"
#include "status/losing_line.h"

namespace {

using game::Verdict;

class WinnableBadgeTest : public table_test::TableTest {
  protected:
    void StartLosingDeal() {
        mNextDeal = status_test::LOSING_DEAL;
        Start();
        ShowAndPlay();
        badge = ui().GetNode()->Find("Safe/Hud/WinnableBadge")->GetComponent<game::WinnableBadge>();
        ASSERT_NE(badge, nullptr);
    }
    // Frames until the badge has a verdict for the table as it is. The worker runs in real time
    // beside the stepped frames, so frames are spaced out a little; no deadline.
    game::Verdict Await() {
        Frame();
        while (badge->IsShown() && badge->GetVerdict() == game::Verdict::Thinking) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frame();
        }
        return badge->GetVerdict();
    }
    void Play(std::pair<int, int> tap) {
        if (tap.first < 0) {
            board().TapStock();
        } else {
            board().TapCard(tap.first, tap.second);
        }
        ASSERT_TRUE(Settle());
    }
    std::string Label() { return badge->GetNode()->Find("Label")->GetComponent<engine::Text>()->Term(); }

    game::WinnableBadge* badge = nullptr;
};

TEST_F(WinnableBadgeTest, FollowsTheGameAndUndoesToTheLastWinnablePosition) {
    StartLosingDeal();
    EXPECT_TRUE(badge->IsShown());
    EXPECT_EQ(Await(), Verdict::Winnable);
    EXPECT_EQ(Label(), "WINNABLE_YES");
    for (size_t i = 0; i < status_test::WINNABLE_LINE.size(); ++i) {
        Play(status_test::WINNABLE_LINE[i]);
        // Every few moves, as a player who looks now and then: each verdict is of the table then.
        if (i % 9 == 8) {
            EXPECT_EQ(Await(), Verdict::Winnable) << "after tap " << i;
        }
    }
    EXPECT_EQ(Await(), Verdict::Winnable);
    const size_t depth = table().GetMoveHistory().GetMoveList().size();
    Play(status_test::LOSING_TAP);
    EXPECT_EQ(Await(), Verdict::Lost);
    EXPECT_EQ(Label(), "WINNABLE_NO");

    // A further move does not move the last winnable position.
    Play({-1, 0});
    EXPECT_EQ(Await(), Verdict::Lost);
    ASSERT_TRUE(badge->CanUndoToWinnable());
    const int score = ui().mScoreNum();
    badge->UndoToLastWinnable();
    for (int i = 0; i < 600 && badge->IsUndoing(); ++i) Frame();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(table().GetMoveHistory().GetMoveList().size(), depth);
    EXPECT_LE(ui().mScoreNum(), score) << "the undo takes back the points of the moves";
    EXPECT_EQ(Await(), Verdict::Winnable);
    EXPECT_FALSE(badge->CanUndoToWinnable()) << "the table is at that position now";
}

TEST_F(WinnableBadgeTest, HidesWithItsSwitchAndWhenNoGameIsOn) {
    StartLosingDeal();
    EXPECT_EQ(Await(), Verdict::Winnable);
    records::ExtraPlayState::Instance().SetWinnableBadge(false);
    Frame();
    EXPECT_FALSE(badge->IsShown());
    EXPECT_FALSE(badge->GetNode()->Find("Label")->ActiveInHierarchy());
    records::ExtraPlayState::Instance().SetWinnableBadge(true);
    EXPECT_EQ(Await(), Verdict::Winnable);

    // The switch is stored under its own key, which a new run reads back.
    records::ExtraPlayState::Instance().SetWinnableBadge(false);
    EXPECT_NE(mStore->GetString(records::ExtraPlayState::kSaveKey).find("\"mWinnableBadge\":false"),
              std::string::npos);
    Restart();
    EXPECT_FALSE(records::ExtraPlayState::Instance().GetWinnableBadge());

    records::ExtraPlayState::Instance().SetWinnableBadge(true);
    ui().GameGiveUp();
    Frame();
    auto* fresh = ui().GetNode()->Find("Safe/Hud/WinnableBadge")->GetComponent<game::WinnableBadge>();
    EXPECT_FALSE(fresh->IsShown());
}

TEST_F(WinnableBadgeTest, WaitsInTheBackgroundAndEndsWithTheScreen) {
    StartLosingDeal();
    EXPECT_EQ(Await(), Verdict::Winnable);
    // In the background the new position waits, however long: the search cannot have run.
    ui().OnApplicationPause(true);
    board().TapStock();
    ASSERT_TRUE(Settle());
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frame();
    }
    EXPECT_EQ(badge->GetVerdict(), Verdict::Thinking);
    ui().OnApplicationPause(false);
    EXPECT_EQ(Await(), Verdict::Winnable);

    // A screen destroyed with its search unanswered takes no answer after it.
    ui().OnApplicationPause(true);
    board().TapStock();
    Frame();
    ASSERT_EQ(badge->GetVerdict(), Verdict::Thinking);
    ui().GetNode()->Destroy();
    Frame();
    Frame();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
