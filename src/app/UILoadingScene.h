#pragma once
// The loading screen: covers the table while the start-up runs. Its bar climbs one point per
// fixed-rate tick towards the progress the start-up has reported, never past it; at 100 it
// reports completion once and hides itself.
//
// Widgets: "Bar" (an Image whose fill amount shows the progress).
#include <functional>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace app {

class UILoadingScene : public engine::Behaviour {
  public:
    // Makes the screen visible and starts the progress sequence.
    void Loading();

    const engine::Callback<>& GetLoadingCompleteCallback() const { return mLoadingCompleteCallback; }
    void SetLoadingCompleteCallback(engine::Callback<> cb) { mLoadingCompleteCallback = std::move(cb); }
    int Progress() const { return mProgress; }
    // Where the bar's target comes from: the controller's loading progress unless set (tests).
    void SetTargetProgressSource(std::function<int()> source) { mTargetSource = std::move(source); }

    engine::Ref<engine::Image> uiLoadingProgressBar;

  protected:
    void Awake() override;

  private:
    engine::Routine ProgressSequence();
    int TargetProgress() const;

    int mProgress = 0;
    engine::Callback<> mLoadingCompleteCallback;
    std::function<int()> mTargetSource;
};

}  // namespace app
