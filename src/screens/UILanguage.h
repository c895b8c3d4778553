#pragma once
// The language list: eleven toggles in one exclusive group. A language applies the moment it is
// chosen: the settings record stores it, and every text bound to a term reads in it at once. Texts
// the code writes follow on close (the mode caption, the options badge) or at their screen's next
// show.
//
// Widgets: "Panel/List" (ScrollRect); "Panel/List/Content/<code>" one Toggle per language (each may
// be absent), rows anchored to the content's top edge: En, ZhCN, ZhTW, Fr, De, Ko, Pt, Ru, Es, Ja,
// Id; "Panel/BtnClose".
#include "app/UIFloatDialog.h"

namespace engine {
class ScrollRect;
class Toggle;
}  // namespace engine

namespace screens {

class UILanguage : public app::UIFloatDialog {
  public:
    void ClickToggleEngilsh(bool isOn);
    void ClickToggleChinses(bool isOn);
    void ClickToggleChinses2(bool isOn);
    void ClickToggleFrench(bool isOn);
    void ClickToggleGerman(bool isOn);
    void ClickToggleKorean(bool isOn);
    void ClickTogglePortuguese(bool isOn);
    void ClickToggleRussian(bool isOn);
    void ClickToggleSpanish(bool isOn);
    void ClickToggleJapanese(bool isOn);
    void ClickToggleIndonesian(bool isOn);

    // The list stays still while the opening animation plays.
    void BeforeShow() override;
    void AfterShow() override;

    engine::ScrollRect* mScrollRect = nullptr;
    engine::Toggle* mEnglish = nullptr;
    engine::Toggle* mChineseSimple = nullptr;
    engine::Toggle* mChineseComplex = nullptr;
    engine::Toggle* mFrench = nullptr;
    engine::Toggle* mGerman = nullptr;
    engine::Toggle* mKorean = nullptr;
    engine::Toggle* mPortuguese = nullptr;
    engine::Toggle* mRussian = nullptr;
    engine::Toggle* mSpanish = nullptr;
    engine::Toggle* mJanpansese = nullptr;
    engine::Toggle* mIndonesian = nullptr;

  protected:
    void Awake() override;
    // The first frame: the saved language's toggle is on, and the close refreshes the texts the
    // code writes.
    void Start() override;

  private:
    void Choose(bool isOn, int language);
    void ScrollIntoView(engine::Toggle* toggle);
};

}  // namespace screens
