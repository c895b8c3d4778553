/*
 * Adds a click sound, chosen by the template, in front of the engine button's own press handling.
 */
#include "app/UIButton.h"

#include "engine/ui/TemplateReader.h"
#include "sound/AudioSourcePool.h"

namespace app {

void UIButton::Press() {
    sound::AudioSourcePool::PlaySound(mAudioName);
    engine::Button::Press();
}

void UIButton::LoadFields(const nlohmann::json& fields, engine::TemplateReader& reader) {
    engine::Button::LoadFields(fields, reader);
    reader.Read(fields, "audio", mAudioName);
    // An empty "audio" field falls back to the default sound too.
    if (mAudioName.empty()) mAudioName = DEFAULT_AUDIO;
}

}  // namespace app
