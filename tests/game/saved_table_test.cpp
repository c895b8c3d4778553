/*
 * Puts a saved game record into the store as JSON, restarts the game and looks at the table
 * DataUser then holds. The first test runs a list of records through this, each paired with part
 * of the reason expected for refusing it; the second damages just the face flags of a legal table,
 * which is repaired instead of refused. Earlier errors are cleared before each restart, so those
 * counted afterwards come from that launch.
 */
#include <fstream>
#include <sstream>

#include "game/DataUser.h"
#include "game/model/SavedTableCheck.h"
#include "records/GameSaveData.h"
#include "records/records_fixture.h"

#include "model_fixture.h"

namespace {

using namespace game;
using game_test::SuitRun;
using game_test::Table;
using game_test::TableText;

// Foundations full but for the last three clubs and diamonds; the six left lie in two tableau piles.
TableText Nearly(std::vector<std::string> tableau, std::string lastFoundation = SuitRun('D', 10)) {
    // The foundations hold 13 + 13 + 10 + 10 = 46 cards, which leaves J, Q and K of clubs and
    // diamonds for the piles. A case that passes another last foundation has to change the tableau
    // or the waste too if it is to stay at 52.
    return Table()
        .Foundation({SuitRun('S', 13), SuitRun('H', 13), SuitRun('C', 10), std::move(lastFoundation)})
        .Tableau(std::move(tableau));
}

// The reason is matched as a substring, so a case also fails when its table is refused on other
// grounds than the one it aims at.
struct Case {
    const char* name;
    GamePlayingState record;
    const char* illegal;  // part of the reason; empty: the table is resumed
};

std::vector<Case> Cases() {
    // Takes the state by value: each change works on a copy, and the legal record stays intact for
    // the cases after it.
    auto with = [](GamePlayingState state, auto change) {
        change(state);
        return state;
    };
    const GamePlayingState legal = game_test::RecordOf(Nearly({"KC QD JC", "#KD QC JD"}));
    return {
        {"legal", legal, ""},
        {"legal fresh deal",
         [] {
             // 19 shares no factor with 52, so the formula below gives each id once (7, 26, 45, 12
             // and so on): a full, mixed deck that is the same on each run.
             TableModel table;
             std::vector<int> deal;
             for (int i = 0; i < CARD_COUNT; ++i) deal.push_back((i * 19 + 7) % CARD_COUNT);
             table.StartNewGame(deal, false);
             GamePlayingState state;
             table.SaveCardList(state);
             return state;
         }(),
         ""},
        {"51 cards", game_test::RecordOf(Nearly({"KC QD JC", "#KD QC"})), "51 cards"},
        {"53 cards", with(legal, [](auto& s) { s.mAllCardIDList[SAVED_DRAW_LIST].push_back(0); }), "twice"},
        {"id out of range", with(legal, [](auto& s) { s.mAllCardIDList[SAVED_DECK_LIST].push_back(52); }),
         "card id 52"},
        {"12 lists", with(legal, [](auto& s) { s.mAllCardIDList.pop_back(); }), "12 card lists"},
        {"same colours", game_test::RecordOf(Nearly({"KC QC JD", "#KD QD JC"})), "alternate or descend"},
        {"ascending", game_test::RecordOf(Nearly({"JC QD KC", "#KD QC JD"})), "alternate or descend"},
        {"face down over face up", game_test::RecordOf(Nearly({"KC #QD JC", "#KD QC JD"})),
         "face-down card over"},
        {"pile 1 face down", game_test::RecordOf(Nearly({"#KC QD JC", "#KD QC JD"})), "face-down cards"},
        {"foundation K A 2", game_test::RecordOf(Nearly({"KC QD JC", "QC JD"}, "KD " + SuitRun('D', 10))),
         "from the Ace up"},
        {"foundation without its Ace",
         game_test::RecordOf(Nearly({"KC QD JC", "#KD QC JD"}, "2D 3D 4D 5D 6D 7D 8D 9D TD").Waste("AD")),
         "from the Ace up"},
        {"25 in stock and waste",
         game_test::RecordOf(
             Table()
                 .Foundation({SuitRun('S', 13), SuitRun('H', 13)})
                 .Stock("AC 2C 3C 4C 5C 6C 7C 8C 9C TC JC QC KC AD 2D 3D 4D 5D 6D 7D 8D 9D TD")
                 .Waste("JD QD KD")),
         "more than 24"},
    };
}

class SavedTableTest : public records_test::RecordsTest {};

// A table that cannot be resumed is set aside with one error, and the game starts without it;
// every legal one is resumed untouched.
TEST_F(SavedTableTest, OnlyLegalTablesAreResumed) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        GamePlayingState stored = c.record;
        // Not part of the table lists; a refused table must leave this field as it was stored.
        stored.mCurrentCardList = {1, 2, 3};
        const std::string text = platform::ToJsonText(stored);
        Store().SetString(GAME_PLAYING_STATE_KEY, text);
        mErrors.clear();
        Restart();
        const GamePlayingState& loaded = DataUser::Instance().GetDataGamePlayingSave();
        if (std::string(c.illegal).empty()) {
            // The message is streamed only if the expectation fails, so mErrors[0] is read only
            // when there is an entry.
            EXPECT_TRUE(mErrors.empty()) << mErrors[0];
            EXPECT_EQ(loaded.mAllCardIDList, stored.mAllCardIDList);
            continue;
        }
        // Has to be an ASSERT, as the next lines index mErrors[0]. It leaves the whole test, so
        // the remaining cases do not run after a failure here.
        ASSERT_EQ(mErrors.size(), 1u);
        EXPECT_NE(mErrors[0].find(GAME_PLAYING_STATE_KEY), std::string::npos) << mErrors[0];
        EXPECT_NE(mErrors[0].find(c.illegal), std::string::npos) << mErrors[0];
        EXPECT_FALSE(loaded.HasTable());
        EXPECT_EQ(loaded.mCurrentCardList, stored.mCurrentCardList);
        std::ifstream in(records::GameSaveData::Instance().LastSetAsideFile(), std::ios::binary);
        std::stringstream copy;
        copy << in.rdbuf();
        EXPECT_EQ(copy.str(), text);
        // Position 1 is right behind the opening brace: the flushed record begins with an empty
        // card list, so the refused table is gone from the store as well as from memory.
        EXPECT_EQ(Store().FlushedString(GAME_PLAYING_STATE_KEY).find("\"mAllCardIDList\":[]"), 1u);
    }
}

