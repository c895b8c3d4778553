#pragma once
// The number pad that starts a classic deal by its number: ten digit keys, a back key, the play
// key, and a line that says which numbers exist when the typed one is not among them.
//
// Widgets: "Panel/Display", "Panel/Error" (Texts), "Panel/Key0".."Panel/Key9", "Panel/KeyBack",
// "Panel/KeyPlay", "Panel/BtnClose".
#include <functional>

#include "app/UIFloatDialog.h"
#include "screens/DealNumbers.h"

namespace engine {
class Text;
}

namespace screens {

class UIDealPad : public app::UIFloatDialog {
  public:
    static constexpr const char* TEMPLATE = "UIDealPad";

    void PressDigit(int digit);
    void PressBack();
    // Starts the typed deal once the pad has closed, or shows the error.
    void PressPlay();
    const DealPadInput& Input() const { return mInput; }
    bool ShowsError() const;

    // The classic table's size; the level database by default.
    std::function<int()> mTableSize;

  protected:
    void Awake() override;

  private:
    void Refresh();

    DealPadInput mInput;
    engine::Text* mDisplay = nullptr;
    engine::Text* mError = nullptr;
};

}  // namespace screens
