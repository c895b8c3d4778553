/*
 * Computes where cards lie, with y falling as a tableau pile grows. ForScreenRateMax supplies the
 * steps and SlotPosition the starting place. CardPositions then lays out the cards a pile holds,
 * GetEmptyPosition places cards about to arrive, and DropTarget reuses CardPositions so that its
 * aim matches the top card's place.
 */
#include "game/model/SlotLayout.h"

#include <algorithm>

namespace game {

namespace {

// Cards are drawn at 1.06 of the layout scale; 130 units is a card's height at scale 1.
constexpr float CARD_SCALE = 1.06f;
constexpr float CARD_HEIGHT = 130;
constexpr float HALF_CARD_HEIGHT = 64;

}  // namespace

SlotSpacing SlotSpacing::ForScreenRateMax(float screenRateMax) {
    SlotSpacing spacing;
    spacing.flipCardSpace = screenRateMax * 52;
    // The scale divides here, so it must not be zero. At 1.25 this step is 16, while the face-up
    // step is 65.
    spacing.unflipCardSpace = 20 / screenRateMax;
    spacing.cardSpace = screenRateMax * 32;
    const float r = screenRateMax > 1 ? screenRateMax : 1;
    // At scale 1 this is 0.06 * 130 * 0.5 = 3.9, the field's default. Holding r at 1 or more keeps
    // a smaller scale from lowering it, even below zero.
    spacing.mCorrectionFactor = (r + CARD_SCALE - 2) * CARD_HEIGHT * 0.5f;
    return spacing;
}

TablePoint SlotPosition(TablePoint anchor, const SlotSpacing& spacing) {
    return {anchor.x, anchor.y - HALF_CARD_HEIGHT - spacing.mCorrectionFactor};
}

std::vector<TablePoint> CardPositions(const SlotData& pile, TablePoint slotPos, const SlotSpacing& spacing) {
    std::vector<TablePoint> places;
    places.reserve(pile.mCardList.size());
    const int n = pile.Count();
    switch (pile.mType) {
        case CardAnchor::PLAY_SLOT_TYPE: {
            // The step grows to the face-up spacing from the first face-up card on, and stays.
            float y = slotPos.y;
            float step = spacing.unflipCardSpace;
            // Each card is placed before y moves, so its face affects only the cards above it in
            // the pile. With steps 20 and 52, down, down, up, up from y = 0 lie at 0, -20, -40 and
            // -92.
            for (const Card& card : pile.mCardList) {
                places.push_back({slotPos.x, y});
                if (card.mFlip) step = spacing.flipCardSpace;
                y -= step;
            }
            break;
        }
        case CardAnchor::DRAW_SLOT_TYPE:
            // Fanned left: top at x, the second at x - s, all others at x - 2s.
            for (int i = 0; i < n; ++i) {
                const int fromTop = n - 1 - i;
                places.push_back({slotPos.x - spacing.cardSpace * std::min(fromTop, 2), slotPos.y});
            }
            break;
        default:
            places.assign(n, slotPos);
    }
    return places;
}

std::vector<TablePoint> GetEmptyPosition(const SlotData& pile, int num, TablePoint slotPos,
                                         const SlotSpacing& spacing) {
    std::vector<TablePoint> places;
    switch (pile.mType) {
        case CardAnchor::PLAY_SLOT_TYPE: {
            // Summing the steps of the cards already there gives the next free place: -144 for the
            // same four cards.
            float y = slotPos.y;
            for (const Card& card : pile.mCardList)
                y -= card.mFlip ? spacing.flipCardSpace : spacing.unflipCardSpace;
            // Arriving cards lie face up.
            for (int i = 0; i < num; ++i) places.push_back({slotPos.x, y - spacing.flipCardSpace * i});
            break;
        }
        // Cards already on the waste are ignored: three arrivals at step 32 lie at x - 64, x - 32
        // and x.
        case CardAnchor::DRAW_SLOT_TYPE:
            for (int i = 0; i < num; ++i)
                places.push_back({slotPos.x - spacing.cardSpace * (num - 1 - i), slotPos.y});
            break;
        default:
            // A negative num would turn into a huge unsigned count, so it is raised to 0.
            places.assign(std::max(num, 0), slotPos);
    }
    return places;
}

TablePoint DropTarget(const SlotData& pile, TablePoint slotPos, const SlotSpacing& spacing) {
    if (pile.Empty()) return slotPos;
    return CardPositions(pile, slotPos, spacing).back();
}

}  // namespace game