TEST_F(SavedTableTest, RepairedFacesKeepACopyAndResume) {
    GamePlayingState stored = game_test::RecordOf(Nearly({"KC QD JC", "#KD QC JD"}));
    stored.mAllCardFlipList[1] = {false, true};  // one face short
    stored.mAllCardFlipList[0].back() = false;   // top card face down
    const std::string text = platform::ToJsonText(stored);
    Store().SetString(GAME_PLAYING_STATE_KEY, text);
    mErrors.clear();
    Restart();
    const GamePlayingState& loaded = DataUser::Instance().GetDataGamePlayingSave();
    // Two piles are damaged, yet a single error reports the repair.
    ASSERT_EQ(mErrors.size(), 1u);
    EXPECT_NE(mErrors[0].find("repaired"), std::string::npos) << mErrors[0];
    EXPECT_EQ(loaded.mAllCardIDList, stored.mAllCardIDList);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(loaded.mAllCardFlipList[0], (std::vector<bool>{true, true, true}));
    EXPECT_EQ(loaded.mAllCardFlipList[1], (std::vector<bool>{false, true, true}));
    // The repaired faces must also reach the flushed text, not just the loaded record.
    const std::string saved = Store().FlushedString(GAME_PLAYING_STATE_KEY);
    EXPECT_NE(saved.find("\"mAllCardFlipList\":[[true,true,true],[false,true,true]"), std::string::npos)
        << saved;
}

}  // namespace
