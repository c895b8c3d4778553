#include "game/UIGame.h"

#include "records/DataStatistics.h"

namespace game {

void UIGame::Awake() {
    engine::Node* tags = GetWidget<engine::Node>("LogoTags");
    for (int i = 0; i < tags->ChildCount(); ++i) mLogoTags.emplace_back(tags->Child(i));
}

void UIGame::InitWidgets() {
    UpdateLogoTag(true);
    UIDialog::InitWidgets();
}

void UIGame::UpdateLogoTag(bool show) {
    for (auto& tag : mLogoTags) {
        if (tag) tag->SetActive(false);
    }
    if (!show || mLogoTags.empty()) return;
    int index = records::DataStatistics::Instance().AppTimes() % static_cast<int>(mLogoTags.size());
    if (mLogoTags[index]) mLogoTags[index]->SetActive(true);
}

}  // namespace game
