#pragma once
// Tables written as text for the model's tests. A card is rank then suit ("7H", "TS", "KD"); a
// leading '#' marks it face down. Piles list cards bottom first, separated by spaces.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/model/TableModel.h"
#include "support/error_log.h"

namespace game_test {

inline int CardId(const std::string& text) {
    const std::string ranks = "A23456789TJQK";
    const std::string suits = "SHCD";
    const size_t at = text[0] == '#' ? 1 : 0;
    const int rank = static_cast<int>(ranks.find(text[at])) + 1;
    const int suit = static_cast<int>(suits.find(text[at + 1])) + 1;
    return game::Card::IdOf(suit, rank);
}

inline std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

inline std::vector<int> Ids(const std::string& text) {
    std::vector<int> ids;
    for (const std::string& w : Words(text)) ids.push_back(CardId(w));
    return ids;
}

inline std::string Name(const game::Card& card) {
    const std::string ranks = "A23456789TJQK";
    const std::string suits = "SHCD";
    std::string name = card.mFlip ? "" : "#";
    return name + ranks[card.mRank - 1] + suits[card.mSuit - 1];
}

inline std::string Names(const std::vector<game::Card>& cards) {
    std::string out;
    for (const game::Card& card : cards) out += (out.empty() ? "" : " ") + Name(card);
    return out;
}

// A table written pile by pile. Piles not given stay empty.
struct TableText {
    std::string stock;
    std::string waste;
    std::vector<std::string> tableau;     // up to 7, pile 1 first
    std::vector<std::string> foundation;  // up to 4
    bool draw3 = false;

    TableText& Stock(std::string s) { return stock = std::move(s), *this; }
    TableText& Waste(std::string s) { return waste = std::move(s), *this; }
    TableText& Tableau(std::vector<std::string> t) { return tableau = std::move(t), *this; }
    TableText& Foundation(std::vector<std::string> f) { return foundation = std::move(f), *this; }
    TableText& Draw3(bool on = true) { return draw3 = on, *this; }
};
inline TableText Table() {
    return {};
}

inline game::GamePlayingState RecordOf(const TableText& t) {
    game::GamePlayingState state;
    state.isDrawOneCard = !t.draw3;
    state.mAllCardIDList.assign(game::SAVED_LIST_COUNT, {});
    state.mAllCardIDList[game::SAVED_DECK_LIST] = Ids(t.stock);
    state.mAllCardIDList[game::SAVED_DRAW_LIST] = Ids(t.waste);
    state.mAllCardFlipList.assign(game::PLAY_SLOT_COUNT, {});
    for (size_t k = 0; k < t.tableau.size(); ++k) {
        for (const std::string& w : Words(t.tableau[k])) {
            state.mAllCardIDList[game::SAVED_FIRST_PLAY_LIST + k].push_back(CardId(w));
            state.mAllCardFlipList[k].push_back(w[0] != '#');
        }
    }
    for (size_t k = 0; k < t.foundation.size(); ++k) {
        state.mAllCardIDList[game::SAVED_FIRST_WIN_LIST + k] = Ids(t.foundation[k]);
    }
    state.mElementList = {0, 0, 0};
    return state;
}

// Foundation text holding Ace..rank of a suit ("AH 2H 3H" for SuitRun('H', 3)).
inline std::string SuitRun(char suit, int upTo) {
    const std::string ranks = "A23456789TJQK";
    std::string out;
    for (int r = 0; r < upTo; ++r) out += (out.empty() ? "" : " ") + std::string(1, ranks[r]) + suit;
    return out;
}

// The pile's cards as text, faces included.
inline std::string Pile(const game::TableModel& table, int slotId) {
    return Names(table.GetSlotByUC(slotId).mCardList);
}

// Every pile as text: compares whole tables.
inline std::vector<std::string> Snapshot(const game::TableModel& table) {
    std::vector<std::string> piles;
    for (int id = 0; id < game::SLOT_COUNT; ++id) piles.push_back(Pile(table, id));
    return piles;
}

class ModelTest : public ::testing::Test {
  protected:
    ModelTest() { testsupport::CaptureErrors(mErrors); }
    ~ModelTest() override { engine::Log::SetSink(nullptr); }

    // Tables in tests are partial on purpose: the missing-cards complaint is expected.
    void SetTable(const TableText& t) {
        mTable.StartLastGame(RecordOf(t));
        mErrors.clear();
    }

    game::TableModel mTable;
    std::vector<std::string> mErrors;
};

}  // namespace game_test
