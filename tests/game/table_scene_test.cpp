// The table on screen: the deal's flights, taps and drags through the pointer path, flights and
// busy piles frame by frame, undo during a flight, the saved game across a restart, the wand's
// guards.
#include <set>

#include "app/UIFloatDialog.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/DataUser.h"
#include "sound/SoundClips.h"
#include "sound/Speaker.h"
#include "table_fixture.h"

namespace {

using namespace game;
using table_test::TableTest;

class TableScene : public TableTest {
  protected:
    void SetUp() override {
        Start();
        mNextDeal = table_test::OrderedDeal();
        ShowAndPlay();
    }
};

TEST_F(TableScene, DealLandsRowByRowAndLiftsTheMaskAfterTheLastFlip) {
    // Fresh deal, frame-exact: the mask stays until 1.35 s after the deal.
    ui().StartNewGame();
    EXPECT_TRUE(ui().mMask->ActiveSelf());
    RunFor(1.30);
    EXPECT_TRUE(ui().mMask->ActiveSelf());
    RunFor(0.1);
    EXPECT_FALSE(ui().mMask->ActiveSelf());
    for (int k = 0; k < 7; ++k) {
        SlotPlay* pile = board().mAllPlaySlotList[k];
        ASSERT_EQ(pile->mCardList.size(), static_cast<size_t>(k + 1));
        for (int i = 0; i <= k; ++i) EXPECT_EQ(pile->mCardList[i]->mFlip, i == k);
        std::vector<engine::Vec3> places = pile->CardPlaces();
        for (int i = 0; i <= k; ++i) {
            EXPECT_NEAR(pile->mCardList[i]->GetPosition().y, places[i].y, 0.6f) << k << " " << i;
        }
    }
    EXPECT_EQ(board().mDeckSlot->mCardList.size(), 24u);
    EXPECT_EQ(board().mDeckSlot->GetPeekCard()->mId, 51);
}

TEST_F(TableScene, TapSendsTheAceToAFoundationInA023SecondFlight) {
    // Pile 1 holds the Ace of spades alone.
    UICard* ace = board().CardById(0);
    TapCard(0);  // two frames: down and up
    EXPECT_EQ(ace->mMatchSlot, board().GetSlotByUC(2));
    EXPECT_EQ(table().GetSlotState(2), SlotState::Animation);
    EXPECT_FALSE(ui().canClick);
    EXPECT_EQ(ui().mScoreNum(), 20);
    EXPECT_EQ(ui().mMoveNum(), 1);
    EXPECT_EQ(ui().mTextScore->GetText(), "20");
    // 0.23 s from the tap's frame: 14 frames at 60 fps land it.
    RunFor(12.0 / 60);
    EXPECT_EQ(table().GetSlotState(2), SlotState::Animation);
    RunFor(3.0 / 60);
    EXPECT_EQ(table().GetSlotState(2), SlotState::None);
    EXPECT_TRUE(ui().canClick);
    EXPECT_TRUE(ui().isCounting);  // a tap starts the clock
    EXPECT_TRUE(ui().mBtnUndo->Interactable());
}

TEST_F(TableScene, DragThroughThePointerPathDropsAndScores) {
    // A top card that fits another pile's top by the rules.
    int from = -1, to = -1;
    for (int a = FIRST_PLAY_SLOT_ID; a < SLOT_COUNT && from < 0; ++a) {
        const SlotData& src = table().GetSlotByUC(a);
        for (int b = FIRST_PLAY_SLOT_ID; b < SLOT_COUNT; ++b) {
            if (a != b && CanDropCard(table().GetSlotByUC(b), src.mCardList.back())) {
                from = a;
                to = b;
                break;
            }
        }
    }
    if (from < 0) GTEST_SKIP() << "no tableau move in this deal";
    const int cardId = table().GetSlotByUC(from).mCardList.back().mId;
    const int scoreBefore = ui().mScoreNum();
    DragTo(CardPoint(cardId), PileDropPoint(to) + engine::Vec2{0, -30});
    EXPECT_EQ(board().CardById(cardId)->mMatchSlot, board().GetSlotByUC(to));
    EXPECT_EQ(ui().mMoveNum(), 1);
    EXPECT_GE(ui().mScoreNum(), scoreBefore);
    EXPECT_TRUE(Settle());
}

TEST_F(TableScene, DragReleasedFarAwayFliesBack) {
    const int cardId = table().GetSlotByUC(12).mCardList.back().mId;
    const engine::Vec3 home = board().CardById(cardId)->GetPosition();
    DragTo(CardPoint(cardId), CardPoint(cardId) + engine::Vec2{0, -400});
    EXPECT_EQ(table().GetSlotState(12), SlotState::Drop);
    RunFor(0.35);
    EXPECT_EQ(table().GetSlotState(12), SlotState::None);
    EXPECT_NEAR(board().CardById(cardId)->GetPosition().y, home.y, 0.6f);
    EXPECT_EQ(ui().mMoveNum(), 0);
}

TEST_F(TableScene, TapBelowTheDragThresholdIsATapNotADrag) {
    auto& input = engine::Input::Instance();
    const engine::Vec2 p = CardPoint(0);
    input.InjectPointerDown(p, engine::PointerSpace::Canvas);
    Frame();
    input.InjectPointerMove(p + engine::Vec2{3, 0}, engine::PointerSpace::Canvas);
    Frame();
    input.InjectPointerUp(p + engine::Vec2{3, 0}, engine::PointerSpace::Canvas);
    Frame();
    EXPECT_EQ(board().CardById(0)->mMatchSlot->mType, CardAnchor::WIN_SLOT_TYPE);
}

TEST_F(TableScene, UndoOfADrawWaitsForTheFlightThenPutsTheCardBack) {
    TapCard(51);  // the stock's top
    EXPECT_EQ(board().mDrawSlot->mCardList.size(), 1u);
    Press(ui().mBtnUndo->GetNode());  // cards still flying: refused
    EXPECT_EQ(board().mDrawSlot->mCardList.size(), 1u);
    RunFor(0.3);
    Press(ui().mBtnUndo->GetNode());
    EXPECT_TRUE(board().mDrawSlot->mCardList.empty());
    EXPECT_EQ(table().GetSlotByUC(DECK_SLOT_ID).mCardList.back().mId, 51);
    EXPECT_FALSE(board().CardById(51)->mFlip);
    EXPECT_EQ(ui().mMoveNum(), 0);
    EXPECT_TRUE(Settle());
    EXPECT_EQ(board().mDeckSlot->GetPeekCard()->mId, 51);
}

TEST_F(TableScene, PauseMidDragSavesTheHandOnItsPileAndResumesAfterRestart) {
    TapCard(0);  // the Ace up: 20 points, one move
    Settle();
    const int cardId = table().GetSlotByUC(12).mCardList.back().mId;
    auto& input = engine::Input::Instance();
    const engine::Vec2 p = CardPoint(cardId);
    input.InjectPointerDown(p, engine::PointerSpace::Canvas);
    Frame();
    input.InjectPointerMove(p + engine::Vec2{0, -120}, engine::PointerSpace::Canvas);
    Frame();
    ASSERT_TRUE(table().IsDragging());
    ui().OnApplicationPause(true);
    const GamePlayingState saved = DataUser::Instance().GetDataGamePlayingSave();
    ASSERT_TRUE(saved.HasTable());
    EXPECT_EQ(saved.mAllCardIDList[SAVED_FIRST_PLAY_LIST + 6].back(), cardId);
    size_t total = 0;
    for (const auto& list : saved.mAllCardIDList) total += list.size();
    EXPECT_EQ(total, 52u);

    Restart();
    ShowAndPlay();
    EXPECT_EQ(ui().mScoreNum(), 20);
    EXPECT_EQ(ui().mMoveNum(), 1);
    EXPECT_EQ(table().GetSlotByUC(2).mCardList.size(), 1u);
    EXPECT_EQ(table().GetSlotByUC(12).mCardList.back().mId, cardId);
    EXPECT_TRUE(board().CardById(cardId)->mFlip);
    EXPECT_FALSE(board().CardById(table().GetSlotByUC(12).mCardList.front().mId)->mFlip);
    EXPECT_FALSE(ui().isCounting);  // the clock waits for the first touch
}

TEST_F(TableScene, WandIsBusyUntilItsStepEndsAndASecondPressDoesNothing) {
    TapCard(0);
    Settle();
    const int before = DataUser::Instance().GetMagicTime();
    Press(ui().mMagicWand);
    EXPECT_TRUE(ui().isMagicWandBusy);
    RunFor(0.5);
    Press(ui().mMagicWand);           // ignored: the first wand still flies
    Press(ui().mBtnUndo->GetNode());  // ignored too
    auto onFoundations = [this] {
        size_t n = 0;
        for (int id = FIRST_WIN_SLOT_ID; id < FIRST_PLAY_SLOT_ID; ++id)
            n += table().GetSlotByUC(id).mCardList.size();
        return n;
    };
    EXPECT_EQ(onFoundations(), 1u);
    RunFor(3);
    Settle();
    EXPECT_FALSE(ui().isMagicWandBusy);
    // The lowest qualifying face-down card: the Ace of hearts, onto an empty foundation.
    EXPECT_EQ(onFoundations(), 2u);
    EXPECT_TRUE(board().CardById(13)->mFlip);
    EXPECT_EQ(board().CardById(13)->mMatchSlot->mType, CardAnchor::WIN_SLOT_TYPE);
    EXPECT_EQ(DataUser::Instance().GetMagicTime(), before - 1);
    EXPECT_FALSE(ui().mMask->ActiveSelf());
    EXPECT_FALSE(ui().mBtnUndo->Interactable());
    EXPECT_EQ(ui().mMagicWandText->GetText(), std::to_string(before - 1));
}

TEST_F(TableScene, NewGameDuringTheWandDropsItsStepAndFreesTheWand) {
    // While the button is pressed (0.3 s), while the rocket flies, while the card flips and flies.
    for (double after : {0.1, 0.6, 2.3, 2.5}) {
        SCOPED_TRACE(after);
        ui().StartNewGame();
        Settle();
        TapCard(0);
        Settle();
        const int before = DataUser::Instance().GetMagicTime();
        Press(ui().mMagicWand);
        RunFor(after);
        ui().StartNewGame();
        EXPECT_FALSE(ui().isMagicWandBusy);
        RunFor(3);
        Settle();
        EXPECT_FALSE(ui().isMagicWandBusy);
        EXPECT_EQ(DataUser::Instance().GetMagicTime(), before);
        for (int id = FIRST_WIN_SLOT_ID; id < FIRST_PLAY_SLOT_ID; ++id)
            EXPECT_TRUE(table().GetSlotByUC(id).Empty());
        EXPECT_FALSE(ui().mMask->ActiveSelf());
        EXPECT_EQ(ui().mMagicWand->LocalScale().x, 1.0f);
    }
}

TEST_F(TableScene, HintShowsACopyAndChangesNothing) {
    Press(ui().mBtnHint);
    EXPECT_FALSE(ui().canHint);
    Press(ui().mBtnHint);  // ignored while showing
    RunFor(0.9);
    EXPECT_TRUE(ui().canHint);
    EXPECT_EQ(ui().mMoveNum(), 0);
    EXPECT_EQ(table().GetSlotByUC(6).mCardList.size(), 1u);
}

TEST_F(TableScene, LeftHandedMirrorsTheButtonsAndTheTopRow) {
    const float undoRight = ui().mBtnUndo->GetNode()->LocalPosition().x;
    const float deckRight = board().mDeckSlot->GetPosition().x;
    records::DataSetting::Instance().SetGameHandType(true);
    ui().RefreshHandType();
    EXPECT_FLOAT_EQ(ui().mBtnUndo->GetNode()->LocalPosition().x, -undoRight);
    EXPECT_FLOAT_EQ(ui().mBtnOption->LocalPosition().x, undoRight);
    EXPECT_FLOAT_EQ(board().mDeckSlot->GetPosition().x, -deckRight);
    EXPECT_EQ(board().mDeckSlot->mCardList.size(), 24u);
    EXPECT_EQ(ui().mMagicWand->Parent(), ui().mMagicWandLeft);
}

}  // namespace

