// One player's whole session, every step through the pointer path with the controller and every
// screen present: the loading screen, options, a theme, a classic deal typed on the deal pad and
// won in draw one (its known winning line, then the automatic finish), a retry, a new game from
// the menu, the wand, the app closed mid-game and started again over the same store, a daily
// challenge won from the calendar and a language switch. Each step checks what the player would
// see and what the store keeps, and the table's counters against its move record.
#include <sstream>

#include "e2e/play_soak.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollGrid.h"
#include "engine/ui/Toggle.h"
#include "game/DataTheme.h"
#include "game/ManagerSprite.h"
#include "game/level_lines.h"
#include "game/line_player.h"
#include "platform/Localization.h"
#include "platform/Random.h"
#include "records/DataCalendarChallenge.h"
#include "records/DataCardStatistic.h"
#include "records/DataStatistics.h"
#include "screens/UIDailyChallenge.h"
#include "screens/UIDailyChallengeCalendarDateItem.h"
#include "screens/UIDailyChallengeCalendarMonthItem.h"
#include "screens/UIDealPad.h"
#include "screens/UILanguage.h"
#include "screens/UIOption.h"
#include "screens/UITheme.h"
#include "screens/UIThemeItems.h"
#include "screens/UIWin.h"
#include "sound/Speaker.h"

namespace {

using namespace game;
using records::CardStatistic;
using records::DataCardStatistic;
using records::DataSetting;
using records::DataStatistics;

// Deal 2063 of the classic table: its draw-one line is the shortest delivered one.
constexpr int kClassicDeal = 2063;
// 9 March 2026 on the calendar's last page: daily id 71.
constexpr int kDailyDate = 9;
constexpr int kDailyId = kDailyDate + 3 * 31 - 31;

// Every pile's cards and faces, and the counters: what a resumed game must bring back.
struct TableLook {
    std::vector<std::vector<std::pair<int, bool>>> piles;
    int moves = 0;
    int score = 0;
    bool operator==(const TableLook&) const = default;
    friend void PrintTo(const TableLook& look, std::ostream* out) {
        *out << "moves " << look.moves << " score " << look.score << " piles";
        for (const auto& pile : look.piles) {
            *out << " |";
            for (const auto& [id, up] : pile) *out << " " << id << (up ? "+" : "");
        }
    }
};

class PlayerSession : public soaktest::PlaySoak {
  protected:
    // At the middle of the widget's rect, where a finger lands (list rows hang from their top).
    void TapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->ActiveInHierarchy()) << node->Path();
        TapAt(node->WorldRect().Center());
    }
    void TapWidget(engine::Component* widget) { TapNode(widget ? widget->GetNode() : nullptr); }
    template <class D>
    void TapInDialog(D* dialog, const char* path) {
        ASSERT_NE(dialog, nullptr);
        TapNode(dialog->GetNode()->Find(path));
    }

    std::vector<LineMove> Line(size_t row, bool draw3) {
        std::istringstream both(mLevels.solutions.at(row));
        std::string one, three;
        both >> one >> three;
        std::optional<std::vector<LineMove>> line = game_test::DecodeLevelLine(draw3 ? three : one);
        EXPECT_TRUE(line) << "row " << row;
        return line.value_or(std::vector<LineMove>{});
    }
    std::vector<int> Deal(size_t row) { return levels::SplitLineToListInt(mLevels.rows.at(row)); }
    const std::vector<int>& SavedDeal() {
        return DataUser::Instance().GetDataGamePlayingSave().mCurrentCardList;
    }

    static TableLook LookOf(const TableModel& model) {
        TableLook look;
        for (int id = 0; id < SLOT_COUNT; ++id) {
            look.piles.emplace_back();
            for (const Card& card : model.GetSlotByUC(id).mCardList)
                look.piles.back().push_back({card.mId, card.mFlip});
        }
        look.moves = model.mMoveNum;
        look.score = model.mScoreNum;
        return look;
    }
    TableLook Look() { return LookOf(table()); }

    // The table at rest, whole, and its counters true to its move record.
    void CheckTable() {
        CheckAtRest();
        ASSERT_FALSE(HasFatalFailure());
    }

    // Plays the line through the pointer path until the automatic finish is offered, then taps it
    // and waits for the win dialog. Answers the moves played by hand.
    int PlayToTheWin(const std::vector<LineMove>& line) {
        game_test::LinePlayer player(*ui(), [this] { Frame(); });
        int played = 0;
        for (const LineMove& move : line) {
            EXPECT_TRUE(FramesUntil([&] { return player.Quiet(); })) << "move " << played;
            if (ui()->mBtnAutoPlay->ActiveInHierarchy()) break;
            const std::string why = player.Play(move);
            EXPECT_EQ(why, "") << "move " << played;
            if (!why.empty()) return played;
            ++played;
        }
        EXPECT_TRUE(FramesUntil([&] { return player.Quiet(); }));
        EXPECT_TRUE(ui()->mBtnAutoPlay->ActiveInHierarchy()) << "no automatic finish offered";
        EXPECT_FALSE(ui()->mFinishedGame);
        TapNode(ui()->mBtnAutoPlay);
        EXPECT_TRUE(FramesUntil([&] { return ui()->mFinishedGame; }, 60 * 20));
        EXPECT_TRUE(Opened(control->uiWin));
        return played;
    }

    // Opens the menu from the game screen's button.
    screens::UIMenu* OpenMenu() {
        TapNode(ui()->mBtnMenu);
        EXPECT_TRUE(Opened(control->uiMenu));
        return control->uiMenu.Get();
    }
    // The dialog's close button, then its closing animation.
    template <class D>
    void CloseWithItsButton(engine::Ref<D> dialog) {
        TapInDialog(dialog.Get(), "Panel/BtnClose");
        EXPECT_TRUE(Gone(dialog));
        Frames(40);
    }
};

