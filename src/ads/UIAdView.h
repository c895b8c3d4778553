#pragma once
// The promotion dialog: a large picture of another app; tapping it opens that app's store page
// with a referrer naming this app and the campaign "win". The banner is off while it is up and
// comes back however it closes.
//
// Widgets: "Panel/Picture" (Image and Button), "Panel/BtnClose".
#include <array>
#include <string>
#include <vector>

#include "app/UIFloatDialog.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace ads {

class UIAdView : public app::UIFloatDialog {
  public:
    void SetData(int index);
    void OnClick();
    // The store link the picture opens for this app's entry `index`.
    static std::string StoreAddress(const std::string& appId, const std::string& ownPackage);

    int AdIndex() const { return mAdIndex; }

  protected:
    void Awake() override;
    void BeforeShow() override;

    engine::Ref<engine::Image> mAdViewImage;
    std::vector<engine::Sprite> mAdViewSprites;
    int mAdIndex = 0;
    std::vector<std::string> mAdAppIds;
};

}  // namespace ads
