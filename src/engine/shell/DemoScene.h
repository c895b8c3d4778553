#pragma once
// What the shell shows until the game screen exists: the template "Prefabs/ShellDemo" with a few
// sprites that tween, sparks, a button and a toggle that react, a recycling scroll grid and a
// rich text, drawn by the scene's draw pass and driven through the real input path.
#include "engine/scene/Component.h"
#include "engine/shell/ShellHost.h"

namespace engine {

class Text;

// The demo template's behaviour: wires its widgets in Awake, as a screen class does.
class ShellDemo : public Behaviour {
  public:
    static constexpr int kGridItems = 27;
    int Taps() const { return mTaps; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    Text* mCounter = nullptr;
    Text* mToggleState = nullptr;
    int mTaps = 0;
};

class DemoScene {
  public:
    explicit DemoScene(const ShellSettings& settings);
    // Instantiates the template under the scene root; false (logged) when it cannot be built.
    bool Build();
    ShellHooks Hooks();

  private:
    ShellSettings mSettings;
};

}  // namespace engine
