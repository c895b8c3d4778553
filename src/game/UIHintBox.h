#pragma once
// The hint's highlight frame, with a light whose height follows what it covers.
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"

namespace game {

class UIHintBox : public engine::Behaviour {
  public:
    static constexpr const char* TEMPLATE = "Prefabs/UIHintBox";

    // Under `parent` at anchored position (0, 130), scale 1; the light `height` tall.
    static UIHintBox* Create(engine::Node* parent, float height);
    void Delete(double delay, engine::Callback<> cb = {});

    engine::Node* mLight = nullptr;
    engine::Node* mFrame = nullptr;  // the outline drawn over the light

  protected:
    void Awake() override;
};

}  // namespace game
