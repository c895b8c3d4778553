// The table under the finger on every device: pointer input in screen pixels moves a dragged card
// exactly as far as the finger went and drops it where it was let go; a quick second tap on the
// stock does not play the card still flying to the waste.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/UIControl.h"
#include "app_fixture.h"
#include "engine/input/Input.h"
#include "game/Board.h"
#include "game/UICard.h"
#include "game/UIGame.h"
#include "game/UISlot.h"
#include "game/model/SavedTableCheck.h"
#include "game/model_fixture.h"
#include "records/GameSaveData.h"

namespace apptest {

// A legal table of all 52 cards: the cards `t` does not place lie face down under its stock (up
// to 24 in the stock and waste) and then under tableau piles 4 to 7.
game::GamePlayingState Whole(game_test::TableText t) {
    std::string placed = t.stock + " " + t.waste;
    for (const std::string& pile : t.tableau) placed += " " + pile;
    for (const std::string& pile : t.foundation) placed += " " + pile;
    auto count = [](const std::string& pile) {
        return pile.empty() ? size_t{0} : 1 + static_cast<size_t>(std::count(pile.begin(), pile.end(), ' '));
    };
    size_t room = 24 - count(t.stock) - count(t.waste);
    std::string under;
    t.tableau.resize(7);
    size_t pile = 3;
    for (char suit : std::string("SHCD")) {
        for (char rank : std::string("A23456789TJQK")) {
            const std::string name{rank, suit};
            if (placed.find(name) != std::string::npos) continue;
            if (room > 0) {
                under += "#" + name + " ";
                --room;
                continue;
            }
            // Pile k holds at most k - 1 face-down cards.
            while (pile < 7 &&
                   std::count(t.tableau[pile].begin(), t.tableau[pile].end(), '#') >= static_cast<long>(pile))
                ++pile;
            if (pile == 7) {
                ADD_FAILURE() << "no room for " << name;
                continue;
            }
            std::string& p = t.tableau[pile];
            p = "#" + name + (p.empty() ? "" : " " + p);
        }
    }
    t.stock = under + t.stock;
    if (!t.stock.empty() && t.stock.back() == ' ') t.stock.pop_back();
    game::GamePlayingState state = game_test::RecordOf(t);
    EXPECT_EQ(game::CheckSavedTable(state, nullptr), "");
    return state;
}

class CardFeelTest : public AppTest {
  protected:
    game::UIGame* BootWith(const game::GamePlayingState& record) {
        records::GameSaveData::Instance().Save(game::GAME_PLAYING_STATE_KEY, record);
        engine::Node* main = app::CreateMainScene(root());
        app::UIControl* control = main ? main->GetComponent<app::UIControl>() : nullptr;
        EXPECT_TRUE(FramesUntil([&] {
            return control && control->uiGame->isPlayingGame && !control->uiGame->mMask->ActiveSelf() &&
                   !control->uiGame->mBoard->IsBusy();
        }));
        return control ? control->uiGame.Get() : nullptr;
    }
    static engine::Vec2 Pixel(engine::Vec3 canvas) {
        return engine::Canvas::Instance().CanvasToPixel({canvas.x, canvas.y});
    }
    static engine::Vec3 CardAt(game::UIGame* ui, const char* name) {
        return ui->mBoard->CardById(game_test::CardId(name))->GetNode()->Position();
    }
    engine::Input& input() { return engine::Input::Instance(); }
};

// The waste's Ace of spades and the foundations: the Ace dragged by the pointer over the second
// foundation.
TEST_F(CardFeelTest, DraggedCardStaysUnderThePointerAndLandsWhereItIsDropped) {
    struct Device {
        const char* name;
        int width;
        int height;
    };
    for (Device d : {Device{"phone", 1080, 1920}, Device{"tall", 1080, 2340}, Device{"tablet", 1536, 2048}}) {
        SCOPED_TRACE(d.name);
        SetScreen(d.width, d.height);
        Restart();
        game::UIGame* ui =
            BootWith(Whole(game_test::Table()
                               .Waste("AS")
                               .Tableau({"9H", "#3C 8S", "#4C #2C 7D"})
                               .Foundation({game_test::SuitRun('H', 6), "", game_test::SuitRun('D', 5)})));
        ASSERT_NE(ui, nullptr);
        const engine::Vec3 start = CardAt(ui, "AS");
        const engine::Vec3 target =
            ui->mBoard->GetSlotByUC(game::FIRST_WIN_SLOT_ID + 1)->GetNode()->Position();
        const engine::Vec2 from = Pixel(start);
        const engine::Vec2 to = Pixel(target);
        // Pressed, then moved in ten steps of whole pixels, as a finger reports it.
        input().InjectPointerDown(from);
        Frame();
        engine::Vec2 at = from;
        for (int i = 1; i <= 10; ++i) {
            at = {std::round(from.x + (to.x - from.x) * i / 10),
                  std::round(from.y + (to.y - from.y) * i / 10)};
            input().InjectPointerMove(at);
            Frame();
        }
        const engine::Vec3 held = CardAt(ui, "AS");
        const float scale = engine::Canvas::Instance().ScaleFactor();
        // Pixels have y down, the canvas y up.
        EXPECT_NEAR(held.x - start.x, (at.x - from.x) / scale, 1.0f) << "card travel across";
        EXPECT_NEAR(held.y - start.y, -(at.y - from.y) / scale, 1.0f) << "card travel up";
        input().InjectPointerUp(at);
        Frames(40);
        EXPECT_EQ(game_test::Pile(ui->mBoard->Table(), game::FIRST_WIN_SLOT_ID + 1), "AS");
        EXPECT_EQ(game_test::Pile(ui->mBoard->Table(), game::DRAW_SLOT_ID), "");
    }
}

TEST_F(CardFeelTest, QuickSecondTapOnTheStockDoesNotPlayTheFlyingCard) {
    // The stock's top card, the 8 of hearts, would go onto the black 9 if it were played.
    game::UIGame* ui =
        BootWith(Whole(game_test::Table()
                           .Stock("#8H")
                           .Tableau({"9S", "#3C 8S", "#4C #2C 7D"})
                           .Foundation({game_test::SuitRun('H', 6), "", game_test::SuitRun('D', 5)})));
    ASSERT_NE(ui, nullptr);
    const game::TableModel& table = ui->mBoard->Table();
    const int score = table.mScoreNum;
    const int moves = table.mMoveNum;
    const engine::Vec2 stock = Pixel(CardAt(ui, "8H"));
    Frames(30);  // a resumed table takes taps once its opening has settled
    input().InjectPointerDown(stock);
    Frame();
    input().InjectPointerUp(stock);
    Frame();
    // 60 ms later, where the drawn card is flying now.
    Frames(2);
    const engine::Vec2 flying = Pixel(CardAt(ui, "8H"));
    input().InjectPointerDown(flying);
    Frame();
    input().InjectPointerUp(flying);
    Frames(60);
    EXPECT_EQ(game_test::Pile(table, game::DRAW_SLOT_ID), "8H") << "the drawn card left the waste";
    EXPECT_EQ(game_test::Pile(table, game::FIRST_PLAY_SLOT_ID), "9S");
    EXPECT_EQ(table.mMoveNum, moves + 1) << "only the draw counts";
    EXPECT_EQ(table.mScoreNum, score);
}

}  // namespace apptest
