#pragma once
// A random player on the whole app: taps, drags, draws, undos, hints, wand presses, the automatic
// finish and every pop-up it can reach, all through the pointer path with the controller and the
// screens present, often acting again before earlier flights land. Whenever the table comes to
// rest it checks the table as a whole: 52 cards on the 13 piles once each, the scene in step with
// the model, every pile idle, and the counters equal to what the move record adds up to.
//
// A share of the games is played to the win: a delivered level's winning line, with undos that are
// played again, pop-ups, hints and wand moves between its moves (after a wand move the solver
// finds the rest of the way), so the score is checked with its win bonus too.
#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/CurrentTopDialog.h"
#include "engine/ui/Button.h"
#include "game/Board.h"
#include "game/DataUser.h"
#include "game/Slots.h"
#include "game/UICard.h"
#include "game/UISlot.h"
#include "game/level_lines.h"
#include "game/line_player.h"
#include "game/model/Rules.h"
#include "game/status/WinnableBadge.h"
#include "records/DataCardStatistic.h"
#include "records/DataSetting.h"
#include "screens/UIMenu.h"
#include "screens/UIWin.h"
#include "screens/screens_fixture.h"
#include "solver/Solver.h"
#include "support/pointer_path.h"

namespace soaktest {

using namespace game;

class PlaySoak : public screenstest::ScreensTest {
  protected:
    struct Tally {
        int games = 0;
        int wins = 0;
        int steps = 0;
        int popups = 0;
        int linesWon = 0;  // games played to the win on a winning line
        int wandMoves = 0;
        int undos = 0;
    };

    // Plays `games` games (a game ends with a win or after `stepsPerGame` steps, when the menu
    // deals a new one); every `winEvery`-th game (0: none) is played to the win. Stops at the
    // first broken check.
    void Play(unsigned seed, int games, int stepsPerGame, int winEvery = 0) {
        ASSERT_NE(Boot(), nullptr);
        std::mt19937 rng(seed);
        mSeed = seed;
        // Deals from the run's own seed, so that a seed replays the same session.
        ui()->mLevelSource = [this](bool, int) -> std::optional<std::vector<int>> {
            if (mNextDeal) return mNextDeal;
            std::vector<int> ids(CARD_COUNT);
            for (int i = 0; i < CARD_COUNT; ++i) ids[i] = i;
            std::shuffle(ids.begin(), ids.end(), mDealRng);
            return ids;
        };
        mDealRng.seed(seed);
        NewGameFromTheMenu(false);
        if (HasFatalFailure()) return;
        for (int g = 0; g < games; ++g) {
            mGame = g;
            if (winEvery > 0 && g % winEvery == winEvery - 1) {
                PlayToTheWin(rng);
                if (HasFatalFailure()) return;
                ++tally.games;
                continue;
            }
            const int wins = tally.wins;
            for (int step = 0; step < stepsPerGame && tally.wins == wins; ++step) {
                mStep = step;
                Act(rng);
                ++tally.steps;
                // Often act again before the flights land.
                if (rng() % 3 == 0) continue;
                CheckAtRest();
                if (HasFatalFailure()) return;
            }
            CheckAtRest();
            if (HasFatalFailure()) return;
            if (tally.wins == wins) NewGameFromTheMenu(rng() % 2 == 0);
            if (HasFatalFailure()) return;
            ++tally.games;
        }
        EXPECT_TRUE(errors.empty()) << Where() << errors.front();
    }

    std::string Where() const {
        return "seed " + std::to_string(mSeed) + " game " + std::to_string(mGame) + " step " +
               std::to_string(mStep) + ": ";
    }

    TableModel& table() { return ui()->mBoard->Table(); }
    Board& board() { return *ui()->mBoard; }

