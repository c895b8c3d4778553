/*
 * Repairs the faces of a stored table in place, then tests its card lists and returns the first
 * problem found as text. The order matters: the number of lists is checked before they are
 * indexed, ids are validated before Card::FromId reads them, and RepairFaces gives each tableau
 * pile as many faces as cards, so the later loops can index both alike. Repaired faces stay in the
 * state even when a later test rejects it.
 */
#include "game/model/SavedTableCheck.h"

#include <array>
#include <vector>

#include "game/model/Card.h"

namespace game {

namespace {

// Only the 24 cards not dealt to the tableau ever lie in the stock or the waste.
constexpr size_t kMaxStockAndWaste = 24;

// The stock and the waste are matched first, because any other index below SAVED_FIRST_WIN_LIST is
// taken for a tableau pile.
std::string Pile(int list) {
    if (list == SAVED_DECK_LIST) return "the stock";
    if (list == SAVED_DRAW_LIST) return "the waste";
    if (list < SAVED_FIRST_WIN_LIST)
        return "tableau pile " + std::to_string(list - SAVED_FIRST_PLAY_LIST + 1);
    return "foundation " + std::to_string(list - SAVED_FIRST_WIN_LIST + 1);
}

void RepairFaces(GamePlayingState& state, std::string* repaired) {
    auto note = [&](const std::string& what) {
        if (repaired) *repaired += (repaired->empty() ? "" : "; ") + what;
    };
    if (state.mAllCardFlipList.size() != PLAY_SLOT_COUNT) {
        note("faces for " + std::to_string(state.mAllCardFlipList.size()) + " tableau piles");
        // Added piles start without faces; the loop below then fills them to their card count and
        // notes each pile that was short.
        state.mAllCardFlipList.resize(PLAY_SLOT_COUNT);
    }
    for (int k = 0; k < PLAY_SLOT_COUNT; ++k) {
        const size_t list = SAVED_FIRST_PLAY_LIST + k;
        const size_t cards = list < state.mAllCardIDList.size() ? state.mAllCardIDList[list].size() : 0;
        std::vector<bool>& faces = state.mAllCardFlipList[k];
        if (faces.size() != cards) {
            note("tableau pile " + std::to_string(k + 1) + " has " + std::to_string(cards) + " cards and " +
                 std::to_string(faces.size()) + " faces");
            // Faces down, up for four cards become down, up, down, down. The next step turns the
            // last one up, and CheckSavedTable later refuses the table for the third.
            faces.resize(cards, false);
        }
        if (!faces.empty() && !faces.back()) {
            note("the top card of tableau pile " + std::to_string(k + 1) + " lay face down");
            faces.back() = true;
        }
    }
}

}  // namespace

std::string CheckSavedTable(GamePlayingState& state, std::string* repaired) {
    if (repaired) repaired->clear();
    if (!state.HasTable()) return {};
    if (state.mAllCardIDList.size() != SAVED_LIST_COUNT) {
        return std::to_string(state.mAllCardIDList.size()) + " card lists instead of " +
               std::to_string(SAVED_LIST_COUNT);
    }
    RepairFaces(state, repaired);

    std::array<bool, CARD_COUNT> seen{};
    int count = 0;
    for (int list = 0; list < SAVED_LIST_COUNT; ++list) {
        for (int id : state.mAllCardIDList[list]) {
            if (!Card::IsValidId(id)) return Pile(list) + " holds card id " + std::to_string(id);
            // The id was validated just above, so it can index `seen`.
            if (seen[id]) return "card id " + std::to_string(id) + " is there twice";
            seen[id] = true;
            ++count;
        }
    }
    // With valid ids and no duplicates, a count of 52 proves that no card is missing.
    if (count != CARD_COUNT) return std::to_string(count) + " cards instead of 52";
    if (state.mAllCardIDList[SAVED_DECK_LIST].size() + state.mAllCardIDList[SAVED_DRAW_LIST].size() >
        kMaxStockAndWaste) {
        return "more than 24 cards in the stock and the waste";
    }

    for (int k = 0; k < PLAY_SLOT_COUNT; ++k) {
        const std::vector<int>& ids = state.mAllCardIDList[SAVED_FIRST_PLAY_LIST + k];
        const std::vector<bool>& faces = state.mAllCardFlipList[k];
        size_t down = 0;
        while (down < faces.size() && !faces[down]) ++down;
        // Pile k is dealt k face-down cards; no move adds one.
        if (down > static_cast<size_t>(k)) {
            return Pile(SAVED_FIRST_PLAY_LIST + k) + " has " + std::to_string(down) + " face-down cards";
        }
        // ids[down] is the lowest face-up card and has no face-up card under it, so comparing
        // starts one above. With two cards down and two up, only index 3 is compared with index 2.
        // An empty pile skips the loop.
        for (size_t i = down + 1; i < ids.size(); ++i) {
            const Card below = Card::FromId(ids[i - 1]);
            const Card above = Card::FromId(ids[i]);
            if (!faces[i])
                return Pile(SAVED_FIRST_PLAY_LIST + k) + " has a face-down card over a face-up one";
            if (above.mRank != below.mRank - 1 || above.IsSameColor(below)) {
                return Pile(SAVED_FIRST_PLAY_LIST + k) +
                       " has a face-up run that does not alternate or descend";
            }
        }
    }
    for (int f = 0; f < WIN_SLOT_COUNT; ++f) {
        const std::vector<int>& ids = state.mAllCardIDList[SAVED_FIRST_WIN_LIST + f];
        for (size_t i = 0; i < ids.size(); ++i) {
            const Card card = Card::FromId(ids[i]);
            // Index 0 must be an Ace, index 1 a 2 and so on, all in the first card's suit; an
            // empty foundation passes.
            if (card.mRank != static_cast<int>(i) + 1 || !card.IsSameSuit(Card::FromId(ids[0]))) {
                return Pile(SAVED_FIRST_WIN_LIST + f) + " is not one suit from the Ace up";
            }
        }
    }
    return {};
}

}  // namespace game
