#pragma once
// The one place that knows which dialog is on top (none at start, or once it was destroyed).
#include "engine/core/Singleton.h"
#include "engine/scene/Ref.h"

namespace app {

class UIDialog;

class CurrentTopDialog : public engine::Singleton<CurrentTopDialog> {
  public:
    engine::Ref<UIDialog> mCurrentTopDialog;
};

}  // namespace app