    engine::Vec2 Point(engine::Node* node) {
        const engine::Vec3 p = node->Position();
        return {p.x, p.y};
    }
    void TapAt(engine::Vec2 p) {
        testsupport::PointerTap(p, [this] { Frame(); });
    }
    void DragTo(engine::Vec2 from, engine::Vec2 to, int steps) {
        testsupport::PointerDrag(from, to, steps, [this] { Frame(); });
    }
    // Canvas point of a pile's next place.
    engine::Vec2 PileDropPoint(int slotId) {
        UISlot* slot = board().GetSlotByUC(slotId);
        const engine::Vec3 local = slot->Data().Empty() ? slot->GetPosition() : slot->CardPlaces().back();
        return board().mBoardParent->LocalToWorld().Apply({local.x, local.y});
    }

    app::UIDialog* TopDialog() {
        app::UIDialog* top = app::CurrentTopDialog::Instance().mCurrentTopDialog.Get();
        // The game screen is a dialog too: the one under every pop-up.
        return top && top->IsShow() && top->GetNode() != ui()->GetNode() ? top : nullptr;
    }

    void Act(std::mt19937& rng) {
        if (app::UIDialog* dialog = TopDialog()) {
            ActInDialog(dialog, rng);
            return;
        }
        if (!ui()->isPlayingGame) {
            // Between games (a won game closed to the menu): the play button deals.
            if (ui()->mBtnPlayBottom && ui()->mBtnPlayBottom->ActiveInHierarchy())
                TapAt(Point(ui()->mBtnPlayBottom));
            else
                TapAt(Point(ui()->mBtnMenu));
            Frame();
            return;
        }
        const int kind = static_cast<int>(rng() % 20);
        if (kind < 5) {
            FollowHint();
        } else if (kind < 8) {
            TapFaceUpCard(rng);
        } else if (kind < 10) {
            TapStock();
        } else if (kind < 12) {
            DragRandomRun(rng);
        } else if (kind < 14) {
            TapAt(Point(ui()->mBtnUndo->GetNode()));
        } else if (kind == 14) {
            TapAt(Point(ui()->mBtnHint));
        } else if (kind == 15) {
            // Keep a use or two in hand so the wand mostly plays; at none it offers a video.
            if (DataUser::Instance().GetMagicTime() == 0 && rng() % 2 == 0)
                DataUser::Instance().AddMagicTime(2);
            TapAt(Point(ui()->mMagicWand));
        } else if (kind == 16) {
            if (ui()->mBtnAutoPlay->ActiveInHierarchy()) TapAt(Point(ui()->mBtnAutoPlay));
        } else if (kind == 17) {
            engine::Node* buttons[] = {ui()->mBtnOption, ui()->mBtnTheme, ui()->mBtnMenu};
            TapAt(Point(buttons[rng() % 3]));
            ++tally.popups;
        } else if (kind == 18) {
            PressBack();
        } else {
            const engine::Vec2 size = engine::Canvas::Instance().Size();
            TapAt({static_cast<float>(rng() % 1000) / 1000.0f * size.x,
                   static_cast<float>(rng() % 1000) / 1000.0f * size.y});
        }
    }

    // Inside a pop-up: back, one of its live buttons, or a second back after its animation.
    void ActInDialog(app::UIDialog* dialog, std::mt19937& rng) {
        const int kind = static_cast<int>(rng() % 4);
        if (kind == 0) {
            PressBack();
            return;
        }
        std::vector<engine::Node*> buttons;
        for (engine::Button* button : dialog->GetNode()->GetComponentsInChildren<engine::Button>())
            buttons.push_back(button->GetNode());
        if (kind == 1 || buttons.empty()) {
            Frames(static_cast<int>(rng() % 30));
            PressBack();
        } else {
            TapAt(Point(buttons[rng() % buttons.size()]));
        }
        Frames(static_cast<int>(rng() % 20));
    }

