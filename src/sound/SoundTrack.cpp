/*
 * Ties one file to an id of the low-latency player. Create builds the component from its template,
 * fills in the player and path and calls Register, which stores the id that each later Play passes
 * on.
 */
#include "sound/SoundTrack.h"

#include "engine/audio/Resample.h"
#include "engine/core/Log.h"
#include "engine/ui/TemplateReader.h"
#include "engine/ui/Templates.h"

namespace sound {

SoundTrack* SoundTrack::Create(LowLatencyPlayer* player, std::string audioFilePath, engine::Node* parent) {
    engine::Templates& templates = engine::Templates::Instance();
    if (!templates.IsRegistered("SoundTrack")) templates.Register<SoundTrack>("SoundTrack");
    SoundTrack* track = templates.Instantiate<SoundTrack>(kTemplate, parent);
    if (!track) return nullptr;
    track->player = player;
    track->audioFilePath = std::move(audioFilePath);
    // Has to follow the two assignments: LoadFields reads neither the player nor the path, and
    // Register needs both.
    track->Register();
    return track;
}

void SoundTrack::LoadFields(const nlohmann::json& fields, engine::TemplateReader& reader) {
    reader.Read(fields, "priority", priority);
    reader.Read(fields, "volume", volume);
    reader.Read(fields, "rate", rate);
    reader.Read(fields, "playWhenReady", playWhenReady);
    reader.Read(fields, "loop", loop);
}

void SoundTrack::Register() {
    if (audioFilePath.empty()) {
        engine::Log::Error("Audio file not specified in " + (GetNode() ? GetNode()->Name() : TypeName()));
        return;
    }
    if (!player) return;
    soundId = player->Load(audioFilePath);
    if (playWhenReady) Play();
}

void SoundTrack::Play() {
    rate = engine::ClampPlayRate(rate);
    if (!player) return;
    // The same volume goes to both sides, so the player's mean is that volume unchanged.
    player->Play(soundId, volume, volume, priority, loop ? -1 : 0, rate);
}

}  // namespace sound
