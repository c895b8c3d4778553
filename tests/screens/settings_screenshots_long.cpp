// Headless pictures of the settings screens on the phone, tall and tablet shapes, written to
// build/screenshots for review: options with the next-game notice, the language list in Japanese
// and in Korean, the theme picker's three tabs, and the table after a new background, face and back.
#include "engine/scene/Canvas.h"
#include "engine/ui/ScrollGrid.h"
#include "engine/ui/Toggle.h"
#include "game/DataTheme.h"
#include "records/DataSetting.h"
#include "screens/UILanguage.h"
#include "screens/UIOption.h"
#include "screens/UITheme.h"
#include "screens/UIThemeItems.h"
#include "settings_fixture.h"
#include "support/scene_shot.h"

namespace screenstest {
namespace {

using records::DataSetting;

class SettingsShots : public SettingsTest {
  protected:
    void Shoot(const std::string& name) {
        const engine::Screen& screen = engine::Screen::Instance();
        testsupport::ShootScene(screen.Width(), screen.Height(), "settings-" + name);
    }
    void TapShownItem(engine::ScrollGrid* grid, int id) {
        engine::Node* item = grid->ShownItem(id);
        ASSERT_NE(item, nullptr) << id;
        Tap(item);
    }
    void ShootAll(const std::string& device) {
        // Each shape from the same start, whatever the one before saved.
        game::DataTheme::Instance().UpdateThemeData(0, 0, 0);
        DataSetting::Instance().SetGameCardNum(true);
        DataSetting::Instance().SetLanguage(DataSetting::Language::Engilsh);
        ASSERT_NE(Boot(), nullptr);
        Tap(game()->mBtnOption);
        Settle();
        Tap(control->uiOption->ToggleCardNum);
        Frames(20);
        Shoot("options-" + device);
        for (auto [language, code] : {std::pair{DataSetting::Language::Japanese, "ja"},
                                      std::pair{DataSetting::Language::Korean, "ko"}}) {
            DataSetting::Instance().SetLanguage(language);
            engine::Text::RefreshTerms(*root());
            control->ShowTipLanguage(true);
            Settle();
            Shoot(std::string("language-") + code + "-" + device);
            PressBack();
            Settle();
        }
        DataSetting::Instance().SetLanguage(DataSetting::Language::Engilsh);
        engine::Text::RefreshTerms(*root());
        game()->UpdateModeText();
        screens::UITheme* theme = control->uiTheme.Get();
        Tap(control->uiOption->GetNode()->Find("Panel/BtnTheme"));
        Settle();
        TapShownItem(theme->mBgScroll, 4);
        Shoot("theme-backgrounds-" + device);
        Tap(theme->GetNode()->Find("Box/Tabs/Face"));
        TapShownItem(theme->mCardFaceScroll, 5);
        Shoot("theme-faces-" + device);
        Tap(theme->GetNode()->Find("Box/Tabs/Back"));
        TapShownItem(theme->mCardBackScroll, 3);
        Shoot("theme-backs-" + device);
        Tap(theme->GetNode()->Find("Box/BtnApply"));
        Settle();
        PressBack();  // the options pop-up
        Frames(60);   // closed, and the old background faded away
        Shoot("table-after-theme-" + device);
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
};

TEST_F(SettingsShots, PhoneTallAndTablet) {
    struct Device {
        const char* name;
        int width, height;
    } devices[] = {{"phone", 1080, 1920}, {"tall", 1080, 2340}, {"tablet", 1536, 2048}};
    for (const Device& d : devices) {
        SetScreen(d.width, d.height);
        Restart();
        ShootAll(d.name);
    }
}

}  // namespace
}  // namespace screenstest
