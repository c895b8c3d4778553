/*
 * Fills one cell of a theme grid with its preview and selection mark, and reports taps through a
 * callback. The grids recycle their items, so UpdateState can run on the same item with another id
 * and rewrites id, sprite and mark together.
 */
#include "screens/UIThemeItems.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ManagerSprite.h"

namespace screens {

namespace {

// Valid ids run from 0 to size - 1: with 36 sprites loaded, id 36 logs an error and yields an
// empty Sprite instead of reading past the end.
engine::Sprite PreviewAt(const std::vector<engine::Sprite>& list, int id, const char* what) {
    if (id >= 0 && id < static_cast<int>(list.size())) return list[id];
    engine::Log::Errorf("UITheme no ", what, " preview ", id, " (", list.size(), " loaded)");
    return {};
}

}  // namespace

void UIThemeItem::Awake() {
    mPreview = GetWidget<engine::Image>("Preview");
    mSelectTag = GetWidget<engine::Node>("SelectTag");
    GetWidget<engine::Button>("")->OnClick().AddListener([this] { OnClick(); });
}

void UIThemeItem::UpdateState(int id, int select) {
    mId = id;
    mSelectId = select;
    mPreview->SetSprite(Preview(id));
    // Has to follow SetSprite, because the native size is that of the sprite now shown.
    if (NaturalSize()) mPreview->SetNativeSize();
    mSelectTag->SetActive(id == select);
}

// Turns on this item's own mark only; the item marked before keeps its mark until UpdateState runs
// on it with the new selection.
void UIThemeItem::OnClick() {
    mSelectTag->SetActive(true);
    mOnClickCallback(mId);
}

engine::Sprite UIThemeBgItem::Preview(int id) const {
    return PreviewAt(game::ManagerSprite::Instance().mBgPreviewsList, id, "background");
}

engine::Sprite UIThemeCardFaceItem::Preview(int id) const {
    return PreviewAt(game::ManagerSprite::Instance().mCardFacePreviewList, id, "card face");
}

engine::Sprite UIThemeCardBackItem::Preview(int id) const {
    return PreviewAt(game::ManagerSprite::Instance().mCardBackPreviewList, id, "card back");
}

}  // namespace screens
