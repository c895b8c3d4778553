/*
 * Lays out the date cells, fills them for a month and tracks the date to be played. Cells are
 * added once through AddDateItem, which fixes their places; UpdateData then assigns dates to them
 * and selects one. Taps and the automatic selection both reach OnDateSelected, which keeps a
 * single mark and enables the play button. Play hands the chosen cell's date to
 * mClickPlayCallback, which the owner must have set.
 */
#include "screens/UIDailyChallengeCalendarMonthItem.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/TemplateReader.h"
#include "platform/Device.h"
#include "records/DataCalendarChallenge.h"
#include "screens/CalendarMonth.h"
#include "screens/UIDailyChallengeCalendarDateItem.h"

namespace screens {

void UIDailyChallengeCalendarMonthItem::LoadFields(const nlohmann::json& fields,
                                                   engine::TemplateReader& reader) {
    reader.Read(fields, "cellSpacing", mCellSpacing);
}

void UIDailyChallengeCalendarMonthItem::Awake() {
    mDateItemParent = GetWidget<engine::Node>("Dates");
    mPlayButtonOn = GetWidget<engine::Node>("PlayOn");
    mPlayButtonOff = GetWidget<engine::Node>("PlayOff");
    GetWidget<engine::Button>("PlayOn")->OnClick().AddListener([this] { Play(); });
}

void UIDailyChallengeCalendarMonthItem::AddDateItem(UIDailyChallengeCalendarDateItem* item) {
    const int index = static_cast<int>(mDateOfMonthItems.size());
    mDateOfMonthItems.push_back(item);
    item->SetMonthItem(this);
    engine::Node* node = item->GetNode();
    const engine::Vec2 size = node->SizeDelta();
    const float pitchX = size.x + mCellSpacing;
    const float pitchY = size.y + mCellSpacing;
    const int col = index % 7;
    const int row = index / 7;
    // Centres the grid on its parent: cell 0 sits at -3 and +2.5 pitches, cell 41 at +3 and -2.5.
    // Rows run downwards, so y falls as the row grows.
    node->SetAnchoredPosition({(col - 3) * pitchX, ((MonthGrid::kWeeks - 1) / 2.0f - row) * pitchY});
}

void UIDailyChallengeCalendarMonthItem::UpdateData(int calendarPageIndex, int year, int month) {
    engine::Log::Info(std::to_string(year) + "-" + std::to_string(month));
    const MonthGrid grid = LayoutMonth(year, month);
    const std::vector<int>& won = records::DataCalendarChallenge::Instance().GetDates(calendarPageIndex);
    mCurrentMonthDateItems.clear();
    // UpdateState and HideContent unmark the cells themselves, so the old choice is simply
    // forgotten.
    mSelectedPlayDate = nullptr;
    const int cells = static_cast<int>(mDateOfMonthItems.size());
    for (int i = 0; i < cells; ++i) {
        // With the 1st on a Wednesday firstCell is 3: cell 2 gives date 0 and is hidden, cell 3
        // gives date 1.
        const int date = i - grid.firstCell + 1;
        UIDailyChallengeCalendarDateItem* item = mDateOfMonthItems[i];
        if (date < 1 || date > grid.days) {
            item->HideContent();
            continue;
        }
        const bool finish = date - 1 < static_cast<int>(won.size()) && won[date - 1] == 1;
        item->UpdateState(calendarPageIndex, year, month, date, finish);
        // Dates are added in order, so date d is at index d - 1.
        mCurrentMonthDateItems.push_back(item);
    }
    const platform::LocalDateTime now = platform::Device::Current().GetClock().Now();
    const int selected = DefaultSelection(year, month, won, {now.year, now.month, now.day});
    if (selected > 0 && selected <= static_cast<int>(mCurrentMonthDateItems.size())) {
        // Takes the same path as a tap, which also records the choice and turns the play button
        // on.
        mCurrentMonthDateItems[selected - 1]->Select();
    } else {
        SetPlayable(false);
    }
}

void UIDailyChallengeCalendarMonthItem::OnDateSelected(UIDailyChallengeCalendarDateItem* item) {
    // Tapping the chosen cell again must not unmark it, as Select has just marked it.
    if (mSelectedPlayDate && mSelectedPlayDate != item) mSelectedPlayDate->SetSelected(false);
    mSelectedPlayDate = item;
    SetPlayable(true);
}

void UIDailyChallengeCalendarMonthItem::SetPlayable(bool playable) {
    mPlayButtonOn->SetActive(playable);
    mPlayButtonOff->SetActive(!playable);
    // Play returns early on a null choice.
    if (!playable) mSelectedPlayDate = nullptr;
}

void UIDailyChallengeCalendarMonthItem::Play() {
    UIDailyChallengeCalendarDateItem* date = mSelectedPlayDate;
    if (!date) return;
    engine::Log::Info("mSelectedPlayDate = " + std::to_string(date->mYear) + "-" +
                      std::to_string(date->mMonth) + "-" + std::to_string(date->mDate));
    // The last argument numbers dates with 31 per month: 1 January gives 1 and 5 March 5 + 93 - 31
    // = 67. It is distinct within a year but does not contain the year.
    mClickPlayCallback(date->mCalendarPageIndex, date->mYear, date->mMonth, date->mDate,
                       date->mDate + date->mMonth * 31 - 31);
}

}  // namespace screens
