#include "game/MoveControl.h"

#include "game/UICard.h"
#include "game/UISlot.h"

namespace game {

void MoveControl::SetCardList(const std::vector<UICard*>& cards) {
    cardList = cards;
    for (UICard* card : cardList) card->SetToLast();
}

void MoveControl::SmartMove(const std::vector<engine::Vec3>& positions, double duration,
                            engine::Callback<> finishmove) {
    if (positions.size() != cardList.size() || cardList.empty()) return;
    for (size_t i = 0; i < cardList.size(); ++i) {
        const bool last = i + 1 == cardList.size();
        cardList[i]->Move(positions[i], duration, 0, last ? finishmove : engine::Callback<>{});
    }
}

void MoveControl::NormalMove(engine::Vec2 delta) {
    for (UICard* card : cardList) {
        engine::Vec3 p = card->GetPosition();
        card->SetPosition({p.x + delta.x, p.y + delta.y, p.z});
    }
}

void MoveControl::ReverseMove(const std::vector<engine::Vec3>& positions, double duration,
                              engine::Callback<> finishmove) {
    for (size_t i = 0; i < cardList.size() && i < positions.size(); ++i) {
        const bool last = i + 1 == cardList.size();
        cardList[i]->Move(positions[i], duration, 0, last ? finishmove : engine::Callback<>{});
    }
}

void MoveControl::ReverseMove(double duration, engine::Callback<> finishmove) {
    ReverseMove(sourceSlot->GetEmptyPosition(static_cast<int>(cardList.size())), duration,
                std::move(finishmove));
}

}  // namespace game
