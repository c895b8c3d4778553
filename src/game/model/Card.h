#pragma once
// The table's vocabulary as plain data: a card, the pile ids and types, a pile's interaction state.
// Scene cards and piles mirror these values; every rule is decided from them alone.
#include <optional>

namespace game {

// Pile types and the fixed pile ids. Moves and the saved game name piles by these ids.
struct CardAnchor {
    static constexpr int DECK_SLOT_TYPE = 1;
    static constexpr int DRAW_SLOT_TYPE = 2;
    static constexpr int WIN_SLOT_TYPE = 3;
    static constexpr int PLAY_SLOT_TYPE = 4;
    static constexpr int DRAW_SLOT_UC = 1;  // the waste's id
};

constexpr int DECK_SLOT_ID = 0;
constexpr int DRAW_SLOT_ID = CardAnchor::DRAW_SLOT_UC;
constexpr int FIRST_WIN_SLOT_ID = 2;   // foundations 2..5
constexpr int FIRST_PLAY_SLOT_ID = 6;  // tableau piles 6..12, left to right
constexpr int WIN_SLOT_COUNT = 4;
constexpr int PLAY_SLOT_COUNT = 7;
constexpr int SLOT_COUNT = 13;
constexpr int CARD_COUNT = 52;
constexpr int RANK_COUNT = 13;

// The type a pile id always has.
constexpr int SlotTypeOf(int slotId) {
    if (slotId == DECK_SLOT_ID) return CardAnchor::DECK_SLOT_TYPE;
    if (slotId == DRAW_SLOT_ID) return CardAnchor::DRAW_SLOT_TYPE;
    if (slotId < FIRST_PLAY_SLOT_ID) return CardAnchor::WIN_SLOT_TYPE;
    return CardAnchor::PLAY_SLOT_TYPE;
}
constexpr bool IsValidSlotId(int slotId) {
    return slotId >= 0 && slotId < SLOT_COUNT;
}

enum class SlotState : int { None = 0, Drag = 1, Drop = 2, Animation = 3 };

// id = (suit - 1) * 13 + (rank - 1); suits 1 spades, 2 hearts, 3 clubs, 4 diamonds; rank 1 Ace .. 13 King.
struct Card {
    int mId = 0;
    int mSuit = 1;
    int mRank = 1;
    bool mFlip = false;  // face up

    static constexpr bool IsValidId(int id) { return id >= 0 && id < CARD_COUNT; }
    static constexpr Card FromId(int id, bool faceUp = false) {
        return Card{id, id / RANK_COUNT + 1, id % RANK_COUNT + 1, faceUp};
    }
    static constexpr int IdOf(int suit, int rank) { return (suit - 1) * RANK_COUNT + (rank - 1); }

    // Suits 1 and 3 are black, 2 and 4 red: colour is the suit's parity.
    constexpr bool IsSameColor(const Card& other) const { return mSuit % 2 == other.mSuit % 2; }
    constexpr bool IsSameSuit(const Card& other) const { return mSuit == other.mSuit; }
    constexpr bool operator==(const Card& other) const = default;
};

}  // namespace game
