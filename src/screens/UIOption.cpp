/*
 * Connects each switch to the place that keeps its value, with no separate save step. LoadFields
 * collects the language badges, Awake finds the widgets, and Start attaches the handlers before it
 * sets the saved values. Music and sound go to the Speaker, card count and hand type to the
 * settings record, and the winnable badge to ExtraPlayState; two of the handlers also look at the
 * game on the table.
 */
#include "screens/UIOption.h"

#include "app/UIControl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TemplateReader.h"
#include "engine/ui/Toggle.h"
#include "game/UIGame.h"
#include "records/DataSetting.h"
#include "records/ExtraPlayState.h"
#include "sound/Speaker.h"

namespace screens {

namespace {

// Gives null both for a missing node and for a node without a Toggle, and Start skips either.
engine::Toggle* OptionalToggle(engine::Node& root, const char* path) {
    engine::Node* node = root.Find(path);
    return node ? node->GetComponent<engine::Toggle>() : nullptr;
}

// Null when there is no control or no game, so callers must test the result.
game::UIGame* Game() {
    app::UIControl* control = app::UIControl::gUIControl.Get();
    return control ? control->uiGame.Get() : nullptr;
}

}  // namespace

void UIOption::LoadFields(const nlohmann::json& fields, engine::TemplateReader& reader) {
    UIFloatDialog::LoadFields(fields, reader);
    auto flags = fields.find("flags");
    // The list is optional; without it no badge is ever set and the image keeps its template
    // sprite.
    if (flags == fields.end()) return;
    if (!flags->is_array()) {
        reader.Error("\"flags\" must be a list of sprites");
        return;
    }
    for (const auto& entry : *flags) {
        engine::Sprite sprite;
        // The reader takes an object and a key, so each bare entry is wrapped under a key of its
        // own. The sprite is added whatever the read gave, which keeps entry n at index n, the
        // language number UpdateLanguageTag looks up.
        reader.ReadSprite(nlohmann::json{{"flag", entry}}, "flag", sprite);
        mLanguageTagSprites.push_back(sprite);
    }
}

void UIOption::Awake() {
    engine::Node& root = *GetNode();
    ToggleMusic = OptionalToggle(root, "Panel/Music");
    ToggleSound = OptionalToggle(root, "Panel/Sound");
    ToggleCardNum = OptionalToggle(root, "Panel/CardNum");
    ToggleHandTpye = OptionalToggle(root, "Panel/HandType");
    ToggleWinnable = OptionalToggle(root, "Panel/Winnable");
    mTipHandType = GetWidget<engine::Node>("Panel/Notice");
    mTipHandTypeAnimations = mTipHandType->GetComponentsInChildren<engine::TweenAnimation>(true);
    mLanguageTagImage = GetWidget<engine::Image>("Panel/BtnLanguage/Flag");
    GetWidget<engine::Button>("Panel/BtnTheme")->OnClick().AddListener([this] { BtnShowBackdrop(); });
    GetWidget<engine::Button>("Panel/BtnLanguage")->OnClick().AddListener([this] { BtnShowLanguage(); });
    GetWidget<engine::Button>("Panel/BtnQuit")->OnClick().AddListener([this] { BtnShowQuitGame(); });
    GetWidget<engine::Button>("Panel/BtnClose")->OnClick().AddListener([this] { DoClose(); });
}

void UIOption::Start() {
    const records::DataSetting& setting = records::DataSetting::Instance();
    // Handler first, then the saved value: a template state that differs runs the handler once,
    // which stores the same value again.
    struct Switch {
        engine::Toggle* toggle;
        void (UIOption::*handler)(bool);
        // The state the toggle should show, not always the stored value. Card count is inverted: a
        // stored false shows as on, and the handler turns that on back into false, so the round
        // trip changes nothing.
        bool saved;
    } switches[] = {
        {ToggleMusic, &UIOption::ClickToggleMusic, setting.GetGameMusic()},
        {ToggleSound, &UIOption::ClickToggleSound, setting.GetGameSound()},
        {ToggleCardNum, &UIOption::ClickToggleCardNum, !setting.GetGameCardNum()},
        {ToggleHandTpye, &UIOption::ClickToggleHandType, setting.GetGameHandType()},
        {ToggleWinnable, &UIOption::ClickToggleWinnable,
         records::ExtraPlayState::Instance().GetWinnableBadge()},
    };
    for (const Switch& s : switches) {
        if (!s.toggle) continue;
        // The handler is copied into the listener because the switches array is gone once Start
        // returns.
        s.toggle->OnValueChanged().AddListener(
            [this, handler = s.handler](bool on) { (this->*handler)(on); });
        s.toggle->SetIsOn(s.saved);
    }
    // Has to follow the loop: setting the card-count toggle can run its handler and show the
    // notice when the saved mode differs from the table's, and a fresh opening should start
    // without it.
    ShowTipHandType(false);
}

void UIOption::ShowTipHandType(bool show) {
    mTipHandType->SetActive(show);
    if (!show) return;
    // Restarted on every showing, so the notice plays from its beginning even when it was already
    // visible.
    for (engine::TweenAnimation* anim : mTipHandTypeAnimations) anim->Restart();
}

void UIOption::ClickToggleMusic(bool isOn) {
    sound::Speaker::Instance().SetGameMusic(isOn);
}

void UIOption::ClickToggleSound(bool isOn) {
    sound::Speaker::Instance().SetGameSound(isOn);
}

void UIOption::ClickToggleCardNum(bool isOn) {
    game::UIGame* uiGame = Game();
    // Compared with the game on the table, not with the stored setting. For a draw-one table,
    // switching on gives true against false and shows the notice; with no game there is nothing to
    // compare and no notice.
    if (uiGame && isOn != uiGame->isDraw3Card) ShowTipHandType(true);
    records::DataSetting::Instance().SetGameCardNum(!isOn);
}

void UIOption::ClickToggleHandType(bool isOn) {
    // Stored before the table refreshes, so the refresh can already read the new value.
    records::DataSetting::Instance().SetGameHandType(isOn);
    if (game::UIGame* uiGame = Game()) uiGame->RefreshHandType();
}

void UIOption::ClickToggleWinnable(bool isOn) {
    // The badge reads the setting every frame and hides (ending its search) when it is off.
    records::ExtraPlayState::Instance().SetWinnableBadge(isOn);
}

// Once the options close, their buttons open nothing more over the screen beneath.
void UIOption::BtnShowBackdrop() {
    if (IsClosing()) return;
    if (app::UIControl* control = app::UIControl::gUIControl.Get()) control->ShowTheme();
}

void UIOption::BtnShowLanguage() {
    if (IsClosing()) return;
    if (app::UIControl* control = app::UIControl::gUIControl.Get()) control->ShowTipLanguage(true);
}

void UIOption::BtnShowQuitGame() {
    if (IsClosing()) return;
    if (app::UIControl* control = app::UIControl::gUIControl.Get()) control->ShowQuitGame();
}

void UIOption::UpdateLanguageTag() {
    const int language = static_cast<int>(records::DataSetting::Instance().GetLanguage());
    // With eleven badges the languages 0 to 10 find theirs. The size test also covers an empty
    // list, where no index is valid.
    if (language >= 0 && language < static_cast<int>(mLanguageTagSprites.size()))
        mLanguageTagImage->SetSprite(mLanguageTagSprites[language]);
}

}  // namespace screens