    void FollowHint() {
        const HintResult hint = table().Hint();
        if (hint.mKind == HintKind::None) return;
        if (hint.mKind == HintKind::Deck || hint.mCards.empty()) {
            TapStock();
            return;
        }
        TapCardAt(hint.mFrom, table().GetSlotByUC(hint.mFrom).IndexOf(hint.mCards.front().mId));
    }

    // A tap on a card: its centre when it is on top, its visible strip when covered.
    void TapCardAt(int slotId, int index) {
        const SlotData& data = table().GetSlotByUC(slotId);
        if (index < 0 || index >= data.Count()) return;
        UICard* card = board().CardById(data.mCardList[index].mId);
        engine::Vec2 p = Point(card->GetNode());
        if (index + 1 < data.Count() && slotId >= FIRST_PLAY_SLOT_ID) p.y += 40;
        TapAt(p);
    }

    void TapFaceUpCard(std::mt19937& rng) {
        std::vector<std::pair<int, int>> faceUp;
        for (int id = DRAW_SLOT_ID; id < SLOT_COUNT; ++id) {
            const SlotData& data = table().GetSlotByUC(id);
            for (int i = 0; i < data.Count(); ++i) {
                const bool reachable = id >= FIRST_PLAY_SLOT_ID || i + 1 == data.Count();
                if (data.mCardList[i].mFlip && reachable) faceUp.push_back({id, i});
            }
        }
        if (faceUp.empty()) return;
        const auto [slot, index] = faceUp[rng() % faceUp.size()];
        TapCardAt(slot, index);
    }

    void TapStock() {
        if (!board().mDeckSlot->mCardList.empty()) {
            TapAt(Point(board().mDeckSlot->GetPeekCard()->GetNode()));
        } else if (engine::Node* refill = board().mDeckSlot->mParentTransform->Find("Refill")) {
            TapAt(Point(refill));
        }
    }

    void DragRandomRun(std::mt19937& rng) {
        const int from = DRAW_SLOT_ID + static_cast<int>(rng() % (SLOT_COUNT - DRAW_SLOT_ID));
        const int to = FIRST_WIN_SLOT_ID + static_cast<int>(rng() % (SLOT_COUNT - FIRST_WIN_SLOT_ID));
        const SlotData& data = table().GetSlotByUC(from);
        if (data.Empty()) return;
        int index = data.Count() - 1;
        if (from >= FIRST_PLAY_SLOT_ID) {
            std::vector<int> open;
            for (int i = 0; i < data.Count(); ++i)
                if (data.mCardList[i].mFlip) open.push_back(i);
            if (open.empty()) return;
            index = open[rng() % open.size()];
        }
        if (!data.mCardList[index].mFlip) return;
        engine::Vec2 grab = Point(board().CardById(data.mCardList[index].mId)->GetNode());
        if (index + 1 < data.Count()) grab.y += 40;
        DragTo(grab, PileDropPoint(to), 2 + static_cast<int>(rng() % 8));
    }

