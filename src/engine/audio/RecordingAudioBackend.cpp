/*
 * Keeps two views of the sounds played: mEffects is a history that only grows, while mPlaying
 * holds the voices still sounding with their current volume. Stopping or finishing a voice takes
 * it out of mPlaying alone, so a test can still read how it was started.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

VoiceId RecordingAudioBackend::PlayEffect(const std::string& path, float volume, int loops, float rate) {
    VoiceId voice = mNext++;
    mEffects.push_back({path, volume, loops, rate, voice});
    mPlaying[voice] = volume;
    return voice;
}

bool RecordingAudioBackend::Preload(const std::string& path) {
    mPreloaded.push_back(path);
    return true;
}

void RecordingAudioBackend::StopVoice(VoiceId voice) {
    // Only a voice still in mPlaying counts, so stopping one twice adds a single stop.
    if (mPlaying.erase(voice)) ++mStops;
}

bool RecordingAudioBackend::IsVoicePlaying(VoiceId voice) const {
    return mPlaying.count(voice) != 0;
}

void RecordingAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
    auto found = mPlaying.find(voice);
    if (found != mPlaying.end()) found->second = volume;
}

float RecordingAudioBackend::VoiceVolume(VoiceId voice) const {
    auto found = mPlaying.find(voice);
    return found == mPlaying.end() ? 0.0f : found->second;
}

void RecordingAudioBackend::PlayMusic(const std::string& path, bool loop, float) {
    mMusicStarts.push_back(path);
    mMusic = path;
    mMusicLoop = loop;
    mMusicPlaying = true;
}

void RecordingAudioBackend::StopMusic() {
    mMusicPlaying = false;
}

void RecordingAudioBackend::StopAll() {
    mStops += static_cast<int>(mPlaying.size());
    mPlaying.clear();
    mMusicPlaying = false;
}

void RecordingAudioBackend::FinishVoice(VoiceId voice) {
    auto found = mPlaying.find(voice);
    if (found == mPlaying.end()) return;
    // Whether the voice loops is known only from its history entry; a negative count means
    // forever, so it stays.
    for (const Play& p : mEffects) {
        if (p.voice == voice && p.loops < 0) return;
    }
    mPlaying.erase(found);
}

void RecordingAudioBackend::FinishAll() {
    std::vector<VoiceId> voices;
    // Ids are copied first because FinishVoice erases from mPlaying, which would invalidate the
    // loop's iterator.
    for (const auto& [voice, volume] : mPlaying) voices.push_back(voice);
    for (VoiceId v : voices) FinishVoice(v);
}

std::vector<std::string> RecordingAudioBackend::EffectPaths() const {
    std::vector<std::string> paths;
    for (const Play& p : mEffects) paths.push_back(p.path);
    return paths;
}

int RecordingAudioBackend::PlayingCount() const {
    return static_cast<int>(mPlaying.size());
}

}  // namespace engine
