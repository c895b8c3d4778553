#pragma once
// A clickable widget. The click comes from the input system (a tap on any graphic of the button or
// its children that has no click handler of its own). A button that is not interactable, or that
// sits under a canvas group that is not, swallows the click and calls nothing; one that is not
// interactable itself is drawn dimmed.
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Component, public IPointerClickHandler {
  public:
    // A button that is not interactable draws at this share of its opacity, children included.
    static constexpr float kDisabledAlpha = 0.45f;

    UiEvent<>& OnClick() { return mOnClick; }
    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool on) { mInteractable = on; }
    // Interactable here and allowed by every canvas group above.
    bool IsInteractable() const;

    // What a tap does; derived buttons (one that plays a click sound first) extend it.
    virtual void Press();

    void OnPointerClick(PointerEventData& event) override;
    void LoadFields(const nlohmann::json& fields, TemplateReader& reader) override;

  private:
    UiEvent<> mOnClick;
    bool mInteractable = true;
};

}  // namespace engine
