/*
 * Links the settings screens' classes, the theme's item classes included, to their template names
 * in the shared registry. The compiler does not tie a name to its class, so both have to be kept
 * in step by hand.
 */
#include "screens/SettingsScreens.h"

#include "engine/ui/Templates.h"
#include "screens/UILanguage.h"
#include "screens/UIOption.h"
#include "screens/UIQuitGame.h"
#include "screens/UITheme.h"
#include "screens/UIThemeItems.h"

namespace screens {

void RegisterSettingsScreens() {
    auto& templates = engine::Templates::Instance();
    templates.Register<UIOption>("UIOption");
    templates.Register<UILanguage>("UILanguage");
    templates.Register<UITheme>("UITheme");
    templates.Register<UIThemeBgItem>("UIThemeBgItem");
    templates.Register<UIThemeCardFaceItem>("UIThemeCardFaceItem");
    templates.Register<UIThemeCardBackItem>("UIThemeCardBackItem");
    templates.Register<UIQuitGame>("UIQuitGame");
}

}  // namespace screens
