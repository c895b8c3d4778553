/*
 * Plays effects on SDL_mixer channels and music as one stream. PlayEffect asks Chunk for the
 * decoded and, if needed, resampled sound, starts it on a free channel and notes a fresh voice id
 * for that channel; stopping, querying and volume changes go back from id to channel through
 * ChannelOf. Open must succeed first: until then nothing plays and no file is loaded.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "engine/audio/Resample.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;  // ~23 ms: low enough for taps, safe for a desktop mixer thread
constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 64;

// Clamps to 0..1 and scales to the mixer's 0..128, so 0.5 gives 64 and 1.7 gives 128.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

MixerAudioBackend::~MixerAudioBackend() {
    // A failed Open has already undone its own start-up, so there is nothing to release.
    if (!mOpen) return;
    // Playback stops before the chunks and music are freed, as the mixer may still be reading
    // them.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (mMusic) Mix_FreeMusic(mMusic);
    std::set<Mix_Chunk*> freed;  // a rate that could not be resampled shares the original chunk
    for (auto& [key, chunk] : mChunks) {
        if (chunk && freed.insert(chunk).second) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mOpen = true;
    Mix_AllocateChannels(kFirstChannels);
    mChannelVoice.assign(kFirstChannels, kNoVoice);
    return true;
}

Mix_Chunk* MixerAudioBackend::Chunk(const std::string& path, float rate) {
    rate = ClampPlayRate(rate);
    // Rates are keyed in hundredths, so close ones share a chunk: 1.256 and 1.26 both give 126,
    // and 1.004 plays the original.
    int hundredths = static_cast<int>(std::lround(rate * 100));
    auto key = std::make_pair(path, hundredths);
    auto found = mChunks.find(key);
    // A stored nullptr counts as found, so a file that failed is neither read nor logged again.
    if (found != mChunks.end()) return found->second;

    Mix_Chunk* chunk = nullptr;
    if (hundredths == 100) {
        chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) Log::Errorf("Audio cannot load ", path, ": ", Mix_GetError());
    } else if (Mix_Chunk* original = Chunk(path, 1.0f)) {
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        if (format != AUDIO_S16SYS || channels <= 0) {
            Log::Warningf("Audio plays ", path, " at rate 1: the device format cannot be resampled");
            chunk = original;
        } else {
            // alen counts bytes: in 16-bit stereo a frame takes 4, so 176,400 bytes are 44,100
            // frames.
            size_t frames = original->alen / (sizeof(int16_t) * channels);
            std::vector<int16_t> samples = ResampleLinear(reinterpret_cast<const int16_t*>(original->abuf),
                                                          frames, channels, hundredths / 100.0f);
            std::vector<uint8_t> bytes(samples.size() * sizeof(int16_t));
            std::memcpy(bytes.data(), samples.data(), bytes.size());
            chunk = Mix_QuickLoad_RAW(bytes.data(), static_cast<Uint32>(bytes.size()));
            // Moving the vector keeps its heap buffer in place, so the chunk's pointer stays
            // valid, even when mResampled grows later.
            mResampled.push_back(std::move(bytes));  // the chunk points into this memory
        }
    }
    mChunks[key] = chunk;
    return chunk;
}

bool MixerAudioBackend::Preload(const std::string& path) {
    return mOpen && Chunk(path, 1.0f) != nullptr;
}

VoiceId MixerAudioBackend::PlayEffect(const std::string& path, float volume, int loops, float rate) {
    if (!mOpen) return kNoVoice;
    Mix_Chunk* chunk = Chunk(path, rate);
    if (!chunk) return kNoVoice;
    int channel = Mix_PlayChannel(-1, chunk, loops);
    // Doubling takes the pool from 16 to 32 to 64; past that the effect is dropped with a warning.
    if (channel < 0 && ChannelCount() < kMaxChannels) {
        // Every channel busy: add more, as a pool of players grows when all are playing.
        int more = std::min(kMaxChannels, ChannelCount() * 2);
        Mix_AllocateChannels(more);
        mChannelVoice.resize(more, kNoVoice);
        channel = Mix_PlayChannel(-1, chunk, loops);
    }
    if (channel < 0) {
        Log::Warningf("Audio no free channel for ", path);
        return kNoVoice;
    }
    // A channel keeps the volume of its previous sound, so it is set on every start.
    Mix_Volume(channel, MixVolume(volume));
    VoiceId voice = mNext++;
    mChannelVoice[channel] = voice;
    return voice;
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
    // Unused channels hold kNoVoice, so searching for it would match one of them.
    if (voice == kNoVoice) return -1;
    auto found = std::find(mChannelVoice.begin(), mChannelVoice.end(), voice);
    return found == mChannelVoice.end() ? -1 : static_cast<int>(found - mChannelVoice.begin());
}

void MixerAudioBackend::StopVoice(VoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel >= 0 && Mix_Playing(channel)) Mix_HaltChannel(channel);
}

bool MixerAudioBackend::IsVoicePlaying(VoiceId voice) const {
    int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
    int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void MixerAudioBackend::PlayMusic(const std::string& path, bool loop, float volume) {
    if (!mOpen) return;
    Mix_HaltMusic();
    // The old track goes first; if loading then fails, mMusic is null and is not freed again.
    if (mMusic) Mix_FreeMusic(mMusic);
    mMusic = Mix_LoadMUS(path.c_str());
    if (!mMusic) {
        Log::Errorf("Audio cannot load music ", path, ": ", Mix_GetError());
        return;
    }
    Mix_VolumeMusic(MixVolume(volume));
    // Music counts plays, not repeats: 1 is once here, where an effect's loops would be 0.
    if (Mix_PlayMusic(mMusic, loop ? -1 : 1) != 0)
        Log::Errorf("Audio cannot play music ", path, ": ", Mix_GetError());
}

void MixerAudioBackend::StopMusic() {
    if (mOpen) Mix_HaltMusic();
}

bool MixerAudioBackend::IsMusicPlaying() const {
    return mOpen && Mix_PlayingMusic() != 0;
}

void MixerAudioBackend::StopAll() {
    if (!mOpen) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
}

}  // namespace engine
