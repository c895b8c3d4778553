/*
 * Turns a pointer click into a call of the button's listeners, provided the component is active
 * and neither it nor a canvas group above forbids it.
 */
#include "engine/ui/Button.h"

#include "engine/core/LifeCheck.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TemplateReader.h"

namespace engine {

bool Button::IsInteractable() const {
    return mInteractable && CanvasGroup::AllowsInteraction(GetNode());
}

void Button::Press() {
    mOnClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (GetNode()->IsDestroying() && LifeCheck::Enabled())
        LifeCheck::Trip("a button press on " + GetNode()->Path());
    // Virtual, so a derived button's press runs behind the same checks.
    Press();
}

void Button::LoadFields(const nlohmann::json& fields, TemplateReader& reader) {
    reader.Read(fields, "interactable", mInteractable);
}

}  // namespace engine
