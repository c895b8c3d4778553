/*
 * Shows one calendar date by switching parts of its template on and off. The month grid calls
 * UpdateState or HideContent each time it fills a page, and since cells are reused, both first
 * drop the old selection mark. A tap goes through Select, which marks the cell and reports to the
 * month, so that one date at a time stays chosen.
 */
#include "screens/UIDailyChallengeCalendarDateItem.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/Device.h"
#include "screens/CalendarMonth.h"
#include "screens/UIDailyChallengeCalendarMonthItem.h"

namespace screens {

void UIDailyChallengeCalendarDateItem::Awake() {
    mContent = GetWidget<engine::Node>("Content");
    mNotArrived = GetWidget<engine::Node>("Content/NotArrived");
    mArrived = GetWidget<engine::Node>("Content/Arrived");
    mPlayableDay = GetWidget<engine::Node>("Content/Arrived/Playable");
    mUnplayableDay = GetWidget<engine::Node>("Content/Arrived/Unplayable");
    mUnfinishDay = GetWidget<engine::Node>("Content/Arrived/Unfinish");
    mPastDay = GetWidget<engine::Node>("Content/Arrived/Unfinish/Past");
    mToday = GetWidget<engine::Node>("Content/Arrived/Unfinish/Today");
    mFinishDay = GetWidget<engine::Node>("Content/Arrived/Finish");
    mSelected = GetWidget<engine::Node>("Content/Selected");
    mText.clear();
    // Collects the texts of the different looks once, so UpdateState can write the day into all of
    // them whichever look is visible.
    mContent->ForEachInTree([this](engine::Node& node) {
        if (auto* text = node.GetComponent<engine::Text>()) mText.push_back(text);
    });
    GetWidget<engine::Button>("Content")->OnClick().AddListener([this] { Select(); });
}

void UIDailyChallengeCalendarDateItem::UpdateState(int calendarPageIndex, int year, int month, int date,
                                                   bool finish) {
    mCalendarPageIndex = calendarPageIndex;
    mYear = year;
    mMonth = month;
    mDate = date;
    mFinish = finish;
    SetSelected(false);
    for (engine::Text* text : mText) text->SetText(std::to_string(date));
    // Undoes HideContent, as the cell may have been blank on the previous page.
    mContent->SetActive(true);

    const platform::LocalDateTime now = platform::Device::Current().GetClock().Now();
    // Day counts compare correctly across month and year ends, where comparing day numbers alone
    // would fail.
    const int cellDays = DaysFromEpoch({year, month, date});
    const int todayDays = DaysFromEpoch({now.year, now.month, now.day});
    isToday = cellDays == todayDays;
    if (cellDays > todayDays) {
        isArrivedDay = false;
        mArrived->SetActive(false);
        mNotArrived->SetActive(true);
        // The parts below Arrived keep their old states; they are hidden with it and set again
        // once the date has arrived.
        return;
    }
    isArrivedDay = true;
    mArrived->SetActive(true);
    mNotArrived->SetActive(false);
    mPlayableDay->SetActive(true);
    mUnplayableDay->SetActive(false);
    mFinishDay->SetActive(finish);
    mUnfinishDay->SetActive(!finish);
    // Past and Today lie under Unfinish, which is off for a won date, so they need no update then.
    if (!finish) {
        mPastDay->SetActive(!isToday);
        mToday->SetActive(isToday);
    }
}

void UIDailyChallengeCalendarDateItem::Select() {
    SetSelected(true);
    // Without a month the cell is marked, but no other cell is unmarked.
    if (mMonthItem) mMonthItem->OnDateSelected(this);
}

void UIDailyChallengeCalendarDateItem::SetSelected(bool selected) {
    mSelect = selected;
    mSelected->SetActive(selected);
}

void UIDailyChallengeCalendarDateItem::HideContent() {
    SetSelected(false);
    mContent->SetActive(false);
}

}  // namespace screens
