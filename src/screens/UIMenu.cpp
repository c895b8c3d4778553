#include "screens/UIMenu.h"

#include "app/UIControl.h"
#include "engine/ui/Button.h"
#include "game/GameResults.h"
#include "game/UIGame.h"
#include "records/DataCalendarChallenge.h"
#include "screens/NewGameAd.h"

namespace screens {

namespace {
app::UIControl* Control() {
    return app::UIControl::gUIControl.Get();
}
}  // namespace

void UIMenu::Bind(const char* path, void (UIMenu::*handler)()) {
    GetWidget<engine::Button>(path)->OnClick().AddListener([this, handler] { (this->*handler)(); });
}

void UIMenu::Awake() {
    btnReplay = GetWidget<engine::Node>("Panel/BtnReplay");
    btnReplayGray = GetWidget<engine::Node>("Panel/BtnReplayGray");
    mDailyTip = GetWidget<engine::Node>("Panel/BtnDaily/Tip");
    animPlayButton = engine::TweenAnimation::Find(*GetWidget<engine::Node>("Panel/BtnPlay"), "pulse");
    Bind("Panel/BtnPlay", &UIMenu::BtnPlay);
    Bind("Panel/BtnDaily", &UIMenu::BtnDaily);
    Bind("Panel/BtnStatistics", &UIMenu::BtnStatistics);
    Bind("Panel/BtnReplay", &UIMenu::BtnReplay);
    GetWidget<engine::Button>("Panel/BtnClose")->OnClick().AddListener([this] { Close(true); });
}

void UIMenu::BeforeShow() {
    app::UIControl* control = Control();
    const bool playing = control && control->uiGame && control->uiGame->isPlayingGame;
    btnReplay->SetActive(playing);
    btnReplayGray->SetActive(!playing);
    if (!playing && animPlayButton) animPlayButton->PlayForward();
    mDailyTip->SetActive(records::DataCalendarChallenge::Instance().GetTodayChallenge());
}

void UIMenu::BtnPlay() {
    app::UIControl* control = Control();
    if (!control || !control->uiGame) return;
    if (control->uiGame->isPlayingGame) game::GameResults::RecordLoss(control->uiGame->isDraw3Card);
    engine::Ref<app::UIControl> owner(control);
    afterCloseCallback.Add([owner] {
        if (!owner || !owner->uiGame) return;
        ShowNewGameInterstitial();
        owner->SetCurrentGameMode(app::ManagerConfig::GameMode::normal);
        owner->uiGame->UpdateModeText();
        owner->uiGame->StartNewGame();
    });
    Close(true);
}

void UIMenu::BtnDaily() {
    afterCloseCallback.Add([] {
        if (app::UIControl* control = Control()) control->ShowDaily();
    });
    Close(true);
}

void UIMenu::BtnStatistics() {
    afterCloseCallback.Add([] {
        if (app::UIControl* control = Control()) control->ShowTipStatistics(true);
    });
    Close(true);
}

void UIMenu::BtnReplay() {
    engine::Ref<app::UIControl> owner(Control());
    afterCloseCallback.Add([owner] {
        if (owner && owner->uiGame) owner->uiGame->GameRetry();
    });
    Close(true);
}

}  // namespace screens
