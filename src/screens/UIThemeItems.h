#pragma once
// The theme picker's grid items: a preview, a selection mark, the item's id and the id selected in
// its grid. A tap marks the item and reports its id to the picker.
//
// Widgets: "Preview" (Image), "SelectTag"; the root carries a Button.
#include "engine/core/Callback.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}  // namespace engine

namespace screens {

class UIThemeItem : public engine::Behaviour {
  public:
    // Shows the preview of `id` and the mark exactly when `id` is the selected one.
    void UpdateState(int id, int select);
    void OnClick();
    void SetOnClickCallback(engine::Callback<int> callback) { mOnClickCallback = std::move(callback); }

    engine::Node* mSelectTag = nullptr;
    int mId = 0;
    int mSelectId = 0;
    engine::Callback<int> mOnClickCallback;

  protected:
    void Awake() override;
    virtual engine::Sprite Preview(int id) const = 0;
    // Card previews keep their own size; backgrounds fill the item.
    virtual bool NaturalSize() const { return false; }

    engine::Image* mPreview = nullptr;
};

class UIThemeBgItem : public UIThemeItem {
  public:
    engine::Image*& mBgImage = mPreview;

  protected:
    engine::Sprite Preview(int id) const override;
};

class UIThemeCardFaceItem : public UIThemeItem {
  public:
    engine::Image*& mCardFaceImage = mPreview;

  protected:
    engine::Sprite Preview(int id) const override;
    bool NaturalSize() const override { return true; }
};

class UIThemeCardBackItem : public UIThemeItem {
  public:
    engine::Image*& mCardBackImage = mPreview;

  protected:
    engine::Sprite Preview(int id) const override;
    bool NaturalSize() const override { return true; }
};

}  // namespace screens