    // One game to the win: a delivered level dealt from the menu in either draw mode, its line
    // played by drags and taps with detours that keep it winnable, then the win checked in the
    // records and the win dialog.
    void PlayToTheWin(std::mt19937& rng) {
        const bool draw3 = rng() % 2 == 0;
        const size_t row = rng() % kClassicRows;
        std::istringstream both(mLevels.solutions[row]);
        std::string one, three;
        both >> one >> three;
        std::optional<std::vector<LineMove>> line = game_test::DecodeLevelLine(draw3 ? three : one);
        ASSERT_TRUE(line) << Where() << "row " << row;
        const std::vector<int> deal = levels::SplitLineToListInt(mLevels.rows[row]);
        mNextDeal = deal;  // until the menu's new game has taken it: a deal on the way may take it first
        NewGameFromTheMenu(draw3);
        mNextDeal.reset();
        if (HasFatalFailure()) return;
        ASSERT_EQ(DataUser::Instance().GetDataGamePlayingSave().mCurrentCardList, deal)
            << Where() << "row " << row;
        auto& stats = records::DataCardStatistic::Instance();
        records::CardStatistic& mode = draw3 ? stats.GetDraw3Statictis() : stats.GetDraw1Statictis();
        const int winsBefore = mode.gameWinTime;
        game_test::LinePlayer player(*ui(), [this] { Frame(); });
        size_t next = 0;
        for (mStep = 0; !table().mFinishedGame && mStep < 2000; ++mStep) {
            ASSERT_TRUE(
                FramesUntil([&] { return (player.Quiet() && !TopDialog()) || table().mFinishedGame; }, 1200))
                << Where() << "the table never took input again";
            if (table().mFinishedGame) break;
            CheckAtRest();
            if (HasFatalFailure()) return;
            const int kind = static_cast<int>(rng() % 40);
            mTrail += " " + std::to_string(kind < 7 ? kind : 9);
            const std::vector<Move>& record = table().GetMoveHistory().GetMoveList();
            if (kind < 3 && next > 0 && !record.empty() && record.back().canUndo) {
                // Undone, then played again from the line.
                const int moves = table().mMoveNum;
                TapAt(Point(ui()->mBtnUndo->GetNode()));
                ASSERT_TRUE(FramesUntil([&] { return player.Quiet(); }, 1200))
                    << Where() << "the undo never landed";
                ASSERT_EQ(table().mMoveNum, moves - 1) << Where() << "the undo took nothing back";
                --next;
                ++tally.undos;
            } else if (kind == 3 && ui()->mBtnAutoPlay->ActiveInHierarchy()) {
                TapAt(Point(ui()->mBtnAutoPlay));
            } else if (kind == 4) {
                TapAt(Point(ui()->mBtnHint));
            } else if (kind == 5) {
                engine::Node* buttons[] = {ui()->mBtnOption, ui()->mBtnTheme, ui()->mBtnMenu};
                TapAt(Point(buttons[rng() % 3]));
                Frames(static_cast<int>(rng() % 40));
                CloseEveryPopup();
                ++tally.popups;
            } else if (kind == 6 && table().FindMagicWandCard()) {
                // The wand leaves the line: the rest of the way is searched from the new table.
                if (DataUser::Instance().GetMagicTime() == 0) DataUser::Instance().AddMagicTime(1);
                const int moves = table().mMoveNum;
                TapAt(Point(ui()->mMagicWand));
                ASSERT_TRUE(FramesUntil([&] { return !ui()->isMagicWandBusy && player.Quiet(); }, 1200))
                    << Where() << "the wand never landed";
                ASSERT_EQ(table().mMoveNum, moves + 1) << Where() << "the wand made no move";
                ++tally.wandMoves;
                if (table().mFinishedGame) break;
                klondike_solver::Limits limits;
                limits.maxNodes = 400'000;
                const klondike_solver::Result rest =
                    klondike_solver::SolvePosition(WinnableBadge::PilesOf(table()), draw3 ? 3 : 1, limits);
                // A wand move that spoils the deal (or one too deep to search) ends the game here.
                if (rest.outcome != klondike_solver::Outcome::Won) return;
                line->clear();
                for (const klondike_solver::Move& m : rest.moves) line->push_back({m.from, m.to, m.count});
                next = 0;
            } else if (next < line->size()) {
                const std::string why = player.Play((*line)[next]);
                ASSERT_EQ(why, "") << Where() << "row " << row << (draw3 ? " draw three" : " draw one")
                                   << " line move " << next << " trail" << mTrail << " piles " << DebugPiles()
                                   << " moves " << table().mMoveNum << " auto "
                                   << ui()->mBtnAutoPlay->ActiveInHierarchy() << table().isAutoPlay << " fin "
                                   << table().mFinishedGame << " record "
                                   << table().GetMoveHistory().GetMoveList().size();
                ++next;
            }
        }
        ASSERT_TRUE(FramesUntil([&] { return table().mFinishedGame && Quiet(); }, 60 * 30))
            << Where() << "row " << row << " never won";
        CheckAtRest();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Opened(control->uiWin)) << Where() << "no win dialog";
        EXPECT_EQ(TextOf(control->uiWin->mTextScore), std::to_string(table().mScoreNum)) << Where();
        EXPECT_EQ(TextOf(control->uiWin->mTextMove), std::to_string(table().mMoveNum)) << Where();
        EXPECT_EQ(mode.gameWinTime, winsBefore + 1) << Where();
        EXPECT_FALSE(DataUser::Instance().GetDataGamePlayingSave().HasTable()) << Where();
        ++tally.linesWon;
    }

