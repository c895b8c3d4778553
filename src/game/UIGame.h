#pragma once
// The game screen, the one full-screen dialog. For now it carries what the application shell asks
// of it (the logo tags, the play flags the pause handler reads); the table and its controls join it
// with the game screen's own work.
//
// Widgets: "LogoTags" (its children are the tags, four expected).
#include <vector>

#include "app/UIDialog.h"

namespace game {

class UIGame : public app::UIDialog {
  public:
    void InitWidgets() override;
    // The back key never closes the game screen; leaving goes through the quit dialog.
    void DoClose() override {}

    // Shows the tag picked by the launch count, or none.
    void UpdateLogoTag(bool show);
    // Stores the game in progress.
    virtual void SaveData() {}

    bool isAutoPlay = false;
    bool mFinishedGame = false;
    bool isPlayingGame = false;

  protected:
    void Awake() override;

    std::vector<engine::Ref<engine::Node>> mLogoTags;
};

}  // namespace game
