// The game's effect clips and the background music, as sample buffers.
#pragma once

#include <string>
#include <vector>

#include "Synth.h"

namespace soundgen {

struct Clip {
    std::string file;   // file name in Sound/
    std::string field;  // the player's clip it fills
    std::string what;
    Buffer samples;  // mono
};

std::vector<Clip> MakeEffects();
Clip MakeClick();

// Stereo music loop, interleaved L R; its end joins its start without a seam.
Buffer MakeMusic(double& seconds);

}  // namespace soundgen
