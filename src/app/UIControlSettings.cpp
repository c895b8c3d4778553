// The controller's settings pop-ups: options, language list, quit question, and the theme picker
// that lives for the whole run.
#include "app/UIControl.h"
#include "screens/UILanguage.h"
#include "screens/UIOption.h"
#include "screens/UIQuitGame.h"
#include "screens/UITheme.h"

namespace app {

void UIControl::ShowOption() {
    if (screens::UIOption* option = CreatePopup(uiOption, "UIOption")) option->Show(true);
}

void UIControl::ShowTheme() {
    if (uiTheme) uiTheme->Show(true);
}

void UIControl::ShowTipLanguage(bool playAni) {
    if (screens::UILanguage* language = CreatePopup(uiLanguage, "UILanguage")) language->Show(playAni);
}

void UIControl::ShowQuitGame() {
    if (screens::UIQuitGame* quit = CreatePopup(uiQuitGame, "UIQuitGame")) quit->Show(true);
}

void UIControl::UpdateOptionLanguageTag() {
    if (uiOption) uiOption->UpdateLanguageTag();
}

}  // namespace app
