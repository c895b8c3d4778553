#pragma once
// Connects the shell host to the scene: SDL pointer events and script commands go to Input (the
// one pointer path), the output size and the flag-given safe area to Screen, node lookups and the
// dump to the scene tree. The caller sets `draw`.
#include "engine/shell/ShellHost.h"

namespace engine {

ShellHooks MakeSceneHooks(const ShellSettings& settings);

// The flag's safe-area insets (device pixels) scaled to an output of another size.
SafeAreaInsets ScaleInsets(const ShellSettings& settings, int outputWidth, int outputHeight);

}  // namespace engine