    // Deals the next game from the menu (classic, draw one or three as the options say).
    void NewGameFromTheMenu(bool drawThree) {
        carried = {};
        records::DataSetting::Instance().SetGameCardNum(!drawThree);
        for (int attempt = 0; attempt < 10; ++attempt) {
            CloseEveryPopup();
            ASSERT_TRUE(Settle()) << Where() << "no rest before the new game";
            // The bottom bar may have been slid away by a tap on its toggle.
            if (ui()->bottomIsDown) {
                TapAt(Point(ui()->GetNode()->Find("Safe/Bottom/BtnToggle")));
                Frames(60);
            }
            TapAt(Point(ui()->mBtnMenu));
            // A pop-up asked for earlier may come up in the menu's place; close it and try again.
            if (Opened(control->uiMenu) && control->uiMenu && TopDialog() == control->uiMenu.Get()) break;
        }
        ASSERT_TRUE(control->uiMenu && TopDialog() == control->uiMenu.Get())
            << Where() << "the menu never opened; top dialog "
            << (TopDialog() ? TopDialog()->GetNode()->Name() : "none");
        const engine::Ref<screens::UIMenu> menu = control->uiMenu;
        TapIn(control->uiMenu.Get(), "Panel/BtnPlay");
        // The table is the top dialog again as soon as the menu starts closing; the deal comes after.
        ASSERT_TRUE(FramesUntil([&] { return !menu; })) << Where() << "the menu never closed";
        ASSERT_TRUE(FramesUntil([&] { return !TopDialog() && ui()->isPlayingGame && table().mMoveNum == 0; }))
            << Where() << "the menu's new game never dealt: top dialog "
            << (TopDialog() ? TopDialog()->GetNode()->Name() : "none") << " playing " << ui()->isPlayingGame
            << " moves " << table().mMoveNum;
    }

    // Every pop-up closes by its close button or by back (tried in turn: a close button may be dead).
    void CloseEveryPopup() {
        for (int i = 0; i < 12 && TopDialog(); ++i) {
            engine::Node* close = TopDialog()->GetNode()->Find("Panel/BtnClose");
            if (close && close->ActiveInHierarchy() && i % 2 == 0)
                TapAt(Point(close));
            else
                PressBack();
            Frames(40);
        }
        Frames(60);  // closing animations end
    }

    bool Quiet() {
        if (board().IsBusy() || table().isAutoPlay || ui()->isAutoPlay || ui()->isMagicWandBusy) return false;
        for (int id = 0; id < SLOT_COUNT; ++id) {
            if (table().GetSlotState(id) != SlotState::None) return false;
        }
        for (UICard* card : board().mAllCardList) {
            if (card->IsMoving()) return false;
        }
        return true;
    }
    bool Settle() {
        return FramesUntil([&] { return Quiet(); }, 1200);
    }

