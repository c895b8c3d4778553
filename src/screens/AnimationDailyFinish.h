#pragma once
// The celebration of a newly won daily date: a dark mask and rays, a big crown that flies into the
// date's cell, and the finished badge popping on the cell. Made for one celebration and destroyed
// at its end.
//
// Widgets: "Mask" (its TweenAnimation fades it), "Light" (scales in), "FinishShow" (the big show,
// scales in) with "FinishShow/Crown", "FinishDate" (the badge) with "FinishDate/Text" and its pop
// (the TweenAnimation with id "pop").
#include "engine/core/Callback.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
class TweenAnimation;
}  // namespace engine

namespace screens {

class AnimationDailyFinish : public engine::Behaviour {
  public:
    static constexpr const char* TEMPLATE = "Prefabs/AnimationDailyFinish";
    static constexpr double BIG_DELAY = 0.1;
    static constexpr double SHOW_TIME = 2.3;
    static constexpr double CROWN_DELAY = 0.1;
    static constexpr double CROWN_FLIGHT = 0.5;
    static constexpr float CROWN_SCALE = 0.25f;
    static constexpr double END_DELAY = 0.3;

    // Over `parent` (the main canvas), filling it.
    static AnimationDailyFinish* Create(engine::Node* parent);
    // Puts the badge on the date's cell.
    void SetData(engine::Node* targetDate, int date);
    // Plays the whole celebration, then calls `callback` and destroys the overlay.
    void Show(engine::Callback<> callback);
    // Ends the celebration at once, without its callback: the badge leaves the date's cell with it.
    void Stop();

    engine::Node* mFinishDate = nullptr;
    engine::Text* mDateText = nullptr;
    engine::TweenAnimation* mFinishMaskAnimation = nullptr;
    engine::TweenAnimation* mFinishLightAnimation = nullptr;
    engine::TweenAnimation* mFinishAnimationBig = nullptr;
    engine::TweenAnimation* mFinishAnimationSmall = nullptr;
    engine::Node* mFinishShow = nullptr;
    engine::Node* mFinishCrown = nullptr;

  protected:
    void Awake() override;

  private:
    engine::Routine Play(engine::Callback<> callback);
    // Back under the overlay as its first child, keeping its place on screen.
    void BadgeBehind();
};

}  // namespace screens
