/*
 * Lets a canvas group block the widgets below it, fade its alpha over time and load its fields
 * from a template.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Tweens.h"
#include "engine/ui/TemplateReader.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const Node* node) {
    for (const Node* n = node; n; n = n->Parent()) {
        for (auto& c : n->Components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            // One blocking group anywhere up to the root is enough, and an inner interactable
            // group cannot lift that. Disabled groups do not count.
            if (group && group->Enabled() && !group->mInteractable) return false;
        }
    }
    return true;
}

std::shared_ptr<ValueTween<float>> CanvasGroup::DoFade(float alpha, double duration) {
    // The tween may outlive this component, so both callbacks test the reference before use.
    Ref<CanvasGroup> self(this);
    return Tweens::To<float>(
        GetOwner(), [self] { return self ? self->mAlpha : 0.0f; },
        [self](const float& a) {
            if (CanvasGroup* g = self.Get()) g->mAlpha = a;
        },
        alpha, duration);
}

void CanvasGroup::LoadFields(const nlohmann::json& fields, TemplateReader& reader) {
    reader.Read(fields, "alpha", mAlpha);
    reader.Read(fields, "interactable", mInteractable);
    reader.Read(fields, "blocksRaycasts", mBlocksRaycasts);
}

}  // namespace engine
