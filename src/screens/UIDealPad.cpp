/*
 * Key taps edit one DealPadInput, and Refresh copies its digits to the display and hides the error
 * line after each edit. The play key checks the number against the table size: a refused one shows
 * the error and leaves the pad open, an accepted one is queued as a close callback, so the deal
 * starts only once the pad has gone.
 */
#include "screens/UIDealPad.h"

#include "app/UIControl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameResults.h"
#include "game/UIGame.h"
#include "levels/ManagerLevel.h"

namespace screens {

void UIDealPad::Awake() {
    mDisplay = GetWidget<engine::Text>("Panel/Display");
    mError = GetWidget<engine::Text>("Panel/Error");
    for (int digit = 0; digit <= 9; ++digit) {
        GetWidget<engine::Button>("Panel/Key" + std::to_string(digit))->OnClick().AddListener([this, digit] {
            PressDigit(digit);
        });
    }
    GetWidget<engine::Button>("Panel/KeyBack")->OnClick().AddListener([this] { PressBack(); });
    GetWidget<engine::Button>("Panel/KeyPlay")->OnClick().AddListener([this] { PressPlay(); });
    GetWidget<engine::Button>("Panel/BtnClose")->OnClick().AddListener([this] { Close(true); });
    // Overwrites whatever was set earlier, so a caller that wants another table size must assign
    // it after Awake.
    mTableSize = [] { return levels::ManagerLevel::Instance().NormalCount(); };
    Refresh();
}

void UIDealPad::PressDigit(int digit) {
    mInput.Press(digit);
    Refresh();
}

void UIDealPad::PressBack() {
    mInput.Back();
    Refresh();
}

bool UIDealPad::ShowsError() const {
    return mError->GetNode()->ActiveSelf();
}

void UIDealPad::Refresh() {
    mDisplay->SetText(mInput.Digits());
    mError->GetNode()->SetActive(false);
}

void UIDealPad::PressPlay() {
    if (IsClosing()) return;  // a second tap would count the game given up twice
    const int size = mTableSize ? mTableSize() : 0;
    std::optional<int> number = mInput.Number(size);
    if (!number) {
        mError->SetText(DealRangeError(size));
        mError->GetNode()->SetActive(true);
        return;
    }
    app::UIControl* control = app::UIControl::gUIControl.Get();
    // The loss is booked at the tap, while isDraw3Card still describes the game being given up.
    if (control && control->uiGame && control->uiGame->isPlayingGame)
        game::GameResults::RecordLoss(control->uiGame->isDraw3Card);
    engine::Ref<app::UIControl> owner(control);
    // Holds its own copy of the number, so it needs nothing from the pad when it runs.
    afterCloseCallback.Add([owner, deal = *number] { StartClassicGame(owner, deal); });
    Close(true);
}

}  // namespace screens
