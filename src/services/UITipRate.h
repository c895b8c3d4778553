#pragma once
// The star dialog of the rating prompt. A star switched on is the answer; closing it (its button
// or the back key) answers 0 stars. Either way the asking ends for good.
//
// Widgets: "Panel/Stars/Star1" .. "Star5" (Toggles), "Panel/BtnClose".
#include <vector>

#include "app/UIFloatDialog.h"
#include "engine/ui/Toggle.h"

namespace services {

class UITipRate : public app::UIFloatDialog {
  public:
    void StarOne(bool isOn);
    void StarTow(bool isOn);
    void StarThree(bool isOn);
    void StarFour(bool isOn);
    void StarFive(bool isOn);
    void DoClose() override;

  protected:
    void Awake() override;
    void Start() override;
    void BeforeShow() override;

  private:
    void Init();
    void StarMark(int star);

    std::vector<engine::Ref<engine::Toggle>> mStars;
    bool mInit = false;
    // One answer per prompt: a star and then the back key while it closes count once.
    bool mAnswered = false;
};

}  // namespace services
