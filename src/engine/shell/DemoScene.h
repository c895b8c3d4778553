#pragma once
// What the shell shows until the game screen exists: a few moving sprites, a button and a toggle
// that react, a scrolling strip and a rich text.
#include "engine/shell/ShellHost.h"

namespace engine {

class DemoScene {
  public:
    explicit DemoScene(const ShellSettings& settings);
    ShellHooks Hooks(ShellHost& host);

  private:
    void Draw(Renderer& r);

    ShellSettings mSettings;
    int mFrame = 0;
    int mTaps = 0;
};

}  // namespace engine
