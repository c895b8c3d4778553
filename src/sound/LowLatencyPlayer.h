#pragma once
// The low-latency audio path of the Android device: a sound file is registered once, decoded and
// kept, and answers with an id; a click then plays that id with no file access. It plays through
// the engine's audio output, so without a sound device it is silent like everything else.
#include <string>
#include <vector>

namespace sound {

class LowLatencyPlayer {
  public:
    static constexpr int kNoSound = -1;

    // `path` is relative to the assets root ("Sound/btn_click.mp3"). Answers the new sound id, or
    // kNoSound when the file cannot be read (the audio output logs why).
    int Load(const std::string& path);
    // loop: 0 once, -1 forever. rate is clamped to 0.5..2.0 by the output, which resamples once per
    // file and rate. The output has one volume per sound, so a stereo pair is played at its mean.
    // Priority only matters to a device that runs out of voices; ours adds voices instead.
    void Play(int soundId, float leftVolume, float rightVolume, int priority, int loop, float rate);

    int RegisteredCount() const { return static_cast<int>(mSounds.size()); }

  private:
    std::vector<std::string> mSounds;  // sound id - 1 -> full path
};

}  // namespace sound
