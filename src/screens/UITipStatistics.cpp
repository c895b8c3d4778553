/*
 * Copies three statistics records into a grid of text fields that Awake looks up by composed
 * paths. UpdateText refills all of them before the dialog shows and again after a confirmed reset.
 * Scrolling is locked in Awake and released in AfterShow.
 */
#include "screens/UITipStatistics.h"

#include "app/UIControl.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "records/DataCardStatistic.h"

namespace screens {

void UITipStatistics::Awake() {
    mScrollRect = GetWidget<engine::ScrollRect>("Panel/Scroll");
    mContent = GetWidget<engine::Node>("Panel/Scroll/Content");
    for (int b = 0; b < BLOCKS; ++b) {
        for (int v = 0; v < VALUES; ++v) {
            // For b = 1 and v = 3 the path is "Panel/Scroll/Content/Mode1WinRatio/Value". Renaming
            // an entry in either name list therefore requires renaming the widget.
            mFields[b][v] = GetWidget<engine::Text>(std::string("Panel/Scroll/Content/") + BLOCK_NAMES[b] +
                                                    VALUE_NAMES[v] + "/Value");
        }
    }
    GetWidget<engine::Button>("Panel/BtnReset")->OnClick().AddListener([this] { BtnReset(); });
    GetWidget<engine::Button>("Panel/BtnClose")->OnClick().AddListener([this] { Close(true); });
    // No dragging while the dialog animates in.
    mContent->SetAnchoredPosition({0, 0});
    mScrollRect->SetVertical(false);
}

void UITipStatistics::BeforeShow() {
    UpdateText();
}

void UITipStatistics::AfterShow() {
    mScrollRect->SetVertical(true);
}

void UITipStatistics::FillBlock(int block, const records::CardStatistic& stats) {
    // The order must match VALUE_NAMES, since the index alone ties a value to its field; a swap
    // here would show numbers under the wrong caption.
    const std::string values[VALUES] = {
        std::to_string(stats.gamePlayTime),  std::to_string(stats.gameWinTime),
        std::to_string(stats.gameWinStreak), stats.WinPercentage(),
        std::to_string(stats.mBestMoves),    stats.BestTime(),
        std::to_string(stats.mAllScore),     std::to_string(stats.mBestScore)};
    for (int v = 0; v < VALUES; ++v) mFields[block][v]->SetText(values[v]);
}

void UITipStatistics::UpdateText() {
    auto& stats = records::DataCardStatistic::Instance();
    FillBlock(0, stats.GetTotalStats());
    FillBlock(1, stats.GetDraw1Statictis());
    FillBlock(2, stats.GetDraw3Statictis());
}

void UITipStatistics::BtnReset() {
    if (IsClosing()) return;  // no confirmation over the screen beneath once closed
    app::UIControl* control = app::UIControl::gUIControl.Get();
    if (!control) return;
    // The dialog may be gone when the confirmation is answered. The reset still goes through then,
    // and only the refresh of the texts is skipped.
    engine::Ref<UITipStatistics> self(this);
    control->ShowConfirm([self] {
        records::DataCardStatistic::Instance().ResetData();
        if (self) self->UpdateText();
    });
}

}  // namespace screens