namespace {

using namespace game;

class TableFaults : public table_test::TableTest {
  protected:
    // The Ace of spades alone on pile 1, the 2 of spades face down at the bottom of pile 2, the
    // other Aces in the stock: the wand's only candidate is the 2 once the Ace is up.
    static std::vector<int> WandDeal() {
        std::vector<int> ids{0, 1};
        for (int id = 2; id < CARD_COUNT; ++id) {
            if (id != 13 && id != 26 && id != 39) ids.push_back(id);
        }
        for (int id : {13, 26, 39}) ids.push_back(id);
        return ids;
    }
};

TEST_F(TableFaults, WandRechecksItsTargetAndSpendsNothingWhenItNoLongerFits) {
    Start();
    mNextDeal = WandDeal();
    ShowAndPlay();
    TapCard(0);
    ASSERT_TRUE(Settle());
    const int before = DataUser::Instance().GetMagicTime();
    Press(ui().mMagicWand);
    RunFor(0.8);
    ASSERT_TRUE(ui().isMagicWandBusy);
    // The Ace leaves its foundation while the rocket flies (the table changed under the wand).
    board().Undo();
    ASSERT_TRUE(table().GetSlotByUC(2).Empty());
    RunFor(3);
    EXPECT_FALSE(ui().isMagicWandBusy);
    EXPECT_FALSE(ui().mMask->ActiveSelf());
    EXPECT_EQ(DataUser::Instance().GetMagicTime(), before);
    EXPECT_FALSE(board().CardById(1)->mFlip);
    EXPECT_EQ(board().CardById(1)->mMatchSlot->mId, 7);
}

// No level row for the new game (none in the copy, none in the delivered file): the player still
// gets a whole deck to play, and the error is logged.
TEST_F(TableFaults, ANewGameWithoutALevelRowDealsAShuffledDeck) {
    Start();
    mNextDeal = std::nullopt;
    ShowAndPlay();
    ASSERT_TRUE(Settle());
    std::set<int> dealt;
    for (int id = 0; id < SLOT_COUNT; ++id) {
        for (const Card& card : table().GetSlotByUC(id).mCardList) dealt.insert(card.mId);
    }
    EXPECT_EQ(dealt.size(), 52u);
    EXPECT_EQ(board().mDeckSlot->mCardList.size(), 24u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("UIGame no deal for the new game"), std::string::npos) << errors[0];
    // The deal is kept as any other, so a retry replays it.
    EXPECT_EQ(DataUser::Instance().GetDataGamePlayingSave().mCurrentCardList.size(), 52u);
}

TEST_F(TableFaults, PauseWhileAnUndoneDrawFliesBackSavesTheStockInOrder) {
    Start();
    mNextDeal = table_test::OrderedDeal();
    ShowAndPlay();
    records::DataSetting::Instance().SetGameCardNum(false);  // draw three from the next game
    ui().StartNewGame();
    Settle();
    ASSERT_TRUE(ui().isDraw3Card);
    TapCard(51);
    ASSERT_TRUE(Settle());
    Press(ui().mBtnUndo->GetNode());
    Frame();
    ui().OnApplicationPause(true);  // the three cards are still in the air
    const GamePlayingState saved = DataUser::Instance().GetDataGamePlayingSave();
    ASSERT_TRUE(saved.HasTable());
    const std::vector<int>& stock = saved.mAllCardIDList[SAVED_DECK_LIST];
    ASSERT_EQ(stock.size(), 24u);
    EXPECT_EQ(std::vector<int>(stock.end() - 3, stock.end()), (std::vector<int>{49, 50, 51}));
    EXPECT_TRUE(saved.mAllCardIDList[SAVED_DRAW_LIST].empty());
    EXPECT_FALSE(saved.isDrawOneCard);
}

TEST_F(TableFaults, APopUpFreezesTheClockAndTheNextTouchRestartsIt) {
    Start();
    mNextDeal = table_test::OrderedDeal();
    ShowAndPlay();
    TapCard(51);
    RunFor(2.5);
    EXPECT_EQ(ui().mTimeNum(), 2);
    engine::Node* popupNode = engine::Scene::Instance().Root()->AddChild("Popup");
    auto* popup = popupNode->AddComponent<app::UIFloatDialog>();
    ui().SignInFloatSonDialog(popup);
    EXPECT_FALSE(ui().isCounting);
    RunFor(3);
    EXPECT_EQ(ui().mTimeNum(), 2);
    ui().SignOutFloatSonDialog(popup);
    TapCard(50);
    RunFor(1.05);
    EXPECT_EQ(ui().mTimeNum(), 3);
    EXPECT_EQ(ui().mTextTime->GetText(), "00:03");
}

TEST_F(TableFaults, BottomBarTogglesBackAndTheRefillControlWaitsForFlights) {
    Start();
    mNextDeal = table_test::OrderedDeal();
    ShowAndPlay();
    engine::Node* bar = ui().GetNode()->Find("Safe/Bottom/Bar");
    const engine::Vec2 home = bar->AnchoredPosition();
    ui().BtnSetBottomUpDown();
    RunFor(0.4);
    EXPECT_TRUE(ui().bottomIsDown);
    EXPECT_LT(bar->AnchoredPosition().y, home.y - 100);
    EXPECT_TRUE(ui().mToggleUp->ActiveSelf());
    ui().BtnSetBottomUpDown();
    RunFor(0.4);
    EXPECT_FALSE(ui().bottomIsDown);
    EXPECT_NEAR(bar->AnchoredPosition().y, home.y, 0.01f);
    EXPECT_TRUE(ui().mToggleDown->ActiveSelf());
    EXPECT_FALSE(ui().mToggleUp->ActiveSelf());

    // Empty the stock, then refill: refused while the last draw flies.
    for (int i = 0; i < 24; ++i) {
        TapCard(board().mDeckSlot->GetPeekCard()->mId);
        Settle();
    }
    ASSERT_TRUE(board().mDeckSlot->mCardList.empty());
    ui().SetCanClick(false);
    ui().BtnResetDeckCard();
    EXPECT_TRUE(board().mDeckSlot->mCardList.empty());
    ui().SetCanClick(true);
    const int moves = ui().mMoveNum();
    ui().BtnResetDeckCard();
    EXPECT_EQ(board().mDeckSlot->mCardList.size(), board().mDeckSlot->Data().mCardList.size());
    EXPECT_EQ(ui().mMoveNum(), moves + 1);
    EXPECT_TRUE(Settle());
}

TEST_F(TableFaults, ModeCaptionAndWandCountText) {
    Start();
    mNextDeal = table_test::OrderedDeal();
    ShowAndPlay();
    EXPECT_EQ(ui().mTextModeName->GetText(), "Classic");
    host.SetCurrentGameMode(ManagerConfig::GameMode::daily);
    ui().UpdateModeText();
    EXPECT_EQ(ui().mTextModeName->GetText(), "Daily");
    DataUser::Instance().DecreaseMagicTime(10);
    ui().UpdateMagicTime();
    EXPECT_EQ(ui().mMagicWandText->GetText(), "<size=35>+</size>");
    EXPECT_EQ(ui().mMagicWandText->ShownText(), "+");
}

}  // namespace

