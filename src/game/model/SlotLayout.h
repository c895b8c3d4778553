#pragma once
// Where a pile puts its cards, as pure functions of the pile's anchor, its cards' faces and the
// layout scale, so the scene, the drop test and the tests agree on one set of numbers.
#include <vector>

#include "game/model/Rules.h"
#include "game/model/SlotData.h"

namespace game {

struct SlotSpacing {
    float flipCardSpace = 52;    // below a face-up tableau card
    float unflipCardSpace = 20;  // below a face-down tableau card: shrinks as the layout grows
    float cardSpace = 32;        // the waste fan's step
    float mCorrectionFactor = 3.9f;

    // From the controller's layout scale (1 on a 9:16 or narrower screen).
    static SlotSpacing ForScreenRateMax(float screenRateMax);
};

// Where the pile's bottom card lies: below the anchor by half a card and the scale correction.
TablePoint SlotPosition(TablePoint anchor, const SlotSpacing& spacing);

// The place of every card of the pile, bottom first, as the pile lays itself out.
std::vector<TablePoint> CardPositions(const SlotData& pile, TablePoint slotPos, const SlotSpacing& spacing);

// The places of `num` cards arriving on the pile.
std::vector<TablePoint> GetEmptyPosition(const SlotData& pile, int num, TablePoint slotPos,
                                         const SlotSpacing& spacing);

// The drop test's aim: the pile's top card, or the pile's place when it is empty.
TablePoint DropTarget(const SlotData& pile, TablePoint slotPos, const SlotSpacing& spacing);

}  // namespace game
