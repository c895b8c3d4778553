/*
 * Runs a picker of three grids: 0 for backgrounds, 1 for card faces and 2 for card backs, a number
 * that also selects the tab, page and selection. InitWidgets builds the grids, and BeforeShow
 * loads the saved ids into a working selection. Taps change only that selection until BtnApply
 * saves it. The close callback compares the saved theme with the ids from the opening and updates
 * what differs on the table.
 */
#include "screens/UITheme.h"

#include <algorithm>
#include <string>

#include "app/UIControl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollGrid.h"
#include "engine/ui/ScrollRect.h"
#include "game/DataTheme.h"
#include "game/ManagerSprite.h"
#include "game/UIGame.h"
#include "screens/UIThemeItems.h"
#include "services/GameAnalytics.h"

namespace screens {

namespace {

struct GridKind {
    const char* tab;
    const char* page;
    const char* itemTemplate;
    int count;
    int perRow;
};

// The position in this table is the grid number used by Grid, Selection and the tab arrays, so the
// order cannot change alone. Each page node carries both a ScrollRect and a ScrollGrid, as Awake
// fetches both by the same path.
const GridKind kGrids[3] = {
    {"Box/Tabs/Bg", "Box/Pages/Bg", "UIThemeBgItem", UITheme::BgCount, UITheme::BgPerRowCount},
    {"Box/Tabs/Face", "Box/Pages/Face", "UIThemeCardFaceItem", UITheme::CardFaceCount,
     UITheme::CardFacePerRowCount},
    {"Box/Tabs/Back", "Box/Pages/Back", "UIThemeCardBackItem", UITheme::CardBackCount,
     UITheme::CardBackPerRowCount},
};

// Accepts null, so the result of a lookup for an item that is not on show can be passed straight
// in.
UIThemeItem* ItemOf(engine::Node* node) {
    return node ? node->GetComponent<UIThemeItem>() : nullptr;
}

}  // namespace

void UITheme::Awake() {
    mBox = GetWidget<engine::Node>("Box");
    for (int i = 0; i < 3; ++i) {
        mTapButtons[i] = GetWidget<engine::Node>(std::string(kGrids[i].tab) + "/On");
        mTapViews[i] = GetWidget<engine::Node>(kGrids[i].page);
        mScrollRects[i] = GetWidget<engine::ScrollRect>(kGrids[i].page);
        GetWidget<engine::Button>(kGrids[i].tab)->OnClick().AddListener([this, i] { SelectTab(i); });
    }
    mBgScroll = GetWidget<engine::ScrollGrid>(kGrids[0].page);
    mCardFaceScroll = GetWidget<engine::ScrollGrid>(kGrids[1].page);
    mCardBackScroll = GetWidget<engine::ScrollGrid>(kGrids[2].page);
    mBtnApplyOn = GetWidget<engine::Node>("Box/BtnApply/On");
    mBtnApplyOff = GetWidget<engine::Node>("Box/BtnApply/Off");
    GetWidget<engine::Button>("Box/BtnApply")->OnClick().AddListener([this] { BtnApply(); });
    GetWidget<engine::Button>("Box/BtnClose")->OnClick().AddListener([this] { DoClose(); });
}

// Any number other than 0 and 1 means the card backs, here and in Selection.
engine::ScrollGrid* UITheme::Grid(int grid) const {
    return grid == 0 ? mBgScroll : grid == 1 ? mCardFaceScroll : mCardBackScroll;
}

// Returns a reference so that OnSelectItem can write the new id through it.
int& UITheme::Selection(int grid) {
    return grid == 0 ? mBgId : grid == 1 ? mCardFaceId : mCardBackId;
}

// The cast only reuses the lookup above; the id is returned by value and nothing is written.
int UITheme::SelectedId(int grid) const {
    return const_cast<UITheme*>(this)->Selection(grid);
}

void UITheme::InitWidgets() {
    // Active and at full scale while the grids are built; CloseInitWidgets undoes both.
    GetNode()->SetActive(true);
    mBox->SetLocalScale(1);
    for (int i = 0; i < 3; ++i) BuildGrid(i);
}

void UITheme::BuildGrid(int grid) {
    engine::ScrollGrid* view = Grid(grid);
    const GridKind& kind = kGrids[grid];
    view->SetColumns(kind.perRow);
    view->SetItemWidth(ITEM_WIDTH);
    // Columns, width and item source are set before the count, so the grid is fully described when
    // it learns how many items it has.
    view->SetItemSource([this, grid](engine::ScrollGrid& g, int index) -> engine::Node* {
        // Ids run from 0 to count - 1: with a count of 10, index 9 is the last item and 10 gives
        // null.
        if (index > kGrids[grid].count - 1) return nullptr;
        engine::Node* node = g.Spawn(kGrids[grid].itemTemplate);
        UIThemeItem* item = ItemOf(node);
        if (!item) return nullptr;
        // The selection is read each time an item is made, so one that scrolls into view later
        // shows the current choice.
        item->UpdateState(index, Selection(grid));
        // Each grid numbers its items from 0, so the id alone would not tell which selection to
        // change.
        item->SetOnClickCallback([this, grid](int id) { OnSelectItem(grid, id); });
        return node;
    });
    view->SetItemCount(kind.count);
}

void UITheme::CloseInitWidgets() {
    mBox->SetLocalScale(0);
    GetNode()->SetActive(false);
}

void UITheme::SetScrolling(bool on) {
    for (engine::ScrollRect* scroll : mScrollRects) scroll->SetEnabled(on);
}

void UITheme::BeforeShow() {
    SetScrolling(false);
    const game::DataTheme& theme = game::DataTheme::Instance();
    // Reloading the saved ids drops a choice that was made but not applied in an earlier opening.
    // It must come before the refresh below, whose items read the selection.
    mBgId = theme.GetBgId();
    mCardFaceId = theme.GetCardFaceId();
    mCardBackId = theme.GetCardBackId();
    for (int i = 0; i < 3; ++i) {
        Grid(i)->RefreshItems();
        // A negative id, which matches no item, opens the grid at its first one.
        Grid(i)->ScrollToItem(std::max(0, Selection(i)));
    }
    SelectTab(0);
    UpdateApplyButton();
    // The top layer covers the table with the background as it is now, so nothing seems to change
    // while the picker is open; the close fades it away over whatever is saved by then.
    if (app::UIControl* control = app::UIControl::gUIControl.Get()) {
        if (control->mTopBG) {
            control->mTopBG->SetSprite(game::ManagerSprite::Instance().Bg(mBgId));
            control->mTopBG->SetColor({1, 1, 1, 1});
        }
    }
    // The same dialog is shown again and again, so a callback left from an earlier opening would
    // compare against outdated ids.
    afterCloseCallback.Clear();
    // The ids are captured by value because the members change with every tap.
    afterCloseCallback.Add(
        [this, bg = mBgId, face = mCardFaceId, back = mCardBackId] { ApplyVisuals(bg, face, back); });
}

void UITheme::AfterShow() {
    SetScrolling(true);
}

void UITheme::FinishFloatDialog() {
    // Hidden, not destroyed: the grids and their pools serve the next opening.
    GetNode()->SetActive(false);
}

void UITheme::SelectTab(int tab) {
    for (int i = 0; i < 3; ++i) {
        mTapButtons[i]->SetActive(false);
        mTapViews[i]->SetActive(false);
    }
    mTapButtons[tab]->SetActive(true);
    mTapViews[tab]->SetActive(true);
}

void UITheme::OnSelectItem(int grid, int id) {
    int& selected = Selection(grid);
    // Only the item losing the selection is redrawn here, with the new id to compare against. If
    // it is scrolled out of view the lookup yields nothing, and the item source gives it the right
    // state later. Tapping the selected item passes the same id twice, so it stays selected.
    if (UIThemeItem* old = ItemOf(Grid(grid)->ShownItem(selected))) old->UpdateState(selected, id);
    selected = id;
    UpdateApplyButton();
}

// Compares with the saved theme, so going back to it disables the button. With 2, 0, 1 saved,
// picking background 5 makes it active and picking 2 again makes it inactive.
bool UITheme::ApplyIsActive() const {
    const game::DataTheme& theme = game::DataTheme::Instance();
    return mBgId != theme.GetBgId() || mCardFaceId != theme.GetCardFaceId() ||
           mCardBackId != theme.GetCardBackId();
}

void UITheme::UpdateApplyButton() {
    const bool active = ApplyIsActive();
    mBtnApplyOn->SetActive(active);
    mBtnApplyOff->SetActive(!active);
}

void UITheme::BtnApply() {
    if (IsClosing()) return;  // saved and reported once
    // Saved before the close, because ApplyVisuals reads the theme from DataTheme once the dialog
    // has left.
    game::DataTheme::Instance().UpdateThemeData(mBgId, mCardFaceId, mCardBackId);
    auto& analytics = services::GameAnalytics::Instance();
    analytics.OnEvent("ThemeBg", std::to_string(mBgId));
    analytics.OnEvent("ThemeCardFace", std::to_string(mCardFaceId));
    analytics.OnEvent("ThemeCardBack", std::to_string(mCardBackId));
    Close(true);
}

// Takes the ids from the opening and updates only what differs from the saved theme. Opened with
// 2, 0, 1 and saved as 5, 0, 1, only the background changes and the cards keep their skins.
// Closing without applying finds no difference.
void UITheme::ApplyVisuals(int openedBg, int openedFace, int openedBack) {
    app::UIControl* control = app::UIControl::gUIControl.Get();
    if (!control) return;
    const game::DataTheme& theme = game::DataTheme::Instance();
    if (theme.GetBgId() != openedBg) {
        if (control->mBottomBG)
            control->mBottomBG->SetSprite(game::ManagerSprite::Instance().Bg(theme.GetBgId()));
        control->UpdateBgParticle();
    }
    // Runs even when nothing changed, since BeforeShow made the top layer opaque. The bottom image
    // is set first, so the fade uncovers the new background.
    if (control->mTopBGFadeoutAnimation) control->mTopBGFadeoutAnimation->Restart();
    // Without a board there are no cards to reskin, and the background work above is already done.
    game::Board* board = control->uiGame ? control->uiGame->mBoard : nullptr;
    if (!board) return;
    if (theme.GetCardFaceId() != openedFace) board->SetCardFrontSkin();
    if (theme.GetCardBackId() != openedBack) board->SetCardBackSkin();
}

}  // namespace screens
