#pragma once
// The statistics dialog: three blocks of eight values (both draw modes together, draw one, draw
// three) in a scroll view, and a reset of the card statistics behind a confirmation.
//
// Widgets: "Panel/Scroll" (ScrollRect) with "Panel/Scroll/Content"; per block B (All, Mode1, Mode2)
// and value V (GamePlayed, GameWon, WinStreak, WinRatio, BestMoves, BestTime, CumulativeScore,
// BestScore) the Text "Panel/Scroll/Content/<B><V>/Value"; "Panel/BtnReset", "Panel/BtnClose".
#include <array>

#include "app/UIFloatDialog.h"

namespace engine {
class ScrollRect;
class Text;
}  // namespace engine

namespace records {
class CardStatistic;
}

namespace screens {

class UITipStatistics : public app::UIFloatDialog {
  public:
    static constexpr int BLOCKS = 3;
    static constexpr int VALUES = 8;
    static constexpr const char* BLOCK_NAMES[BLOCKS] = {"All", "Mode1", "Mode2"};
    static constexpr const char* VALUE_NAMES[VALUES] = {"GamePlayed",      "GameWon",   "WinStreak",
                                                        "WinRatio",        "BestMoves", "BestTime",
                                                        "CumulativeScore", "BestScore"};

    void BeforeShow() override;
    void AfterShow() override;
    void UpdateText();
    void BtnReset();
    // The text field of a block's value, by the indexes of the two name lists.
    engine::Text* Field(int block, int value) const { return mFields[block][value]; }

    engine::ScrollRect* mScrollRect = nullptr;
    engine::Node* mContent = nullptr;

  protected:
    void Awake() override;

  private:
    void FillBlock(int block, const records::CardStatistic& stats);

    std::array<std::array<engine::Text*, VALUES>, BLOCKS> mFields{};
};

}  // namespace screens
