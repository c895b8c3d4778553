/*
 * Moves the carried cards as a group: SetCardList takes them, NormalMove shifts them by a delta,
 * and SmartMove or ReverseMove sends them to given places. The finish callback rides on the last
 * card alone, so it is handed over once per move.
 */
#include "game/MoveControl.h"

#include "game/UICard.h"
#include "game/UISlot.h"

namespace game {

void MoveControl::SetCardList(const std::vector<UICard*>& cards) {
    cardList = cards;
    for (UICard* card : cardList) card->SetToLast();
}

bool MoveControl::SmartMove(const std::vector<engine::Vec3>& positions, double duration,
                            engine::Callback<> finishmove) {
    // An empty list is refused as well, since no last card would exist to carry `finishmove`.
    if (positions.size() != cardList.size() || cardList.empty()) return false;
    for (size_t i = 0; i < cardList.size(); ++i) {
        const bool last = i + 1 == cardList.size();
        cardList[i]->Move(positions[i], duration, 0, last ? finishmove : engine::Callback<>{});
    }
    return true;
}

void MoveControl::NormalMove(engine::Vec2 delta) {
    for (UICard* card : cardList) {
        engine::Vec3 p = card->GetPosition();
        card->SetPosition({p.x + delta.x, p.y + delta.y, p.z});
    }
}

bool MoveControl::ReverseMove(const std::vector<engine::Vec3>& positions, double duration,
                              engine::Callback<> finishmove) {
    bool carried = false;
    for (size_t i = 0; i < cardList.size() && i < positions.size(); ++i) {
        // Measured against the cards, not the positions: 3 cards with 2 positions move two, attach
        // `finishmove` to none and return false, leaving the caller to run it.
        const bool last = i + 1 == cardList.size();
        cardList[i]->Move(positions[i], duration, 0, last ? finishmove : engine::Callback<>{});
        carried = carried || last;
    }
    return carried;
}

bool MoveControl::ReverseMove(double duration, engine::Callback<> finishmove) {
    return ReverseMove(sourceSlot->GetEmptyPosition(static_cast<int>(cardList.size())), duration,
                       std::move(finishmove));
}

}  // namespace game
