#include "app/AppComponents.h"

#include "ads/UIAdView.h"
#include "ads/UITipPayConfirm.h"
#include "services/UITipRate.h"

#include "app/NoDrawingRayCast.h"
#include "app/UIButton.h"
#include "app/UIConfirm.h"
#include "app/UIControl.h"
#include "app/UILoadingScene.h"
#include "engine/ui/Templates.h"
#include "engine/ui/Terms.h"
#include "game/GameTemplates.h"
#include "game/UIGame.h"
#include "platform/Localization.h"
#include "records/DataSetting.h"
#include "screens/ProgressScreens.h"
#include "screens/SettingsScreens.h"

namespace app {

void RegisterAppComponents() {
    engine::Templates& t = engine::Templates::Instance();
    t.Register<UIControl>("UIControl");
    t.Register<UILoadingScene>("UILoadingScene");
    t.Register<UIDialog>("UIDialog");
    t.Register<UIFloatDialog>("UIFloatDialog");
    t.Register<UIConfirm>("UIConfirm");
    t.Register<UIButton>("UIButton");
    t.Register<NoDrawingRayCast>("NoDrawingRayCast");
    t.Register<ads::UITipPayConfirm>("UITipPayConfirm");
    t.Register<ads::UIADOpen>("UIADOpen");
    t.Register<ads::UIADUnavailable>("UIADUnavailable");
    t.Register<ads::UIAdView>("UIAdView");
    t.Register<services::UITipRate>("UITipRate");
    game::RegisterGameComponents();
    screens::RegisterProgressScreens();
    screens::RegisterSettingsScreens();
}

engine::Node* CreateMainScene(engine::Node* parent) {
    // Registered already when a test has put a class of its own in place of one of ours.
    if (!engine::Templates::Instance().IsRegistered("UIControl")) RegisterAppComponents();
    // Template texts read through the localization table from here on, in the stored language: the
    // settings record puts the table on it when it loads (the device's only on a first start).
    records::DataSetting::Instance();
    engine::Terms::Instance().SetLookup([](const std::string& term) {
        return platform::Localization::Instance().GetText(term).value_or(term);
    });
    engine::Node* main = engine::Templates::Instance().Instantiate("Prefabs/UIMain", parent);
    if (main) main->Stretch();
    return main;
}

}  // namespace app
