/*
 * One table ties each language to its toggle, its field and its handler. Awake looks the toggles
 * up, and Start connects the handlers, sets the saved state and scrolls to the chosen row. A
 * toggle that turns on goes through its handler to Choose, which stores the language and refreshes
 * the bound texts, while captions written by code wait for the close callback.
 */
#include "screens/UILanguage.h"

#include "app/UIControl.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/UIGame.h"
#include "records/DataSetting.h"

namespace screens {

namespace {

using Language = records::DataSetting::Language;

// Member pointers let one loop fill the fields and connect the handlers. The language in a row
// decides which toggle starts on, but the number inside its handler decides what is stored, so the
// two must agree.
struct Row {
    const char* path;
    engine::Toggle* UILanguage::*toggle;
    void (UILanguage::*handler)(bool);
    Language language;
};

// In the order of the settings record's languages.
const Row kRows[] = {
    {"Panel/List/Content/En", &UILanguage::mEnglish, &UILanguage::ClickToggleEngilsh, Language::Engilsh},
    {"Panel/List/Content/ZhCN", &UILanguage::mChineseSimple, &UILanguage::ClickToggleChinses,
     Language::SimplifiedChinese},
    {"Panel/List/Content/ZhTW", &UILanguage::mChineseComplex, &UILanguage::ClickToggleChinses2,
     Language::TraditionalChinese},
    {"Panel/List/Content/Fr", &UILanguage::mFrench, &UILanguage::ClickToggleFrench, Language::French},
    {"Panel/List/Content/De", &UILanguage::mGerman, &UILanguage::ClickToggleGerman, Language::German},
    {"Panel/List/Content/Ko", &UILanguage::mKorean, &UILanguage::ClickToggleKorean, Language::Korean},
    {"Panel/List/Content/Pt", &UILanguage::mPortuguese, &UILanguage::ClickTogglePortuguese,
     Language::Portuguese},
    {"Panel/List/Content/Ru", &UILanguage::mRussian, &UILanguage::ClickToggleRussian, Language::Russian},
    {"Panel/List/Content/Es", &UILanguage::mSpanish, &UILanguage::ClickToggleSpanish, Language::Spanish},
    {"Panel/List/Content/Ja", &UILanguage::mJanpansese, &UILanguage::ClickToggleJapanese, Language::Japanese},
    {"Panel/List/Content/Id", &UILanguage::mIndonesian, &UILanguage::ClickToggleIndonesian,
     Language::Indonesian},
};

}  // namespace

void UILanguage::Awake() {
    mScrollRect = GetWidget<engine::ScrollRect>("Panel/List");
    for (const Row& row : kRows) {
        engine::Node* node = GetNode()->Find(row.path);
        // A missing row leaves a null field, which Start skips.
        this->*row.toggle = node ? node->GetComponent<engine::Toggle>() : nullptr;
    }
    GetWidget<engine::Button>("Panel/BtnClose")->OnClick().AddListener([this] { DoClose(); });
}

void UILanguage::Start() {
    const Language saved = records::DataSetting::Instance().GetLanguage();
    engine::Toggle* chosen = nullptr;
    for (const Row& row : kRows) {
        engine::Toggle* toggle = this->*row.toggle;
        if (!toggle) continue;
        toggle->OnValueChanged().AddListener(
            [this, handler = row.handler](bool on) { (this->*handler)(on); });
        // The listener is already attached, so a template state that differs from the saved one
        // reaches the handler here. Choose drops an off and answers an on by storing the saved
        // language again.
        toggle->SetIsOn(row.language == saved);
        // Stays null when the saved language has no toggle, and the list then remains at the top.
        if (row.language == saved) chosen = toggle;
    }
    ScrollIntoView(chosen);
    // Replaces whatever waited for the close: on every close, chosen or not.
    afterCloseCallback.Clear();
    // The control is looked up when the close happens, and the callback touches no member of this
    // dialog.
    afterCloseCallback.Add([] {
        app::UIControl* control = app::UIControl::gUIControl.Get();
        if (!control) return;
        if (control->uiGame) control->uiGame->UpdateModeText();
        control->UpdateOptionLanguageTag();
    });
}

void UILanguage::ScrollIntoView(engine::Toggle* toggle) {
    if (!toggle) return;
    // The list opens at the top; a choice further down is brought up to its bottom edge. Rows hang
    // from the content's top edge; their own units, since the panel is still scaled for its opening.
    engine::Node* row = toggle->GetNode();
    // Distance from the content's top to the row's bottom edge. With y = -300, pivot 0.5 and
    // height 80 it is 300 + 40 = 340; a view 250 high then scrolls by 90, while a row ending at
    // 250 or less needs no scroll.
    const float below = -row->AnchoredPosition().y + row->Pivot().y * row->RectSize().y;
    const float view = mScrollRect->GetNode()->RectSize().y;
    if (below > view) mScrollRect->SetScrollOffset({0, below - view});
}

void UILanguage::BeforeShow() {
    mScrollRect->SetEnabled(false);
}

void UILanguage::AfterShow() {
    mScrollRect->SetEnabled(true);
}

void UILanguage::Choose(bool isOn, int language) {
    // In an exclusive group, choosing one toggle turns another off. Ignoring the off keeps the
    // language being left from being stored over the new one, whichever event comes first.
    if (!isOn) return;
    records::DataSetting::Instance().SetLanguage(static_cast<Language>(language));
    // Texts bound to terms everywhere, hidden screens included, read in the new language now.
    engine::Text::RefreshTerms(*engine::Scene::Instance().Root());
}

// The numbers passed here and in the handlers below are cast to the enum unchecked. They run from
// 0 to 10 in the order of kRows, so a new or moved language must change in both places.
void UILanguage::ClickToggleEngilsh(bool isOn) {
    Choose(isOn, 0);
}
void UILanguage::ClickToggleChinses(bool isOn) {
    Choose(isOn, 1);
}
void UILanguage::ClickToggleChinses2(bool isOn) {
    Choose(isOn, 2);
}
void UILanguage::ClickToggleFrench(bool isOn) {
    Choose(isOn, 3);
}
void UILanguage::ClickToggleGerman(bool isOn) {
    Choose(isOn, 4);
}
void UILanguage::ClickToggleKorean(bool isOn) {
    Choose(isOn, 5);
}
void UILanguage::ClickTogglePortuguese(bool isOn) {
    Choose(isOn, 6);
}
void UILanguage::ClickToggleRussian(bool isOn) {
    Choose(isOn, 7);
}
void UILanguage::ClickToggleSpanish(bool isOn) {
    Choose(isOn, 8);
}
void UILanguage::ClickToggleJapanese(bool isOn) {
    Choose(isOn, 9);
}
void UILanguage::ClickToggleIndonesian(bool isOn) {
    Choose(isOn, 10);
}

}  // namespace screens
