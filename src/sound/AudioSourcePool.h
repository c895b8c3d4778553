#pragma once
// Plays short sound files by name (the dialog buttons' clicks). On Android each file goes through
// the low-latency player, registered once and replayed by id; elsewhere it is loaded through the
// engine's audio and played on the first idle channel of a list that grows only when all are busy.
// Both ways ask the settings record's sound switch before every sound.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Singleton.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "sound/LowLatencyPlayer.h"
#include "sound/SoundTrack.h"

namespace sound {

class AudioSourcePool : public engine::Singleton<AudioSourcePool> {
  public:
    static constexpr const char* kClickSound = "btn_click.mp3";

    AudioSourcePool();

    // Plays "Sound/" + filePath once, unless sound is switched off.
    static void PlaySound(const std::string& filePath);

    const std::string& DefaultPath() const { return defaultPath; }
    int ChannelCount() const { return static_cast<int>(mAudioSourceList.size()); }
    // The handle registered for a full sound path ("Sound/btn_click.mp3"); null when none is.
    SoundTrack* CachedTrack(const std::string& path) const;

  private:
    void Play(const std::string& filePath);
    void PlayOnChannel(const std::string& path);
    void PlayLowLatency(const std::string& path);

    std::string defaultPath;
    std::vector<std::unique_ptr<engine::AudioSource>> mAudioSourceList;
    bool mIsAndroid = false;
    std::unique_ptr<LowLatencyPlayer> mLowLatencyPlayer;
    engine::Ref<engine::Node> mTrackParent;  // the handles' node, under the scene's root
    std::map<std::string, engine::Ref<SoundTrack>> cachedAudios;
};

}  // namespace sound
