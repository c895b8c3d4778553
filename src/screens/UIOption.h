#pragma once
// The options pop-up: music, sound, draw three and left-hand switches, each applied and saved the
// moment it changes (no confirm step); the badge of the interface language; and the ways to the
// theme picker, the language list and the quit question, which open over it.
//
// Widgets (each switch may be absent and is then skipped): "Panel/Music", "Panel/Sound",
// "Panel/CardNum", "Panel/HandType" (Toggles), "Panel/Notice" (the next-game notice; its prepared
// animations play when it shows), "Panel/BtnLanguage/Flag" (Image), "Panel/BtnTheme",
// "Panel/BtnLanguage", "Panel/BtnQuit", "Panel/BtnClose".
// Template fields: "flags": one sprite per language, in language order.
#include <vector>

#include "app/UIFloatDialog.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class Toggle;
}  // namespace engine

namespace screens {

class UIOption : public app::UIFloatDialog {
  public:
    void ClickToggleMusic(bool isOn);
    void ClickToggleSound(bool isOn);
    // On means draw three. A change against the game on the table shows the next-game notice; the
    // table keeps its mode, the next new game takes the stored one.
    void ClickToggleCardNum(bool isOn);
    void ClickToggleHandType(bool isOn);
    // The table's winnable badge ("Panel/Winnable").
    void ClickToggleWinnable(bool isOn);
    void BtnShowBackdrop();
    void BtnShowLanguage();
    void BtnShowQuitGame();
    // Shows the saved language's badge; a value beyond the badges leaves the image as it is.
    void UpdateLanguageTag();

    void BeforeShow() override { UpdateLanguageTag(); }
    void LoadFields(const nlohmann::json& fields, engine::TemplateReader& reader) override;

    engine::Toggle* ToggleMusic = nullptr;
    engine::Toggle* ToggleSound = nullptr;
    engine::Toggle* ToggleCardNum = nullptr;
    engine::Toggle* ToggleHandTpye = nullptr;
    engine::Toggle* ToggleWinnable = nullptr;
    engine::Node* mTipHandType = nullptr;
    std::vector<engine::TweenAnimation*> mTipHandTypeAnimations;
    engine::Image* mLanguageTagImage = nullptr;
    std::vector<engine::Sprite> mLanguageTagSprites;

  protected:
    void Awake() override;
    // The first frame: the switches take the saved values through their own handlers.
    void Start() override;

  private:
    void ShowTipHandType(bool show);
};

}  // namespace screens
