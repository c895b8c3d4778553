#pragma once
// Fades and gates a whole subtree: its alpha multiplies every graphic below it, and it can make the
// subtree ignore the pointer or stop its buttons and toggles from reacting.
#include "engine/core/ValueTweens.h"
#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup : public Component {
  public:
    float Alpha() const { return mAlpha; }
    void SetAlpha(float alpha) { mAlpha = alpha; }
    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool on) { mInteractable = on; }
    bool BlocksRaycasts() const { return mBlocksRaycasts; }
    void SetBlocksRaycasts(bool on) { mBlocksRaycasts = on; }

    std::shared_ptr<ValueTween<float>> DoFade(float alpha, double duration);

    // Whether the groups above `node` (itself included) let its widgets react.
    static bool AllowsInteraction(const Node* node);

    void LoadFields(const nlohmann::json& fields, TemplateReader& reader) override;

  private:
    float mAlpha = 1;
    bool mInteractable = true;
    bool mBlocksRaycasts = true;
};

// Clips the drawing and the hit-testing of its node's descendants to the node's rect (the
// viewport of a scroll view).
class RectMask : public Component {};

}  // namespace engine
