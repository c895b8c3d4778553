#pragma once
// The dialogs' button: plays its click sound, then runs its handlers.
//
// Template fields: "audio": the sound file under "Sound/" (default "btn_click.mp3").
#include <string>

#include "engine/ui/Button.h"

namespace app {

class UIButton : public engine::Button {
  public:
    static constexpr const char* DEFAULT_AUDIO = "btn_click.mp3";

    UIButton() : mAudioName(DEFAULT_AUDIO) {}

    void Press() override;
    void LoadFields(const nlohmann::json& fields, engine::TemplateReader& reader) override;

    std::string mAudioName;
};

}  // namespace app
