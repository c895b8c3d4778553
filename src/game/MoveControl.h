#pragma once
// A pile's mover: the cards flying into the pile or held in the player's hand.
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Math.h"

namespace game {

class UICard;
class UISlot;

class MoveControl {
  public:
    explicit MoveControl(UISlot* source) : sourceSlot(source) {}

    // Replaces the carried cards and draws each, in order, above all other cards.
    void SetCardList(const std::vector<UICard*>& cards);
    void SetCardList(UICard* card) { SetCardList(std::vector<UICard*>{card}); }
    // Card i to position i, `finishmove` with the last card's landing. A count that does not match
    // the cards does nothing at all and answers false (the caller lands at once).
    bool SmartMove(const std::vector<engine::Vec3>& positions, double duration,
                   engine::Callback<> finishmove);
    void NormalMove(engine::Vec2 delta);
    // Back to the source pile's next places (or to `positions` when given); false when no card
    // carries `finishmove` (nothing carried, or too few positions).
    bool ReverseMove(const std::vector<engine::Vec3>& positions, double duration,
                     engine::Callback<> finishmove);
    bool ReverseMove(double duration, engine::Callback<> finishmove);

    std::vector<UICard*> cardList;
    UISlot* sourceSlot = nullptr;
};

}  // namespace game
