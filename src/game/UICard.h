#pragma once
// One of the 52 cards on the table (and the hint's copies). It shows the model's card: its
// pictures, its side, where it lies; it flies, flips and shakes; and it hands pointer events to
// the pile that holds it. It decides nothing itself.
#include <vector>

#include "app/ScreenFactors.h"
#include "engine/core/Callback.h"
#include "engine/core/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class TweenAnimation;
}  // namespace engine

namespace game {

class TableHost;
class UISlot;

class UICard : public engine::Behaviour,
               public engine::IPointerDownHandler,
               public engine::IPointerUpHandler,
               public engine::IBeginDragHandler,
               public engine::IDragHandler,
               public engine::IEndDragHandler {
  public:
    static constexpr const char* TEMPLATE = "Prefabs/UICard";
    // Where cards wait outside the visible table.
    static constexpr engine::Vec3 PARK_POSITION{1000, 1000, 0};
    static constexpr float CARD_SCALE = 1.06f;
    // While the automatic finish runs every move takes this share of its duration.
    static constexpr double AUTO_PLAY_SPEED = 0.45;

    // Sized, and its drags scaled, for the screen the factors were computed for.
    static UICard* Create(engine::Node* parent, const app::ScreenFactors& screen);

    void SetData(int id, int suit, int rank);
    void SetSkinFront();
    void SetSkinBack();
    void SetPosition(engine::Vec3 p);
    engine::Vec3 GetPosition() const;
    void SetToLast();
    void SetSlotParent(UISlot* pile) { mMatchSlot = pile; }

    void Move(engine::Vec3 position, double duration, double delay, engine::Callback<> afterMoveCb = {},
              engine::Callback<> startMoveCb = {});
    void Flip(bool show, bool playAnimation, double duration, double delay);
    // Ends a move still under way as if it had landed (its completion runs), the card staying where
    // it is: a new move of the card, or a pile taking it, must never swallow a landing.
    void FinishMove();
    void SetBeginCardScale();
    void SetCardActive(bool active);
    void Reset();
    void PlayShake();
    static void PlayShake(const std::vector<UICard*>& cards);
    void Delete(double delay, engine::Callback<> cb = {});
    void MagicWand(engine::Callback<> finishCallback);

    bool IsSameColor(const UICard& other) const { return mSuit % 2 == other.mSuit % 2; }
    bool IsSameSuit(const UICard& other) const { return mSuit == other.mSuit; }
    bool IsMoving() const { return mMoving; }

    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;
    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;

    int mId = 0;
    int mSuit = 1;
    int mRank = 1;
    bool mFlip = false;
    UISlot* mMatchSlot = nullptr;
    float Rate = 1;
    bool isDrag = false;

    engine::Node* frontParent = nullptr;
    engine::Node* backParent = nullptr;
    engine::Node* mCardFrontScale = nullptr;
    engine::Node* mCardBackScale = nullptr;
    engine::Image* mCardFrontFace = nullptr;
    engine::Image* mCardBackFace = nullptr;
    engine::TweenAnimation* mAniShake = nullptr;
    engine::Easing moveAnimationCurve{engine::Ease::OutQuad};

  protected:
    void Awake() override;

  private:
    void ShowSides();
    // The game screen, through the pile holding this card (none for the hint's copies).
    TableHost* Host() const;
    void KillFlip();

    std::shared_ptr<engine::Tween> mMoveTween;
    std::shared_ptr<engine::Tween> mFlipTween;
    bool mMoving = false;
    engine::Callback<> mPendingAfterMove;
};

}  // namespace game
