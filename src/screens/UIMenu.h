#pragma once
// The menu over the game screen: a new classic game (the game it replaces counts as lost), the
// daily challenges, the statistics, and the current deal from its start. Each choice runs once the
// menu has left.
//
// Widgets: "Panel/BtnPlay" (its TweenAnimation "pulse" plays when no game is on the table),
// "Panel/BtnDaily" with the marker "Panel/BtnDaily/Tip", "Panel/BtnStatistics", "Panel/BtnReplay",
// "Panel/BtnReplayGray", "Panel/BtnClose", "Panel/DealNumber" (the deal's name, tapped to share it),
// "Panel/BtnDealNumber".
#include "app/UIFloatDialog.h"

namespace engine {
class Text;
}

namespace screens {

class UIMenu : public app::UIFloatDialog {
  public:
    void BeforeShow() override;
    void BtnPlay();
    void BtnDaily();
    void BtnStatistics();
    void BtnReplay();
    // The number pad, once the menu has left.
    void BtnDealNumber();
    // The deal's number goes to the share sheet (the desktop copies it).
    void BtnShareDeal();

    engine::Node* btnReplay = nullptr;
    engine::Node* btnReplayGray = nullptr;
    engine::Node* mDailyTip = nullptr;
    engine::TweenAnimation* animPlayButton = nullptr;
    engine::Text* mDealCaption = nullptr;  // "Panel/DealNumber/Label": the deal on the table

  protected:
    void Awake() override;

  private:
    void Bind(const char* path, void (UIMenu::*handler)());
};

}  // namespace screens