namespace {

using namespace game;

class TableSounds : public table_test::TableTest {
  protected:
    int Count(const char* clip) {
        const std::string path = engine::Assets::Instance().SoundPath(clip);
        int n = 0;
        for (const std::string& played : mAudio->EffectPaths()) n += played == path;
        return n;
    }
};

TEST_F(TableSounds, EachEffectPlaysAtItsMoment) {
    Start();
    mNextDeal = table_test::OrderedDeal();
    ShowAndPlay();
    sound::Speaker::Instance().InitSpeaker();
    TapCard(0);  // the Ace flies to a foundation: its sound when it lands
    EXPECT_EQ(Count(sound::kCardBackSiteClip), 0);
    Settle();
    EXPECT_EQ(Count(sound::kCardBackSiteClip), 1);
    TapCard(51);
    EXPECT_EQ(Count(sound::kCardDrawOneClip), 1);
    Settle();
    // A face-up card that fits nowhere shakes with one error sound.
    TapCard(table().GetSlotByUC(7).mCardList.back().mId);
    EXPECT_EQ(Count(sound::kCardErrorClip), 1);
    // Undoing the draw plays no placing or foundation sound.
    Press(ui().mBtnUndo->GetNode());
    Settle();
    EXPECT_EQ(Count(sound::kCardBackSiteClip), 1);
    EXPECT_EQ(Count(sound::kCardPlacedClip), 0);
}

}  // namespace