    void CheckAtRest() {
        if (!Settle()) {
            std::string why;
            for (int id = 0; id < SLOT_COUNT; ++id)
                why += " " + std::to_string(static_cast<int>(table().GetSlotState(id)));
            for (UICard* c : board().mAllCardList)
                if (c->IsMoving()) why += " moving" + std::to_string(c->mId);
            FAIL() << Where() << "never came to rest: busy " << board().IsBusy() << " auto "
                   << table().isAutoPlay << " wand " << ui()->isMagicWandBusy << " piles" << why;
        }
        CheckPiles();
        if (HasFatalFailure()) return;
        CheckCounters();
        // The win dialog follows a win; count it once the table has settled on all foundations.
        if (table().mFinishedGame && !mCountedWin) {
            ++tally.wins;
            mCountedWin = true;
        } else if (!table().mFinishedGame) {
            mCountedWin = false;
        }
    }

    void CheckPiles() {
        // A game given up leaves the table empty until the next deal.
        if (!ui()->isPlayingGame && !table().mFinishedGame) return;
        std::set<int> seen;
        for (int id = 0; id < SLOT_COUNT; ++id) {
            const SlotData& data = table().GetSlotByUC(id);
            UISlot* slot = board().GetSlotByUC(id);
            ASSERT_EQ(slot->mCardList.size(), data.mCardList.size()) << Where() << "pile " << id;
            for (size_t i = 0; i < data.mCardList.size(); ++i) {
                const int cardId = data.mCardList[i].mId;
                ASSERT_TRUE(seen.insert(cardId).second) << Where() << "card " << cardId << " twice";
                ASSERT_EQ(slot->mCardList[i]->mId, cardId) << Where() << "pile " << id;
                ASSERT_EQ(slot->mCardList[i]->mMatchSlot, slot) << Where() << "card " << cardId;
                ASSERT_EQ(slot->mCardList[i]->mFlip, data.mCardList[i].mFlip) << Where() << "card " << cardId;
            }
        }
        ASSERT_EQ(seen.size(), static_cast<size_t>(CARD_COUNT)) << Where();
        ASSERT_FALSE(table().IsDragging()) << Where();
    }

    // Moves count the record's entries; the score is ten points per unit of the recorded moves,
    // one unit per wand move (a marker that can never be undone), plus the bonus once won. A
    // resumed game starts its record empty over the counters it was saved with (`carried`).
    void CheckCounters() {
        if (!ui()->isPlayingGame && !table().mFinishedGame) return;
        const std::vector<Move>& moves = table().GetMoveHistory().GetMoveList();
        int units = 0;
        for (const Move& move : moves) {
            const bool wand = !move.canUndo && move.count == 0;
            units += wand ? SCORE_MAGIC_WAND : move.score;
        }
        int expected = carried.score + units * POINTS_PER_SCORE;
        if (table().mFinishedGame) expected += WinBonus(table().mMoveNum, table().mTimeNum);
        ASSERT_EQ(table().mMoveNum, carried.moves + static_cast<int>(moves.size())) << Where();
        ASSERT_EQ(table().mScoreNum, expected) << Where();
        ASSERT_EQ(TextOf(ui()->mTextScore), std::to_string(table().mScoreNum)) << Where();
        ASSERT_EQ(TextOf(ui()->mTextMove), std::to_string(table().mMoveNum)) << Where();
    }

    Tally tally;
    // The delivered levels with their winning lines; the first rows are the classic table.
    static constexpr size_t kClassicRows = 2667;
    const game_test::DeliveredLevels mLevels;
    struct Carried {
        int moves = 0;
        int score = 0;
    } carried;

  private:
    unsigned mSeed = 0;
    int mGame = 0;
    int mStep = 0;
    bool mCountedWin = false;
    std::mt19937 mDealRng;
    std::string mTrail;
    std::string DebugPiles() {
        std::string out;
        for (int id = 0; id < SLOT_COUNT; ++id) {
            out += " |" + std::to_string(id) + ":";
            for (const Card& c : table().GetSlotByUC(id).mCardList)
                out += " " + std::to_string(c.mId) + (c.mFlip ? "+" : "");
        }
        return out;
    }
    std::optional<std::vector<int>> mNextDeal;  // what every deal takes while it is set
};

}  // namespace soaktest
