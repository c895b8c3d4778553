#pragma once
// Starts the player services in their order: the remote configuration, then, at 0.1 s of the
// services' clock, the user classification, the ad dispatcher, analytics and notifications.
// The services that need remote values wait for them themselves.
#include "engine/core/Owner.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace ads {

class AdLogicManager : public engine::Singleton<AdLogicManager>, public engine::Owner {
  public:
    ~AdLogicManager() override;

    // Once per run; a second call starts nothing.
    void Init(engine::Node* canvas);

    bool inited() const { return mInited; }
    engine::Ref<engine::Node> canvasGo;

  private:
    engine::Routine OnInit();

    bool mInited = false;
    // The log is off for the rest of the run; a test's next run gets it back as it was.
    bool mLogWasEnabled = true;
};

}  // namespace ads
