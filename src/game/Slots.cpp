#include "game/Slots.h"

#include <algorithm>

#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/Templates.h"
#include "game/Board.h"
#include "game/UICard.h"
#include "sound/Speaker.h"

namespace game {

// --- tableau ---

void SlotPlay::Init(int id, int slotType) {
    const float rateMax = mBoard->Screen().mScreenRateMax;
    flipCardSpace = rateMax * 52;
    unflipCardSpace = 20 / rateMax;
    UISlot::Init(id, slotType);
}

void SlotPlay::OnFlightLanded(bool isundo) {
    if (!isundo) sound::Speaker::Instance().PlayCardPlaced();
    SetRefresh();
}

void SlotPlay::OnCardMoved() {
    // The model has turned the new top card up; the Board plays that flip from the change.
    RecordOpenCard();
}

void SlotPlay::SetRefresh() {
    std::vector<engine::Vec3> places = CardPlaces();
    for (size_t i = 0; i < mCardList.size() && i < places.size(); ++i) {
        mCardList[i]->SetPosition(places[i]);
        mCardList[i]->SetToLast();
        mCardList[i]->SetCardActive(true);
    }
}

void SlotPlay::RecordOpenCard() {
    mOpenCardList.clear();
    for (const Card& open : Data().GetOpenCardList()) {
        if (UICard* card = mBoard->CardById(open.mId)) mOpenCardList.push_back(card);
    }
}

void SlotPlay::PlayReverseMove() {
    std::vector<engine::Vec3> places = CardPlaces();
    const size_t n = std::min(mMoveControl->cardList.size(), places.size());
    std::vector<engine::Vec3> positions(places.end() - static_cast<long>(n), places.end());
    engine::Callback<> land = StartFlight(true);
    if (!mMoveControl->ReverseMove(positions, Board::BACK_FLY_TIME, land)) land();
}

std::vector<UICard*> SlotPlay::GetOpenCardList() const {
    return mOpenCardList;
}

UICard* SlotPlay::GetTopOpenCard() const {
    return mOpenCardList.empty() ? nullptr : mOpenCardList.front();
}

// --- foundation ---

void SlotWin::OnFlightLanded(bool isundo) {
    if (!isundo) {
        sound::Speaker::Instance().PlayCardBacksite();
        if (UICard* top = GetPeekCard()) PlayParticle(top->mSuit);
    }
    SetRefresh();
}

void SlotWin::OnCardMoved() {
    SetLastCardShow();
}

void SlotWin::CreatWinParticle() {
    mWinParticle = engine::Templates::Instance().Instantiate("Prefabs/WinParticle", GetNode());
    if (!mWinParticle) return;
    mWinParticle->SetLocalPosition({0, -65, 0});
    mWinParticle->SetLocalScale(1);
}

void SlotWin::PlayParticle(int suit) {
    if (!mWinParticle) return;
    const char* names[] = {"Spade", "Heart", "Club", "Diamond"};
    const int index = suit >= 1 && suit <= 3 ? suit - 1 : 3;
    if (engine::Node* effect = mWinParticle->Find(names[index])) {
        if (auto* emitter = effect->GetComponent<engine::ParticleEmitter>()) emitter->Play();
    }
}

// --- stock ---

void SlotDeck::OnCardPointerUp(UICard*, int) {
    mBoard->TapStock();
}

void SlotDeck::Draw1Card(UICard* card) {
    sound::Speaker::Instance().PlayCardDrawOne();
    TurnOver({card});
}

void SlotDeck::Draw3Card(const std::vector<UICard*>& cards) {
    sound::Speaker::Instance().PlayCardDrawThree();
    TurnOver(cards);
}

void SlotDeck::TurnOver(const std::vector<UICard*>& cards) {
    SetRefresh();
    // The stock's former top card first: it ends lowest of them on the waste.
    for (UICard* card : cards) {
        card->SetCardActive(true);
        card->Flip(true, false, 0, 0);
        card->SetToLast();
    }
    if (UISlot* waste = mBoard->GetSlotByUC(DRAW_SLOT_ID)) waste->MoveCard(cards, false);
}

void SlotDeck::AddDeckCard(const std::vector<UICard*>& cards) {
    // `cards` are the stock's cards after the refill, bottom first: the former waste top first.
    const engine::Vec3 p = GetPosition();
    // The former top four of the waste were visible: they fly; the rest simply join the stack.
    const size_t visible = std::min<size_t>(4, cards.size());
    const std::vector<UICard*> flying(cards.begin(), cards.begin() + static_cast<long>(visible));
    engine::Callback<> land = mBoard->Flights().Start({mId}, flying, [this] { SetRefresh(); });
    if (flying.empty()) land();
    for (size_t i = 0; i < cards.size(); ++i) {
        UICard* card = cards[i];
        if (i < visible) {
            card->SetToLast();
            card->SetCardActive(true);
            // All four take the same time; the first carries the landing.
            card->Move(p, Board::DECK_FLY_TIME, 0, i == 0 ? land : engine::Callback<>{});
        } else {
            card->SetPosition(p);
            card->SetCardActive(false);
        }
    }
}

// --- waste ---

void SlotDraw::Init(int id, int slotType) {
    cardSpace = mBoard->Screen().mScreenRateMax * 32;
    UISlot::Init(id, slotType);
}

void SlotDraw::MovingCard(const std::vector<engine::Vec3>&, bool) {
    const engine::Vec3 p = GetPosition();
    const size_t arriving = mMoveControl->cardList.size();
    const size_t count = mCardList.size();
    // Arrivals fan out ending at x, whatever the waste held. Started before the slides: a slide
    // may end an earlier flight of a card below, whose landing must not touch this one. The draw
    // frees the stock too.
    engine::Callback<> land = StartFlight(false, {DECK_SLOT_ID});
    if (!mMoveControl->SmartMove(GetEmptyPosition(static_cast<int>(arriving)), Board::DRAW_FLY_TIME, land))
        land();
    if (arriving <= 1 && count > 1) mCardList[count - 2]->Move({p.x - cardSpace, p.y, 0}, DRAW_SLIDE_TIME, 0);
    if (arriving <= 2 && count > 2)
        mCardList[count - 3]->Move({p.x - 2 * cardSpace, p.y, 0}, DRAW_SLIDE_TIME, 0);
}

void SlotDraw::OnFlightLanded(bool) {
    if (mBoard->Table().isDraw3Card) {
        const engine::Vec3 at = GetPosition();
        for (size_t i = 0; i + 3 < mCardList.size(); ++i)
            mCardList[i]->SetPosition({at.x - 2 * cardSpace, at.y, 0});
    }
    SetRefresh();
}

void SlotDraw::OnCardMoved() {
    SetRefresh();
    if (mBoard->Table().isDraw3Card && mBoard->mHost) mBoard->mHost->CheckForAutoPlay();
    const engine::Vec3 p = GetPosition();
    const size_t count = mCardList.size();
    if (count >= 1) mCardList[count - 1]->Move(p, 0.3, 0);
    if (count >= 2) mCardList[count - 2]->Move({p.x - cardSpace, p.y, 0}, 0.3, 0);
    // The third card is already at x - 2s unless the top card left while a draw was landing.
    if (count >= 3) mCardList[count - 3]->Move({p.x - 2 * cardSpace, p.y, 0}, 0.3, 0);
}

void SlotDraw::SetRefresh() {
    const size_t count = mCardList.size();
    for (size_t i = 0; i < count; ++i) {
        mCardList[i]->SetToLast();
        mCardList[i]->SetCardActive(i + 4 >= count);
    }
}

std::vector<engine::Vec3> SlotDraw::GetEmptyPosition(int num) {
    const engine::Vec3 p = GetPosition();
    std::vector<engine::Vec3> out;
    for (int i = 0; i < num; ++i) out.push_back({p.x - cardSpace * static_cast<float>(num - 1 - i), p.y, 0});
    return out;
}

void SlotDraw::SetRefreshPos() {
    std::vector<engine::Vec3> places = CardPlaces();
    for (size_t i = 0; i < mCardList.size() && i < places.size(); ++i) {
        mCardList[i]->SetPosition(places[i]);
        mCardList[i]->SetToLast();
    }
}

}  // namespace game
