#pragma once
// One sound file on the low-latency path, registered once and then replayed by id. Made from the
// "Prefabs/SoundTrack" template, whose settings make a click: played once, when asked for. The pool
// keeps one per file, under its own node.
#include <string>

#include "engine/scene/Component.h"
#include "sound/LowLatencyPlayer.h"

namespace sound {

class SoundTrack : public engine::Behaviour {
  public:
    static constexpr const char* kTemplate = "Prefabs/SoundTrack";

    // Instantiates the template under `parent`, gives it the file (relative to the assets root) and
    // registers it. Null when the template cannot be built (the templates log why).
    static SoundTrack* Create(LowLatencyPlayer* player, std::string audioFilePath, engine::Node* parent);

    void LoadFields(const nlohmann::json& fields, engine::TemplateReader& reader) override;

    // Registers the file with the player; an empty path is logged and registers nothing.
    void Register();
    // Plays once (or forever with `loop`) at `volume`, `priority` and `rate`; a rate outside
    // 0.5..2.0 is clamped and the clamped value kept.
    void Play();

    LowLatencyPlayer* player = nullptr;
    std::string audioFilePath;
    int priority = 1;
    float volume = 1.0f;
    float rate = 1.0f;
    bool playWhenReady = false;
    bool loop = false;
    int soundId = LowLatencyPlayer::kNoSound;
};

}  // namespace sound
