/*
 * Most choices queue their action in afterCloseCallback and then close, so the next game or screen
 * starts only after the menu has left; sharing the deal number is the choice that keeps the menu
 * open. At each opening BeforeShow sets the replay button, the daily marker and the deal caption
 * from the current state, so nothing shown depends on an earlier opening.
 */
#include "screens/UIMenu.h"

#include "app/UIControl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Terms.h"
#include "engine/ui/Text.h"
#include "game/GameResults.h"
#include "game/UIGame.h"
#include "platform/Device.h"
#include "records/DataCalendarChallenge.h"
#include "records/ExtraPlayState.h"
#include "screens/DealNumbers.h"
#include "screens/NewGameAd.h"
#include "screens/UIDealPad.h"

namespace screens {

namespace {
app::UIControl* Control() {
    return app::UIControl::gUIControl.Get();
}
}  // namespace

void UIMenu::Bind(const char* path, void (UIMenu::*handler)()) {
    // One choice per opening: a second tap during the closing animation would run both.
    GetWidget<engine::Button>(path)->OnClick().AddListener([this, handler] {
        if (!IsClosing()) (this->*handler)();
    });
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
    mDealCaption = GetWidget<engine::Text>("Panel/DealNumber/Label");
    Bind("Panel/DealNumber", &UIMenu::BtnShareDeal);
    Bind("Panel/BtnDealNumber", &UIMenu::BtnDealNumber);
}

void UIMenu::BeforeShow() {
    app::UIControl* control = Control();
    // A missing control or game counts as not playing. When this is true the control is known to
    // exist, which the caption below relies on.
    const bool playing = control && control->uiGame && control->uiGame->isPlayingGame;
    btnReplay->SetActive(playing);
    // Exactly one of the two replay looks is visible.
    btnReplayGray->SetActive(!playing);
    if (!playing && animPlayButton) animPlayButton->PlayForward();
    mDailyTip->SetActive(records::DataCalendarChallenge::Instance().GetTodayChallenge());
    mDealCaption->SetText(playing ? DealCaption(control) : "");
}

void UIMenu::BtnPlay() {
    app::UIControl* control = Control();
    if (!control || !control->uiGame) return;
    // Recorded before the close, while the flag still belongs to the game being replaced. With no
    // game on the table nothing is counted.
    if (control->uiGame->isPlayingGame) game::GameResults::RecordLoss(control->uiGame->isDraw3Card);
    engine::Ref<app::UIControl> owner(control);
    // Passes 0 where the number pad passes the typed deal number.
    afterCloseCallback.Add([owner] { StartClassicGame(owner, 0); });
    Close(true);
}

void UIMenu::BtnDaily() {
    afterCloseCallback.Add([] {
        // Looked up when the callback runs, so a control that has gone by then is simply skipped.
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
        // The game is tested again here, because it may have changed between the tap and the end
        // of the close.
        if (owner && owner->uiGame) owner->uiGame->GameRetry();
    });
    Close(true);
}

void UIMenu::BtnDealNumber() {
    afterCloseCallback.Add([] {
        app::UIControl* control = Control();
        if (!control || !control->canvas) return;
        // A pad already found under the canvas is kept, so a second one is not stacked on it.
        if (control->canvas->GetComponentInChildren<UIDealPad>()) return;
        if (auto* pad = app::UIDialog::Create<UIDealPad>(control->canvas.Get(), UIDealPad::TEMPLATE))
            pad->Show(true);
    });
    Close(true);
}

void UIMenu::BtnShareDeal() {
    app::UIControl* control = Control();
    const int number = records::ExtraPlayState::Instance().GetDealNumber();
    // Sharing needs a running game in normal mode with a positive number; otherwise the tap does
    // nothing. The control is tested first because the later conditions read through it.
    if (!control || !control->uiGame || !control->uiGame->isPlayingGame || number <= 0 ||
        control->GetCurrentGameMode() != app::ManagerConfig::GameMode::normal)
        return;
    platform::Device::Current().Android().ShareText(DealShareText(number));
    // The confirmation replaces the deal's name until BeforeShow writes the caption again at the
    // next opening.
    mDealCaption->SetText(engine::Terms::Instance().Translate("DEAL_COPIED"));
}

}  // namespace screens
