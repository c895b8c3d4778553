/*
 * Turns a bare file name into a sound by one of two routes, chosen once in the constructor.
 * PlaySound forwards to the shared instance, whose Play checks the switch, adds the folder and
 * branches. The Android route fills cachedAudios and leaves the channel list empty; the other does
 * the reverse.
 */
#include "sound/AudioSourcePool.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/scene/Scene.h"
#include "platform/Device.h"
#include "records/DataSetting.h"

namespace sound {

AudioSourcePool::AudioSourcePool() : defaultPath("Sound/") {
    mIsAndroid = platform::Device::Current().Android().IsAndroid();
    if (mIsAndroid) {
        mLowLatencyPlayer = std::make_unique<LowLatencyPlayer>();
        mTrackParent = engine::Scene::Instance().Root()->AddChild("AudioSourcePool");
    }
}

void AudioSourcePool::PlaySound(const std::string& filePath) {
    Instance().Play(filePath);
}

SoundTrack* AudioSourcePool::CachedTrack(const std::string& path) const {
    auto found = cachedAudios.find(path);
    return found == cachedAudios.end() ? nullptr : found->second.Get();
}

void AudioSourcePool::Play(const std::string& filePath) {
    // The record itself, not the speaker's copy: the options may have just changed it.
    if (!records::DataSetting::Instance().GetGameSound()) return;
    std::string path = defaultPath + filePath;
    if (mIsAndroid) {
        PlayLowLatency(path);
    } else {
        PlayOnChannel(path);
    }
}

void AudioSourcePool::PlayLowLatency(const std::string& path) {
    if (!mLowLatencyPlayer || !mTrackParent) return;  // no low-latency player: clicks stay silent
    if (SoundTrack* track = CachedTrack(path)) {
        track->Play();
        return;
    }
    // The track keeps the player as a raw pointer, so mLowLatencyPlayer has to outlive it.
    SoundTrack* track = SoundTrack::Create(mLowLatencyPlayer.get(), path, mTrackParent.Get());
    if (!track) return;
    track->Play();
    // Only a failed Create leaves no entry, so the next click tries again. A track whose file
    // failed to load is kept with kNoSound, and its later clicks don't retry the load.
    cachedAudios[path] = track;
}

void AudioSourcePool::PlayOnChannel(const std::string& path) {
    // Loading is synchronous in our engine, so the click plays in the same frame.
    std::string location = engine::Assets::Instance().Path(path);
    if (!engine::Audio::Instance().Backend().Preload(location)) return;  // the output logged why

    auto idle = std::find_if(mAudioSourceList.begin(), mAudioSourceList.end(),
                             [](const auto& source) { return !source->IsPlaying(); });
    engine::AudioSource* channel = nullptr;
    if (idle != mAudioSourceList.end()) {
        channel = idle->get();
    } else {
        // Held by pointer, so growing the list never moves a channel that is still playing.
        mAudioSourceList.push_back(std::make_unique<engine::AudioSource>());
        channel = mAudioSourceList.back().get();
    }
    channel->PlayOneShot(location, 1.0f);
}

}  // namespace sound
