#pragma once
// The wand's rocket: it flies from the wand button to the chosen card, turns, bursts, and goes.
#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class AnimationMagicWand : public engine::Behaviour {
  public:
    static constexpr const char* TEMPLATE = "Prefabs/AnimationMagicWand";
    // The whole flight: the finish callback runs at its end.
    static constexpr double FLIGHT_TIME = 1.9;

    static AnimationMagicWand* Create(engine::Node* parent);
    // `destination` is a world position.
    void Fly(engine::Vec3 destination, engine::Callback<> finishcallback);

    engine::Node* mRocket = nullptr;
    engine::Node* mParticleFollow = nullptr;
    engine::Node* mParticleSpread = nullptr;

  protected:
    void Awake() override;
};

}  // namespace game
