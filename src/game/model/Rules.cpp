/*
 * Decides from its arguments alone, changing nothing, whether a pile takes a card and what a move
 * scores. ScoreMove chooses by the two pile types and leaves tableau to tableau moves to
 * ScorePlayToPlay.
 */
#include "game/model/Rules.h"

#include <cmath>

namespace game {

bool CanDropCard(const SlotData& pile, const Card& card) {
    switch (pile.mType) {
        case CardAnchor::WIN_SLOT_TYPE: {
            if (pile.Empty()) return card.mRank == 1;
            const Card& top = pile.mCardList.back();
            return card.IsSameSuit(top) && card.mRank == top.mRank + 1;
        }
        case CardAnchor::PLAY_SLOT_TYPE: {
            if (!pile.IsIdle()) return false;
            if (pile.Empty()) return card.mRank == RANK_COUNT;
            const Card& top = pile.mCardList.back();
            // A black 7 goes on a red 8, since 7 + 1 == 8 and the colors differ.
            return !card.IsSameColor(top) && card.mRank + 1 == top.mRank;
        }
        default:
            return false;
    }
}

bool IsOverlap(TablePoint card, TablePoint target) {
    // Both tests are strict, so a distance of exactly 60 across or 110 down is a miss.
    return std::fabs(card.x - target.x) < OVERLAP_HALF_WIDTH &&
           std::fabs(card.y - target.y) < OVERLAP_HALF_HEIGHT;
}

int ScorePlayToPlay(const SlotData& source, const std::vector<Card>& moved) {
    if (moved.empty()) return 0;
    const Card& first = moved.front();
    // A King that leaves its pile empty only changes places.
    if (first.mRank == RANK_COUNT && static_cast<int>(moved.size()) == source.Count()) return 0;
    // The record's front is the base of the open run: with 9, 8, 7 open, moving from the 9 scores,
    // moving from the 8 gives 0.
    std::optional<Card> topOpen = source.GetTopOpenCard();
    if (!topOpen || topOpen->mId == first.mId) return SCORE_PLAY_TO_PLAY;
    return 0;
}

int ScoreMove(const SlotData& source, int toType, const std::vector<Card>& moved) {
    const int fromType = source.mType;
    if (toType == CardAnchor::WIN_SLOT_TYPE) return fromType == CardAnchor::WIN_SLOT_TYPE ? 0 : SCORE_TO_WIN;
    if (toType != CardAnchor::PLAY_SLOT_TYPE) return 0;
    switch (fromType) {
        case CardAnchor::DRAW_SLOT_TYPE:
            return SCORE_WASTE_TO_PLAY;
        case CardAnchor::WIN_SLOT_TYPE:
            return SCORE_WIN_TO_PLAY;
        case CardAnchor::PLAY_SLOT_TYPE:
            return ScorePlayToPlay(source, moved);
        default:
            return 0;
    }
}

int WinBonus(int moves, int seconds) {
    int bonus = 0;
    // Integer division comes first: 20 moves give 2 * 300 = 600, and more than 52 moves give 0.
    if (moves > 0) bonus += (52 / moves) * 300;
    if (seconds > 0) bonus += (300 / seconds) * 80;
    return bonus;
}

}  // namespace game
