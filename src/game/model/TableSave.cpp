// The table to and from the stored record of the game in progress.
#include "engine/core/Log.h"
#include "game/model/TableModel.h"

namespace game {

namespace {

// Stored list position of each pile id: stock, waste, tableau 1..7, then foundations 1..4.
int SavedListOf(int slotId) {
    // Pile ids place the foundations before the tableau, while the stored lists place them after
    // it. The third foundation, FIRST_WIN_SLOT_ID + 2, is therefore stored at SAVED_FIRST_WIN_LIST
    // + 2.
    if (slotId < FIRST_WIN_SLOT_ID) return slotId;
    if (slotId < FIRST_PLAY_SLOT_ID) return SAVED_FIRST_WIN_LIST + (slotId - FIRST_WIN_SLOT_ID);
    return SAVED_FIRST_PLAY_LIST + (slotId - FIRST_PLAY_SLOT_ID);
}

}  // namespace

bool TableModel::SaveCardList(GamePlayingState& record) const {
    record.mAllCardIDList.clear();
    record.mAllCardFlipList.clear();
    record.mElementList.clear();

    // Cards in the player's hand still belong on top of their source pile.
    std::array<std::vector<Card>, SLOT_COUNT> piles;
    // Works on copies, so saving in the middle of a drag leaves the hand as it is. Without a drag
    // mDragSlot is -1 and matches no pile.
    for (int id = 0; id < SLOT_COUNT; ++id) {
        piles[id] = mSlots[id].mCardList;
        if (id == mDragSlot) piles[id].insert(piles[id].end(), mDragCards.begin(), mDragCards.end());
    }
    // Foundations are left out of this test, so a table with all its cards there counts as nothing
    // to resume. The counters were cleared above along with the lists, but isDrawOneCard keeps its
    // old value.
    bool anything = !piles[DECK_SLOT_ID].empty() || !piles[DRAW_SLOT_ID].empty();
    for (int id = FIRST_PLAY_SLOT_ID; id < SLOT_COUNT; ++id) anything = anything || !piles[id].empty();
    if (!anything) return false;

    record.mAllCardIDList.assign(SAVED_LIST_COUNT, {});
    for (int id = 0; id < SLOT_COUNT; ++id) {
        std::vector<int>& ids = record.mAllCardIDList[SavedListOf(id)];
        for (const Card& card : piles[id]) ids.push_back(card.mId);
    }
    // Faces are stored for the tableau alone, with the first tableau pile at index 0;
    // StartLastGame works out the others from the pile type.
    for (int id = FIRST_PLAY_SLOT_ID; id < SLOT_COUNT; ++id) {
        std::vector<bool> faces;
        for (const Card& card : piles[id]) faces.push_back(card.mFlip);
        record.mAllCardFlipList.push_back(std::move(faces));
    }
    // StartLastGame reads these back through the SAVED_ELEMENT_ indexes, so the order here and
    // those indexes must change together.
    record.mElementList = {mMoveNum, mTimeNum, mScoreNum};
    record.isDrawOneCard = !isDraw3Card;
    return true;
}

// The reset must precede the restore because it zeroes the counters and empties the piles. A
// record without a table returns false, yet the game is then already marked as playing and the
// draw mode is set.
bool TableModel::StartLastGame(const GamePlayingState& state) {
    isPlayingGame = true;
    PreSetDataState();
    isDraw3Card = !state.isDrawOneCard;
    if (!state.HasTable()) return false;
    // A wrong number of lists is only logged: missing ones leave their piles empty and extra ones
    // are not read.
    if (state.mAllCardIDList.size() != SAVED_LIST_COUNT) {
        engine::Log::Errorf("Board saved table has ", state.mAllCardIDList.size(), " lists instead of ",
                            SAVED_LIST_COUNT);
    }

    // Ids are matched to cards as in a deal: one card per id, bad or repeated ids skipped.
    std::array<bool, CARD_COUNT> taken{};
    int restored = 0;
    for (int id = 0; id < SLOT_COUNT; ++id) {
        const size_t list = SavedListOf(id);
        if (list >= state.mAllCardIDList.size()) continue;
        SlotData& slot = Slot(id);
        const std::vector<int>& ids = state.mAllCardIDList[list];
        const bool isPlay = slot.mType == CardAnchor::PLAY_SLOT_TYPE;
        const std::vector<bool>* faces = nullptr;
        if (isPlay && id - FIRST_PLAY_SLOT_ID < static_cast<int>(state.mAllCardFlipList.size())) {
            faces = &state.mAllCardFlipList[id - FIRST_PLAY_SLOT_ID];
        }
        if (isPlay && (!faces || faces->size() != ids.size())) {
            engine::Log::Errorf("Board saved faces of tableau pile ", id - FIRST_PLAY_SLOT_ID + 1,
                                " do not match its cards; missing faces lie face down");
        }
        for (size_t i = 0; i < ids.size(); ++i) {
            const int cardId = ids[i];
            // The taken flags span all piles, so an id stored in two piles stays in the one with
            // the lower pile id.
            if (!Card::IsValidId(cardId) || taken[cardId]) {
                engine::Log::Warningf("Board saved table skips card id ", cardId);
                continue;
            }
            taken[cardId] = true;
            bool faceUp = slot.mType != CardAnchor::DECK_SLOT_TYPE;
            // The face is looked up by position in the stored list, not in the rebuilt pile, so a
            // skipped id does not shift the faces after it. With the second of three ids skipped,
            // the third card still reads face 2.
            if (isPlay) faceUp = faces && i < faces->size() && (*faces)[i];
            slot.AddCard(Card::FromId(cardId, faceUp));
            ++restored;
        }
        if (isPlay && !slot.Empty() && !slot.mCardList.back().mFlip) {
            // A face-down top card could never be turned: the game would be stuck.
            engine::Log::Error("Board saved tableau top card lay face down; turned up");
            slot.mCardList.back().mFlip = true;
        }
        // Comes after the top card has been put right, so the record includes it; piles outside
        // the tableau are ignored by the call.
        RecordOpenCard(slot);
    }
    if (restored != CARD_COUNT) engine::Log::Errorf("Board saved table holds ", restored, " cards");

    const std::vector<int>& counters = state.mElementList;
    // A counter missing from a short list reads as 0.
    auto counter = [&](size_t i) { return i < counters.size() ? counters[i] : 0; };
    AddMove(counter(SAVED_ELEMENT_MOVES));
    mTimeNum = counter(SAVED_ELEMENT_TIME);
    // The stored score is already in points, so false keeps AddScore from multiplying it again.
    AddScore(counter(SAVED_ELEMENT_SCORE), false);
    // Lets GameRetry deal the resumed game from its beginning.
    mCurrentCardList = state.mCurrentCardList;
    return true;
}

}  // namespace game
