#pragma once
// The dialog after a won game: its score, moves and time, the best scores of all time and of today
// with a badge for a new record, and the ways on: the next classic game (or back to the calendar
// after a daily challenge) and the close button. The back key does nothing here.
//
// Widgets: "Panel/Title", "Panel/Bg", "Panel/WinLight", "Panel/Score", "Panel/Move", "Panel/Time",
// "Panel/DailyBest", "Panel/Record", "Panel/BtnPlay" (each the target of its entrance animation, with
// the id "enter"); the texts "Panel/Score/Value", "Panel/Move/Value", "Panel/Time/Value",
// "Panel/DailyBest/Value", "Panel/Record/Value", "Panel/BtnPlay/Label"; the badges
// "Panel/TodayBestRecord", "Panel/AllBestRecord"; "Panel/BtnClose"; "Panel/Ad" (the promotion row,
// a Button) with its icon "Panel/Ad/Icon".
#include <string>
#include <vector>

#include "app/UIFloatDialog.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace app {
class UIControl;
}

namespace screens {

class UIWin : public app::UIFloatDialog {
  public:
    void BeforeShow() override;
    void AfterShow() override;
    void BtnPlay();
    void BtnClose();
    // The promotion row: one of the promoted games not installed on the device, picked at random.
    void UpdateAd();
    void BtnAd();

    engine::Text* mTextScore = nullptr;
    engine::Text* mTextMove = nullptr;
    engine::Text* mTextTime = nullptr;
    engine::Text* mTextDailyBest = nullptr;
    engine::Text* mTextRecord = nullptr;
    engine::Text* mTextBtn = nullptr;
    engine::Node* mTodayBestRecord = nullptr;
    engine::Node* mAllBestRecord = nullptr;
    engine::TweenAnimation* animTitle = nullptr;
    engine::TweenAnimation* animBg = nullptr;
    engine::TweenAnimation* animWinLight = nullptr;
    engine::TweenAnimation* animScore = nullptr;
    engine::TweenAnimation* animMove = nullptr;
    engine::TweenAnimation* animTime = nullptr;
    engine::TweenAnimation* animDailyBest = nullptr;
    engine::TweenAnimation* animRecord = nullptr;
    engine::TweenAnimation* animNewGame = nullptr;
    engine::Node* mAd = nullptr;
    engine::Image* mAdIconImage = nullptr;
    std::vector<engine::Sprite> mAdIconSprites;
    int mAdIndex = 0;
    std::string mAdAppId;

  protected:
    void Awake() override;
    // No back key: the dialog is left through its buttons only.
    void Update() override {}

  private:
    std::vector<engine::TweenAnimation*> EntranceAnimations() const;
    bool IsDaily() const;
    // After a daily challenge both buttons give the game up and lead back to its calendar page.
    void CloseToCalendar(app::UIControl* control);
    bool mShowRate = false;
};

}  // namespace screens