TEST_F(PlayerSession, AWholeSessionThroughEveryScreenKeepsWhatThePlayerSees) {
    // --- loading: the loading screen fills, then a dealt game waits on the table ---
    // The random deals are this run's own, so the session plays the same tables every time.
    platform::Random::Instance().Seed(21);
    engine::Node* main = app::CreateMainScene(root());
    ASSERT_NE(main, nullptr);
    control = main->GetComponent<app::UIControl>();
    ASSERT_NE(control, nullptr);
    Frames(5);
    ASSERT_TRUE(control->uiLoadingScene);
    EXPECT_TRUE(control->uiLoadingScene->GetNode()->ActiveInHierarchy());
    EXPECT_FALSE(control->uiGame && control->uiGame->isPlayingGame);
    ASSERT_TRUE(FramesUntil(
        [&] { return control->uiGame && ui()->isPlayingGame && !ui()->mMask->ActiveSelf() && Quiet(); }));
    EXPECT_FALSE(control->uiLoadingScene && control->uiLoadingScene->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(DataStatistics::Instance().AppTimes(), 1);
    EXPECT_EQ(SavedDeal().size(), static_cast<size_t>(CARD_COUNT));
    EXPECT_EQ(TextOf(ui()->mTextMove), "0");
    CheckTable();
    ASSERT_FALSE(ui()->isDraw3Card);

    // --- options: sound off, stored at once ---
    ASSERT_TRUE(DataSetting::Instance().GetGameSound());
    TapNode(ui()->mBtnOption);
    ASSERT_TRUE(Opened(control->uiOption));
    TapWidget(control->uiOption->ToggleSound);
    EXPECT_FALSE(DataSetting::Instance().GetGameSound());
    EXPECT_FALSE(sound::Speaker::Instance().SoundIsOn());
    CloseWithItsButton(control->uiOption);

    // --- a theme: background 5 picked and applied dresses the screen ---
    TapNode(ui()->mBtnTheme);
    ASSERT_TRUE(Opened(control->uiTheme));
    {
        screens::UITheme* theme = control->uiTheme.Get();
        engine::Node* item = theme->mBgScroll->ShownItem(5);
        ASSERT_NE(item, nullptr);
        TapNode(item);
        TapInDialog(theme, "Box/BtnApply");
        EXPECT_TRUE(FramesUntil([&] { return !theme->IsShow(); }));
        Frames(40);
    }
    EXPECT_EQ(DataTheme::Instance().GetBgId(), 5);
    EXPECT_EQ(control->mBottomBG->GetSprite().name, ManagerSprite::Instance().Bg(5).name);

    // --- a classic deal typed on the deal pad, won in draw one ---
    const CardStatistic before = DataCardStatistic::Instance().GetDraw1Statictis();
    TapInDialog(OpenMenu(), "Panel/BtnDealNumber");
    screens::UIDealPad* pad = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        pad = control->canvas->GetComponentInChildren<screens::UIDealPad>();
        return pad && pad->IsShow();
    }));
    Frames(40);
    for (char digit : std::to_string(kClassicDeal))
        TapInDialog(pad, ("Panel/Key" + std::string(1, digit)).c_str());
    engine::Ref<screens::UIDealPad> padRef(pad);
    TapInDialog(pad, "Panel/KeyPlay");
    ASSERT_TRUE(Gone(padRef));
    ASSERT_TRUE(FramesUntil([&] { return !TopDialog() && table().mMoveNum == 0 && Quiet(); }));
    EXPECT_EQ(SavedDeal(), Deal(kClassicDeal - 1));
    // The game given up for it counts as a game lost.
    EXPECT_EQ(DataCardStatistic::Instance().GetDraw1Statictis().gamePlayTime, before.gamePlayTime + 1);
    const int byHand = PlayToTheWin(Line(kClassicDeal - 1, false));
    ASSERT_FALSE(HasFailure());
    EXPECT_GT(byHand, 20);
    CheckTable();
    {
        const CardStatistic& won = DataCardStatistic::Instance().GetDraw1Statictis();
        EXPECT_EQ(won.gamePlayTime, before.gamePlayTime + 2);
        EXPECT_EQ(won.gameWinTime, before.gameWinTime + 1);
        EXPECT_EQ(won.mBestScore, table().mScoreNum);
        EXPECT_EQ(won.mBestMoves, table().mMoveNum);
        EXPECT_EQ(DataStatistics::Instance().WinTimes(), 1);
        EXPECT_EQ(TextOf(control->uiWin->mTextScore), std::to_string(table().mScoreNum));
        EXPECT_EQ(TextOf(control->uiWin->mTextMove), std::to_string(table().mMoveNum));
        EXPECT_EQ(DataCardStatistic::Instance().GetWinStatistic().mBestAllScore, table().mScoreNum);
    }
    // The won game is no longer one to resume.
    EXPECT_FALSE(DataUser::Instance().GetDataGamePlayingSave().HasTable());
    TapInDialog(control->uiWin.Get(), "Panel/BtnPlay");
    ASSERT_TRUE(
        FramesUntil([&] { return !TopDialog() && ui()->isPlayingGame && table().mMoveNum == 0 && Quiet(); }));
    CheckTable();

    // --- a retry: a few moves, then the menu deals the same cards again from the start ---
    const std::vector<int> retried = SavedDeal();
    ASSERT_EQ(retried.size(), static_cast<size_t>(CARD_COUNT));
    for (int i = 0; i < 3; ++i) {
        TapStock();
        ASSERT_TRUE(Settle());
    }
    FollowHint();
    CheckTable();
    ASSERT_GE(table().mMoveNum, 3);
    const TableLook dealt = [&] {
        TableModel fresh;
        fresh.StartNewGame(retried, false);
        return LookOf(fresh);
    }();
    TapInDialog(OpenMenu(), "Panel/BtnReplay");
    ASSERT_TRUE(FramesUntil([&] { return !TopDialog() && table().mMoveNum == 0 && Quiet(); }));
    CheckTable();
    EXPECT_EQ(SavedDeal(), retried);
    EXPECT_EQ(Look(), dealt);
    EXPECT_EQ(TextOf(ui()->mTextScore), "0");

    // --- a new game from the menu: other cards, the one given up counted lost ---
    const int gamesBefore = DataCardStatistic::Instance().GetDraw1Statictis().gamePlayTime;
    TapStock();
    ASSERT_TRUE(Settle());
    TapInDialog(OpenMenu(), "Panel/BtnPlay");
    ASSERT_TRUE(FramesUntil([&] { return !TopDialog() && table().mMoveNum == 0 && Quiet(); }));
    CheckTable();
    EXPECT_NE(SavedDeal(), retried);
    EXPECT_EQ(DataCardStatistic::Instance().GetDraw1Statictis().gamePlayTime, gamesBefore + 1);

    // --- the wand: one use spent on a move that counts and can never be undone ---
    DataUser::Instance().AddMagicTime(2);
    const int uses = DataUser::Instance().GetMagicTime();
    const int movesBeforeWand = table().mMoveNum;
    ASSERT_TRUE(table().FindMagicWandCard());
    TapNode(ui()->mMagicWand);
    ASSERT_TRUE(FramesUntil([&] { return !ui()->isMagicWandBusy && Quiet(); }, 60 * 10));
    CheckTable();
    EXPECT_EQ(DataUser::Instance().GetMagicTime(), uses - 1);
    EXPECT_EQ(TextOf(ui()->mMagicWandText), std::to_string(uses - 1));
    ASSERT_EQ(table().mMoveNum, movesBeforeWand + 1);
    EXPECT_FALSE(table().GetMoveHistory().GetMoveList().back().canUndo);
    TapNode(ui()->mBtnUndo->GetNode());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(table().mMoveNum, movesBeforeWand + 1);

    // --- the app closed mid-game and started again: the same table comes back ---
    for (int i = 0; i < 4; ++i) {
        FollowHint();
        ASSERT_TRUE(Settle());
    }
    CheckTable();
    const TableLook leftOff = Look();
    const std::vector<int> leftDeal = SavedDeal();
    // Closing on the phone sends the app to the background first, as the desktop shell's quit does.
    control->OnApplicationPause(true);
    Restart();
    platform::Random::Instance().Seed(22);
    ASSERT_NE(Boot(), nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Look(), leftOff);
    carried = {leftOff.moves, leftOff.score};
    EXPECT_EQ(SavedDeal(), leftDeal);
    EXPECT_EQ(DataStatistics::Instance().AppTimes(), 2);
    CheckTable();
    // What was set before the close holds after it.
    EXPECT_FALSE(DataSetting::Instance().GetGameSound());
    EXPECT_EQ(control->mBottomBG->GetSprite().name, ManagerSprite::Instance().Bg(5).name);
    EXPECT_EQ(DataUser::Instance().GetMagicTime(), uses - 1);

    // --- a daily challenge picked on the calendar and won ---
    TapInDialog(OpenMenu(), "Panel/BtnDaily");
    ASSERT_TRUE(Opened(control->uiDailyChallenge));
    screens::UIDailyChallenge* daily = control->uiDailyChallenge.Get();
    auto* month = daily->mCalendarMonthItem;
    EXPECT_FALSE(records::DataCalendarChallenge::Instance().GetDateComplete(11, kDailyDate));
    TapNode(month->mCurrentMonthDateItems[kDailyDate - 1]->mContent);
    TapNode(month->mPlayButtonOn);
    carried = {};
    ASSERT_TRUE(Gone(control->uiDailyChallenge));
    ASSERT_TRUE(FramesUntil([&] { return table().mMoveNum == 0 && Quiet() && !ui()->mMask->ActiveSelf(); }));
    EXPECT_EQ(SavedDeal(), Deal(kClassicRows + kDailyId));
    EXPECT_EQ(control->GetDailyChallengeId(), kDailyId);
    PlayToTheWin(Line(kClassicRows + kDailyId, false));
    ASSERT_FALSE(HasFailure());
    CheckTable();
    EXPECT_EQ(TextOf(control->uiWin->mTextBtn), "Done");
    TapInDialog(control->uiWin.Get(), "Panel/BtnPlay");
    ASSERT_TRUE(FramesUntil([&] { return daily->IsShow(); }));
    ASSERT_TRUE(
        FramesUntil([&] { return control->canvas->Find("AnimationDailyFinish") == nullptr; }, 60 * 5));
    Frames(12);
    EXPECT_TRUE(records::DataCalendarChallenge::Instance().GetDateComplete(11, kDailyDate));
    EXPECT_TRUE(month->mCurrentMonthDateItems[kDailyDate - 1]->mFinishDay->ActiveSelf());
    EXPECT_EQ(TextOf(daily->mMonthCompleteText), "1");
    EXPECT_EQ(DataStatistics::Instance().WinTimes(), 2);
    PressBack();
    ASSERT_TRUE(FramesUntil([&] { return !daily->IsShow(); }));
    Frames(40);

    // --- a language switched from the options: the screen reads in it at once and after a start ---
    EXPECT_EQ(TextOf(ui()->GetNode()->Find("Safe/Hud/Time/Caption")->GetComponent<engine::Text>()), "TIME");
    TapNode(ui()->mBtnOption);
    ASSERT_TRUE(Opened(control->uiOption));
    TapInDialog(control->uiOption.Get(), "Panel/BtnLanguage");
    ASSERT_TRUE(Opened(control->uiLanguage));
    Frames(40);
    TapWidget(control->uiLanguage->mGerman);
    EXPECT_EQ(DataSetting::Instance().GetLanguage(), DataSetting::Language::German);
    EXPECT_EQ(platform::Localization::Instance().CurrentLanguageCode(), "de");
    EXPECT_EQ(TextOf(ui()->GetNode()->Find("Safe/Hud/Time/Caption")->GetComponent<engine::Text>()), "ZEIT");
    CloseEveryPopup();
    EXPECT_FALSE(TopDialog());
    Restart();
    ASSERT_NE(Boot(), nullptr);
    EXPECT_EQ(TextOf(ui()->GetNode()->Find("Safe/Hud/Time/Caption")->GetComponent<engine::Text>()), "ZEIT");
    EXPECT_EQ(DataStatistics::Instance().WinTimes(), 2);
    EXPECT_TRUE(records::DataCalendarChallenge::Instance().GetDateComplete(11, kDailyDate));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
