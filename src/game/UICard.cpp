/*
 * Shows one card as a front and a back layer, moves and turns it with tweens, and passes taps and
 * drags to the pile in mMatchSlot. One move and one flip are held at a time, and starting another
 * ends the older first. A move's completion waits in mPendingAfterMove, so it runs once whether
 * the tween lands or FinishMove cuts it short; Reset drops it instead. mFlip changes when a turn
 * begins, so callers read the new side before the picture shows it.
 */
#include "game/UICard.h"

#include "engine/core/Tweens.h"
#include "engine/scene/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Templates.h"
#include "engine/ui/TweenAnimation.h"
#include "game/Board.h"
#include "game/DataTheme.h"
#include "game/ManagerSprite.h"
#include "game/UISlot.h"
#include "sound/Speaker.h"

namespace game {

using engine::Vec3;

// Returns null when the template yields no card. A new card is parked off the table and belongs to
// no pile until SetSlotParent is called, so until then its pointer events do nothing.
UICard* UICard::Create(engine::Node* parent, const app::ScreenFactors& screen) {
    UICard* card = engine::Templates::Instance().Instantiate<UICard>(TEMPLATE, parent);
    if (!card) return nullptr;
    card->SetPosition(PARK_POSITION);
    card->GetNode()->SetLocalScale(screen.mScreenRateMax * CARD_SCALE);
    card->Rate = screen.dragRate;
    return card;
}

void UICard::Awake() {
    frontParent = GetWidget<engine::Node>("Shake/Front");
    backParent = GetWidget<engine::Node>("Shake/Back");
    mCardFrontScale = GetWidget<engine::Node>("Shake/Front/Scale");
    mCardBackScale = GetWidget<engine::Node>("Shake/Back/Scale");
    mCardFrontFace = GetWidget<engine::Image>("Shake/Front/Scale/Face");
    mCardBackFace = GetWidget<engine::Image>("Shake/Back/Scale/Face");
    mAniShake = engine::TweenAnimation::Find(*GetNode(), "shake");
}

TableHost* UICard::Host() const {
    Board* board = mMatchSlot ? mMatchSlot->GetBoard() : nullptr;
    return board ? board->mHost : nullptr;
}

// The id is stored before the pictures are set, because SetSkinFront looks the face up by mId.
void UICard::SetData(int id, int suit, int rank) {
    mId = id;
    mSuit = suit;
    mRank = rank;
    GetNode()->SetName("Card" + std::to_string(id));
    SetSkinFront();
    SetSkinBack();
}

void UICard::SetSkinFront() {
    if (mCardFrontFace)
        mCardFrontFace->SetSprite(
            ManagerSprite::Instance().CardFace(DataTheme::Instance().GetCardFaceId(), mId));
}

void UICard::SetSkinBack() {
    if (mCardBackFace)
        mCardBackFace->SetSprite(ManagerSprite::Instance().CardBack(DataTheme::Instance().GetCardBackId()));
}

void UICard::SetPosition(Vec3 p) {
    GetNode()->SetLocalPosition(p);
}

Vec3 UICard::GetPosition() const {
    return GetNode()->LocalPosition();
}

void UICard::SetToLast() {
    GetNode()->SetAsLastSibling();
}

void UICard::Move(Vec3 position, double duration, double delay, engine::Callback<> afterMoveCb,
                  engine::Callback<> startMoveCb) {
    // Delay shrinks with duration so that staggered cards keep their order: 0.3 s after a 0.1 s
    // delay becomes 0.135 s after 0.045 s.
    if (TableHost* host = Host(); host && host->IsAutoPlaying()) {
        duration *= AUTO_PLAY_SPEED;
        delay *= AUTO_PLAY_SPEED;
    }
    // Must come before mPendingAfterMove is overwritten below, or the landing of the earlier move
    // would be lost.
    FinishMove();
    mMoving = true;
    mPendingAfterMove = afterMoveCb;
    engine::Node* node = GetNode();
    auto tween = node->DoLocalMove(position, duration);
    tween->SetEase(moveAnimationCurve).SetSnapping(true).SetDelay(delay);
    tween->OnStart([startMoveCb] { startMoveCb(); });
    tween->OnComplete([this] {
        mMoving = false;
        mMoveTween.reset();
        // Taken out and cleared before the call: the callback may start another Move, whose own
        // pending landing must not be wiped afterwards.
        engine::Callback<> done = std::move(mPendingAfterMove);
        mPendingAfterMove.Reset();
        done();
    });
    mMoveTween = tween;
}

void UICard::FinishMove() {
    if (!mMoveTween) return;
    // The member is emptied first, so a FinishMove reached again from the completion returns at
    // once.
    auto tween = std::move(mMoveTween);
    mMoveTween.reset();
    const engine::Vec3 here = GetPosition();
    tween->Kill();
    mMoving = false;
    engine::Callback<> done = std::move(mPendingAfterMove);
    mPendingAfterMove.Reset();
    done();
    // The completion may lay the card out elsewhere; the spot read before the kill is put back
    // last.
    SetPosition(here);
}

// Snaps to the side mFlip names. Both widths return to 1 because an interrupted turn can leave
// either one squeezed.
void UICard::ShowSides() {
    backParent->SetActive(!mFlip);
    frontParent->SetActive(mFlip);
    mCardFrontScale->SetLocalScale(1);
    mCardBackScale->SetLocalScale(1);
}

void UICard::KillFlip() {
    if (mFlipTween) mFlipTween->Kill();
    mFlipTween.reset();
}

// A call for the side already set does nothing, even while the turn to it is still running. The
// duration is that of each half: 0.1 takes 0.2 s in all, after the delay.
void UICard::Flip(bool show, bool playAnimation, double duration, double delay) {
    if (mFlip == show) return;
    mFlip = show;
    KillFlip();
    if (!playAnimation) {
        ShowSides();
        return;
    }
    GetNode()->SetActive(true);
    engine::Node* leaving = show ? mCardBackScale : mCardFrontScale;
    engine::Node* arriving = show ? mCardFrontScale : mCardBackScale;
    engine::Node* leavingLayer = show ? backParent : frontParent;
    // The turn is faked by width: the leaving side narrows from 1 to 0, then the arriving one
    // widens from 0 to 1, so both layers must be active meanwhile.
    leaving->SetLocalScale(Vec3{1, 1, 1});
    arriving->SetLocalScale(Vec3{0, 1, 1});
    frontParent->SetActive(true);
    backParent->SetActive(true);
    auto seq = engine::Tweens::MakeSequence(GetOwner());
    seq->AppendInterval(delay);
    seq->Append(leaving->DoScale(Vec3{0, 1, 1}, duration)->SetEase(engine::Ease::Linear).shared_from_this());
    seq->Append(arriving->DoScale(Vec3{1, 1, 1}, duration)->SetEase(engine::Ease::Linear).shared_from_this());
    seq->AppendCallback([this, leavingLayer] {
        leavingLayer->SetActive(false);
        mCardFrontScale->SetLocalScale(1);
        mCardBackScale->SetLocalScale(1);
    });
    mFlipTween = seq;
}

void UICard::SetBeginCardScale() {
    ShowSides();
}

void UICard::SetCardActive(bool active) {
    // A shake stopped midway would leave the card off centre when it is shown again, so its node
    // is put back to zero.
    if (!active && mAniShake && mAniShake->IsPlaying()) {
        mAniShake->Pause();
        GetWidget<engine::Node>("Shake")->SetLocalPosition({0, 0, 0});
    }
    GetNode()->SetActive(active);
}

void UICard::Reset() {
    // A cleared table drops the landings of its flights.
    if (mMoveTween) mMoveTween->Kill();
    mMoveTween.reset();
    mPendingAfterMove.Reset();
    mMoving = false;
    KillFlip();
    SetPosition(PARK_POSITION);
    Flip(false, false, 0, 0);
    // Flip returns early when the card is already face down, so the layers and widths are set here
    // in any case.
    ShowSides();
}

void UICard::PlayShake() {
    sound::Speaker::Instance().PlayCardError();
    if (mAniShake) mAniShake->Restart();
}

// Shakes a whole run with a single error sound; null entries are skipped.
void UICard::PlayShake(const std::vector<UICard*>& cards) {
    sound::Speaker::Instance().PlayCardError();
    for (UICard* card : cards) {
        if (card && card->mAniShake) card->mAniShake->Restart();
    }
}

void UICard::Delete(double delay, engine::Callback<> cb) {
    GetNode()->DestroyAfter(delay, cb);
}

// Turns a face-down card up in two halves of 0.1 s and then calls finishCallback. On a card
// already face up it returns without calling it.
void UICard::MagicWand(engine::Callback<> finishCallback) {
    if (mFlip) return;
    mFlip = true;
    KillFlip();
    GetNode()->SetActive(true);
    mCardFrontScale->SetLocalScale(Vec3{0, 1, 1});
    mCardBackScale->SetLocalScale(Vec3{1, 1, 1});
    frontParent->SetActive(true);
    backParent->SetActive(true);
    auto seq = engine::Tweens::MakeSequence(GetOwner());
    seq->Append(
        mCardBackScale->DoScale(Vec3{0, 1, 1}, 0.1)->SetEase(engine::Ease::Linear).shared_from_this());
    seq->Append(
        mCardFrontScale->DoScale(Vec3{1, 1, 1}, 0.1)->SetEase(engine::Ease::Linear).shared_from_this());
    seq->AppendCallback([this, finishCallback] {
        backParent->SetActive(false);
        mCardFrontScale->SetLocalScale(1);
        mCardBackScale->SetLocalScale(1);
        finishCallback();
    });
    mFlipTween = seq;
}

void UICard::OnPointerDown(engine::PointerEventData&) {
    // OnBeginDrag sets the flag again, which is how OnPointerUp tells the end of a drag from a
    // tap.
    isDrag = false;
}

void UICard::OnPointerUp(engine::PointerEventData&) {
    if (isDrag || !mMatchSlot) return;
    if (TableHost* host = Host()) host->OnCardTouched();
    mMatchSlot->OnUICardPointerUp(this);
}

void UICard::OnBeginDrag(engine::PointerEventData&) {
    isDrag = true;
    if (!mMatchSlot) return;
    if (TableHost* host = Host()) host->OnCardTouched();
    mMatchSlot->OnUICardBeginDrag(this);
}

void UICard::OnDrag(engine::PointerEventData& event) {
    if (!mMatchSlot) return;
    // The pile receives the step since the last event, scaled from screen pixels by Rate, not a
    // position.
    mMatchSlot->OnUICardDraging(this, engine::Vec2{event.pixelDelta.x * Rate, event.pixelDelta.y * Rate});
}

void UICard::OnEndDrag(engine::PointerEventData&) {
    if (!mMatchSlot) return;
    mMatchSlot->OnUICardEndDrag(this);
}

}  // namespace game