namespace {

using namespace game;

class TableOverlap : public table_test::TableTest {};

TEST_F(TableOverlap, ATapOnACardStillFlyingFromTheStockIsAStockTap) {
    // The stock's top is the Ace of diamonds: drawn, then tapped in mid-air. The tap meant the
    // stock, which ignores taps while it flies: the Ace lands on the waste, not on a foundation.
    Start();
    std::vector<int> ids = table_test::OrderedDeal();
    std::swap(ids[51], ids[39]);
    mNextDeal = ids;
    ShowAndPlay();
    TapCard(39);
    ASSERT_EQ(table().GetSlotState(DECK_SLOT_ID), SlotState::Animation);
    TapCard(39);  // still flying
    EXPECT_TRUE(Settle());
    EXPECT_EQ(board().CardById(39)->mMatchSlot->mType, CardAnchor::DRAW_SLOT_TYPE);
    EXPECT_EQ(table().GetSlotState(DECK_SLOT_ID), SlotState::None);
    EXPECT_EQ(table().GetSlotState(DRAW_SLOT_ID), SlotState::None);
    // The stock draws again.
    TapCard(board().mDeckSlot->GetPeekCard()->mId);
    EXPECT_TRUE(Settle());
    EXPECT_EQ(board().mDrawSlot->mCardList.size(), 2u);
}

}  // namespace

namespace {

using namespace game;

class TableOverlapDraw : public table_test::TableTest {};

TEST_F(TableOverlapDraw, ADrawDuringAWasteCardsFlightBackLandsBoth) {
    Start();
    mNextDeal = table_test::OrderedDeal();
    ShowAndPlay();
    TapCard(51);
    ASSERT_TRUE(Settle());
    // The waste's top dragged off and released over nothing: it flies back for 0.3 s...
    DragTo(CardPoint(51), CardPoint(51) + engine::Vec2{0, -500}, 4);
    ASSERT_EQ(table().GetSlotState(DRAW_SLOT_ID), SlotState::Drop);
    // ...while the stock draws the next card.
    TapCard(50);
    EXPECT_TRUE(Settle());
    EXPECT_EQ(table().GetSlotState(DECK_SLOT_ID), SlotState::None);
    ASSERT_EQ(board().mDrawSlot->mCardList.size(), 2u);
    const engine::Vec3 x = board().mDrawSlot->GetPosition();
    EXPECT_NEAR(board().CardById(50)->GetPosition().x, x.x, 1);
    EXPECT_NEAR(board().CardById(51)->GetPosition().x, x.x - board().mDrawSlot->cardSpace, 1);
}

}  // namespace
