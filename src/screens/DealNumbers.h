#pragma once
// Deal numbers: every classic deal is named by its position in the classic level table, counted from
// 1, so a player can tell a friend which deal to play; a daily deal is named by its date.
#include <optional>
#include <string>

#include "engine/scene/Ref.h"

namespace app {
class UIControl;
}

namespace screens {

// The digits typed on the number pad and their check against the table's size.
class DealPadInput {
  public:
    static constexpr size_t MAX_DIGITS = 6;

    // A digit 0..9; beyond MAX_DIGITS, or a leading zero, it is ignored.
    void Press(int digit);
    void Back();
    void Clear() { mDigits.clear(); }
    const std::string& Digits() const { return mDigits; }
    // The deal number when it lies in 1..tableSize.
    std::optional<int> Number(int tableSize) const;

  private:
    std::string mDigits;
};

// "Deal 2667" for a classic deal, the date for a daily one, "" when the game has neither.
std::string DealCaption(const app::UIControl* control);
// "Klondike deal N", as it is shared and copied.
std::string DealShareText(int number);
// The text shown when a typed number is outside 1..tableSize.
std::string DealRangeError(int tableSize);

// A new classic game, as the menu starts one: with `dealNumber` > 0 that deal, else a random one.
// The game it replaces is counted by the caller.
void StartClassicGame(engine::Ref<app::UIControl> owner, int dealNumber);

}  // namespace screens
