/*
 * Shows one pile of the table model and passes taps and drags on its cards to the Board. A tap or
 * a drag's start turns the card into its index in mCardList and sends that with the pile's id, so
 * this list must keep the model pile's order. For a move, the places come from the model, the
 * mover flies the scene cards there, and landing calls SetRefresh. SetBoard has to come before
 * Init, which reads the Board's screen.
 */
#include "game/UISlot.h"

#include <algorithm>

#include "game/Board.h"
#include "game/UICard.h"
#include "game/model/Rules.h"

namespace game {

engine::Vec3 ToVec3(TablePoint p) {
    return {p.x, p.y, 0};
}

namespace {

Card ModelCard(const UICard* card) {
    return Card{card->mId, card->mSuit, card->mRank, card->mFlip};
}

}  // namespace

void UISlot::Init(int id, int slotType) {
    mId = id;
    mType = slotType;
    mMoveControl = std::make_unique<MoveControl>(this);
    mSpacing = SlotSpacing::ForScreenRateMax(mBoard->Screen().mScreenRateMax);
    mCorrectionFactor = mSpacing.mCorrectionFactor;
}

void UISlot::SetParent(engine::Node* anchor) {
    mParentTransform = anchor;
    GetNode()->SetParent(anchor);
    GetNode()->SetLocalPosition({0, 0, 0});
    GetNode()->SetLocalScale(1);
}

const SlotData& UISlot::Data() const {
    return mBoard->Table().GetSlotByUC(mId);
}

// The pile itself sits at local zero under its anchor, so the anchor's local position is what
// places it; with no anchor the origin is used.
TablePoint UISlot::GetTablePosition() const {
    const engine::Vec3 anchor = mParentTransform ? mParentTransform->LocalPosition() : engine::Vec3{};
    return SlotPosition({anchor.x, anchor.y}, mSpacing);
}

engine::Vec3 UISlot::GetPosition() const {
    return ToVec3(GetTablePosition());
}

std::vector<engine::Vec3> UISlot::CardPlaces() const {
    std::vector<engine::Vec3> out;
    for (TablePoint p : CardPositions(Data(), GetTablePosition(), mSpacing)) out.push_back(ToVec3(p));
    return out;
}

void UISlot::OnUICardPointerUp(UICard* card) {
    const int index = IndexOf(card);
    if (index >= 0) OnCardPointerUp(card, index);
}

void UISlot::OnUICardBeginDrag(UICard* card) {
    const int index = IndexOf(card);
    if (index >= 0) OnCardBeginDrag(card, index);
}

void UISlot::OnUICardDraging(UICard* card, engine::Vec2 delta) {
    OnCardDraging(card, delta);
}

void UISlot::OnUICardEndDrag(UICard* card) {
    OnCardEndDrag(card);
}

void UISlot::OnCardPointerUp(UICard*, int index) {
    mBoard->TapCard(mId, index);
}

void UISlot::OnCardBeginDrag(UICard*, int index) {
    mBoard->BeginDrag(mId, index);
}

// No index is looked up here: the Board gets just the delta. Face-down cards send no drag, but
// their end of drag still reaches the Board.
void UISlot::OnCardDraging(UICard* card, engine::Vec2 delta) {
    if (card->mFlip) mBoard->Drag(delta);
}

void UISlot::OnCardEndDrag(UICard*) {
    mBoard->EndDrag();
}

void UISlot::MoveCard(UICard* card, bool isundo) {
    MoveCard(std::vector<UICard*>{card}, isundo);
}

void UISlot::MoveCard(const std::vector<UICard*>& cards, bool isundo) {
    if (cards.empty()) return;
    // Cards still flying elsewhere land there first, so their piles are freed.
    for (UICard* card : cards) card->FinishMove();
    // The mover must hold the cards before MovingCard runs, because StartFlight hands its cardList
    // to the flight.
    mMoveControl->SetCardList(cards);
    std::vector<engine::Vec3> places = CardPlaces();
    const size_t n = cards.size();
    // The moved cards are the pile's topmost, so they take the last places: 2 cards into a pile
    // that now has 5 fly to places 3 and 4, counted from 0. The min keeps the start inside the
    // list when there are fewer places than cards.
    std::vector<engine::Vec3> positions(places.end() - static_cast<long>(std::min(n, places.size())),
                                        places.end());
    MovingCard(positions, isundo);
}

engine::Callback<> UISlot::StartFlight(bool isundo, std::vector<int> alsoFrees) {
    alsoFrees.push_back(mId);
    // The landing step holds a plain pointer to this pile, so the pile must still exist when it
    // runs.
    return mBoard->Flights().Start(std::move(alsoFrees), mMoveControl->cardList,
                                   [this, isundo] { OnFlightLanded(isundo); });
}

void UISlot::MovingCard(const std::vector<engine::Vec3>& positions, bool isundo) {
    engine::Callback<> land = StartFlight(isundo);
    // When SmartMove returns false the landing step is run here at once; otherwise the pile would
    // not be laid out or freed.
    if (!mMoveControl->SmartMove(positions, Board::FLY_TIME, land)) land();
}

void UISlot::OnFlightLanded(bool) {
    SetRefresh();
}

void UISlot::OnCardMoved() {
    SetRefresh();
}

void UISlot::AddCard(UICard* card) {
    mCardList.push_back(card);
    card->SetSlotParent(this);
}

void UISlot::AddCards(const std::vector<UICard*>& cards) {
    for (UICard* card : cards) AddCard(card);
}

std::vector<engine::Vec3> UISlot::GetEmptyPosition(int num) {
    std::vector<engine::Vec3> out;
    // The game:: qualifier picks the free function; without it the name would find this member,
    // which takes other arguments.
    for (TablePoint p : game::GetEmptyPosition(Data(), num, GetTablePosition(), mSpacing))
        out.push_back(ToVec3(p));
    return out;
}

// The base layout stacks all cards on one point. Going bottom to top while sending each card last
// leaves the top card in front, and it alone stays active.
void UISlot::SetRefresh() {
    const engine::Vec3 p = GetPosition();
    for (size_t i = 0; i < mCardList.size(); ++i) {
        UICard* card = mCardList[i];
        card->SetPosition(p);
        card->SetToLast();
        card->SetCardActive(i + 1 == mCardList.size());
    }
}

void UISlot::SetLastCardShow() {
    if (!mCardList.empty()) mCardList.back()->SetCardActive(true);
}

bool UISlot::CanDropCard(UICard* card) {
    return game::CanDropCard(Data(), ModelCard(card));
}

bool UISlot::IsOverlap(UICard* card) {
    const engine::Vec3 p = card->GetPosition();
    return game::IsOverlap({p.x, p.y}, DropTarget(Data(), GetTablePosition(), mSpacing));
}

UICard* UISlot::PopCard() {
    if (mCardList.empty()) return nullptr;
    UICard* card = mCardList.back();
    mCardList.pop_back();
    return card;
}

// Takes the top n cards off this list, bottom first, without touching the model: from 5 cards, n =
// 2 returns indexes 3 and 4. An n below zero or above the size returns nothing and leaves the list
// whole.
std::vector<UICard*> UISlot::PopCards(int n) {
    if (n < 0 || n > static_cast<int>(mCardList.size())) return {};
    std::vector<UICard*> out(mCardList.end() - n, mCardList.end());
    mCardList.resize(mCardList.size() - static_cast<size_t>(n));
    return out;
}

UICard* UISlot::GetPeekCard() const {
    return mCardList.empty() ? nullptr : mCardList.back();
}

std::vector<UICard*> UISlot::GetPeekCards(int n) const {
    if (n < 0 || n > static_cast<int>(mCardList.size())) return {};
    return std::vector<UICard*>(mCardList.end() - n, mCardList.end());
}

void UISlot::DestoryData() {
    mCardList.clear();
    // The mover does not exist until Init has run, hence the check.
    if (mMoveControl) mMoveControl->cardList.clear();
}

// Cards are matched by id, not by pointer. The -1 for a card not in this pile makes the tap and
// drag-start handlers ignore the event.
int UISlot::IndexOf(const UICard* card) const {
    for (size_t i = 0; i < mCardList.size(); ++i) {
        if (mCardList[i]->mId == card->mId) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace game
