#pragma once
// The theme picker: three tabs of recycling preview grids (backgrounds, card faces, card backs) and
// an apply button. Applying saves the three ids at once; after every close, applied or not, the
// table cross-fades from the background shown at opening to the saved one and re-skins its cards
// where the design changed. It lives for the whole run: prepared (visible, grids built) during
// loading, then hidden after each close instead of destroyed.
//
// Widgets: "Box" (the panel the opening animation scales), "Box/Tabs/Bg", "Box/Tabs/Face",
// "Box/Tabs/Back" (Buttons, each with its marker "On"), "Box/Pages/Bg", "Box/Pages/Face",
// "Box/Pages/Back" (pages, each a ScrollRect with a ScrollGrid), "Box/BtnApply" with its two
// looks "On" and "Off", "Box/BtnClose".
#include <array>

#include "app/UIFloatDialog.h"

namespace engine {
class ScrollGrid;
class ScrollRect;
}  // namespace engine

namespace screens {

class UITheme : public app::UIFloatDialog {
  public:
    static constexpr int BgCount = 36;
    static constexpr int BgPerRowCount = 3;
    static constexpr int CardFaceCount = 9;
    static constexpr int CardFacePerRowCount = 3;
    static constexpr int CardBackCount = 27;
    static constexpr int CardBackPerRowCount = 3;
    static constexpr float ITEM_WIDTH = 180;

    // Visible, full scale, grids built (a grid only builds while it is visible).
    void InitWidgets() override;
    // Loading has completed: zero scale and hidden.
    void CloseInitWidgets();
    void BeforeShow() override;
    void AfterShow() override;
    void FinishFloatDialog() override;

    void BgTapOnClick() { SelectTab(0); }
    void CardFaceTapOnClick() { SelectTab(1); }
    void CardBackTapOnClick() { SelectTab(2); }
    void BtnApply();

    // The working selection of a grid (0 backgrounds, 1 faces, 2 backs) and the saved ids.
    int SelectedId(int grid) const;
    bool ApplyIsActive() const;

    engine::Node* mBox = nullptr;
    std::array<engine::Node*, 3> mTapButtons{};
    std::array<engine::Node*, 3> mTapViews{};
    std::array<engine::ScrollRect*, 3> mScrollRects{};
    engine::ScrollGrid* mBgScroll = nullptr;
    engine::ScrollGrid* mCardFaceScroll = nullptr;
    engine::ScrollGrid* mCardBackScroll = nullptr;
    engine::Node* mBtnApplyOn = nullptr;
    engine::Node* mBtnApplyOff = nullptr;
    int mBgId = 0;
    int mCardFaceId = 0;
    int mCardBackId = 0;

  protected:
    void Awake() override;

  private:
    engine::ScrollGrid* Grid(int grid) const;
    int& Selection(int grid);
    void BuildGrid(int grid);
    void OnSelectItem(int grid, int id);
    void SelectTab(int tab);
    void UpdateApplyButton();
    void SetScrolling(bool on);
    // After the close: the table follows the saved ids, compared with those shown at opening.
    void ApplyVisuals(int openedBg, int openedFace, int openedBack);
};

}  // namespace screens
