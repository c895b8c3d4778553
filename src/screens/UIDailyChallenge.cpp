/*
 * Runs the daily calendar on top of the month grid: it picks a page, shows that month's progress,
 * and passes a chosen date on to the game. InitWidgets builds the cells once, and BeforeShow then
 * selects and fills a page at each opening. A new win is first shown as not yet counted; the
 * overlay plays after the dialog is shown, and GrowBar brings the numbers up to date. Starting a
 * game is deferred to the after-close callback.
 */
#include "screens/UIDailyChallenge.h"

#include "app/UIControl.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/UIGame.h"
#include "platform/Device.h"
#include "records/DataCalendarChallenge.h"
#include "records/DataSetting.h"
#include "records/DataStatistics.h"
#include "screens/AnimationDailyFinish.h"
#include "screens/CalendarMonth.h"
#include "screens/NewGameAd.h"
#include "screens/UIDailyChallengeCalendarDateItem.h"
#include "screens/UIDailyChallengeCalendarMonthItem.h"

namespace screens {

namespace {
// Used from set-up until BeforeShow swaps in the localized names.
const char* const kEnglishMonths[12] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
}

void UIDailyChallenge::Awake() {
    mCalendarMonth = GetWidget<engine::Text>("Panel/Header/Month");
    mLastPage = GetWidget<engine::Node>("Panel/Header/LastPage");
    mNextPage = GetWidget<engine::Node>("Panel/Header/NextPage");
    mCalendarMonthItem = GetWidget<UIDailyChallengeCalendarMonthItem>("Panel/Month");
    mMonthCompleteProgress = GetWidget<engine::Image>("Panel/Progress/Bar/Fill");
    mMonthCompleteText = GetWidget<engine::Text>("Panel/Progress/Done");
    mMonthDateMax = GetWidget<engine::Text>("Panel/Progress/Max");
    mAllCompleteText = GetWidget<engine::Text>("Panel/Total/Count");
    GetWidget<engine::Button>("Panel/Header/LastPage")->OnClick().AddListener([this] { LastPage(); });
    GetWidget<engine::Button>("Panel/Header/NextPage")->OnClick().AddListener([this] { NextPage(); });
    GetWidget<engine::Button>("Panel/BtnClose")->OnClick().AddListener([this] { Close(true); });
}

void UIDailyChallenge::InitWidgets() {
    GetNode()->SetActive(true);
    const auto& calendar = records::DataCalendarChallenge::Instance();
    mCalendarYears = calendar.GetYears();
    mCalendarMonths = calendar.GetMonths();
    SetMonthNames(false);
    CreateCalendarDateItems();
    // The month grid knows the chosen date but not how to start it, so its play button comes back
    // here.
    mCalendarMonthItem->mClickPlayCallback = [this](int page, int year, int month, int date, int id) {
        PlayDailyChallenge(page, year, month, date, id);
    };
    UIFloatDialog::InitWidgets();
}

void UIDailyChallenge::CreateCalendarDateItems() {
    // Enough cells for the longest layout: a 31-day month starting on Saturday ends in cell 6 + 31
    // - 1 = 36 of 0..41. Paging refills these cells instead of creating new ones.
    for (int i = 0; i < MonthGrid::kCells; ++i) {
        auto* item = engine::Templates::Instance().Instantiate<UIDailyChallengeCalendarDateItem>(
            std::string("Prefabs/") + DATE_ITEM_TEMPLATE, mCalendarMonthItem->mDateItemParent);
        if (!item) return;  // logged by the templates
        mCalendarMonthItem->AddDateItem(item);
    }
}

void UIDailyChallenge::SetMonthNames(bool localized) {
    mCalendarMonthNames.clear();
    for (int month : mCalendarMonths) {
        // A month outside 1..12 still adds an entry, so the names keep the same indices as
        // mCalendarMonths.
        const bool known = month >= 1 && month <= 12;
        if (!localized) {
            mCalendarMonthNames.push_back(known ? kEnglishMonths[month - 1] : "");
        } else {
            mCalendarMonthNames.push_back(
                records::DataSetting::Instance().GetTextByKey(known ? MONTH_KEYS[month - 1] : ""));
        }
    }
}

void UIDailyChallenge::FinishFloatDialog() {
    GetNode()->SetActive(false);
}

void UIDailyChallenge::BeforeShow() {
    SetMonthNames(true);
    app::UIControl* control = app::UIControl::gUIControl.Get();
    const int lastPlayed = control ? control->GetDailyChallengeCalendarPageIndex() : -1;
    int page = -1;
    // The page of the last daily game is reopened only after a date was started from this screen
    // and while its index is valid; otherwise the first page with the current month is taken.
    if (mLastMonthPage && lastPlayed >= 0 && lastPlayed < PageCount()) {
        page = lastPlayed;
    } else {
        const int month = platform::Device::Current().GetClock().Now().month;
        for (int i = 0; i < PageCount() && page < 0; ++i) {
            if (mCalendarMonths[i] == month) page = i;
        }
    }
    // If no page matches, the page shown before stays current.
    if (page >= 0) mCurrentCalendarPage = page;
    UpdateCalendar(mCurrentCalendarPage);
    // Has to follow UpdateCalendar, which fills the cells the celebration aims at and writes the
    // full counts that it then lowers by one.
    ShowNewDateComplete(mCurrentCalendarPage);
}

int UIDailyChallenge::WonDates(int index) const {
    int won = 0;
    // The comparison adds 1 for a won date and 0 for any other mark.
    for (int mark : records::DataCalendarChallenge::Instance().GetDates(index)) won += mark == 1;
    return won;
}

// The index is not checked here; callers must pass a valid page.
int UIDailyChallenge::DaysOf(int index) const {
    return records::DataCalendar::GetDaysOfMonth(mCalendarYears[index], mCalendarMonths[index]);
}

void UIDailyChallenge::UpdateCalendar(int index) {
    // An invalid page leaves the widgets as they are.
    if (index < 0 || index >= PageCount()) return;
    mCalendarMonth->SetText(index < static_cast<int>(mCalendarMonthNames.size()) ? mCalendarMonthNames[index]
                                                                                 : "");
    mCalendarMonthItem->UpdateData(index, mCalendarYears[index], mCalendarMonths[index]);
    const int days = DaysOf(index);
    const int won = WonDates(index);
    mMonthDateMax->SetText(std::to_string(days));
    mMonthCompleteText->SetText(std::to_string(won));
    mAllCompleteText->SetText(
        std::to_string(records::DataCalendarChallenge::Instance().GetAllCompleteDateCount()));
    // The cast avoids integer division: 15 won of 30 gives 0.5, not 0.
    mMonthCompleteProgress->SetFillAmount(static_cast<float>(won) / days);
    mLastPage->SetActive(index > 0);
    // With twelve pages the next arrow shows up to index 10 and hides on 11.
    mNextPage->SetActive(index <= PageCount() - 2);
}

void UIDailyChallenge::LastPage() {
    if (mCurrentCalendarPage <= 0) return;
    UpdateCalendar(--mCurrentCalendarPage);
}

void UIDailyChallenge::NextPage() {
    // The same limit as the arrow's, so the increment cannot run past the last page.
    if (mCurrentCalendarPage > PageCount() - 2) return;
    UpdateCalendar(++mCurrentCalendarPage);
}

void UIDailyChallenge::PlayDailyChallenge(int calendarPageIndex, int year, int month, int date, int id) {
    if (IsClosing()) return;  // a second tap would count the replaced game twice
    app::UIControl* control = app::UIControl::gUIControl.Get();
    if (!control) return;
    // The date is stored before closing, because the start below runs later and takes only the
    // control with it.
    control->SetCurrentGameDailyState(calendarPageIndex, year, month, date, id);
    mLastMonthPage = true;
    engine::Ref<app::UIControl> owner(control);
    // The control is held by a Ref and tested again when the dialog has closed, since it may be
    // gone by then. The running game is counted before StartNewGame replaces it.
    afterCloseCallback.Add([owner] {
        if (!owner || !owner->uiGame) return;
        // The game it replaces counts as played; its mode's card statistics stay as they are.
        if (owner->uiGame->isPlayingGame) records::DataStatistics::Instance().PlayDailyBattle();
        ShowNewGameInterstitial();
        owner->SetCurrentGameMode(app::ManagerConfig::GameMode::daily);
        owner->uiGame->StartNewGame();
    });
    Close(true);
}

void UIDailyChallenge::ShowNewDateComplete(int index) {
    app::UIControl* control = app::UIControl::gUIControl.Get();
    if (!mShowNewDateComplete || !control || control->GetDailyChallengeCalendarPageIndex() == -1) return;
    // Cleared before the remaining checks, so a win gets one attempt at a celebration even when
    // the page is invalid or the overlay cannot be made.
    mShowNewDateComplete = false;
    if (index < 0 || index >= PageCount()) return;
    const int days = DaysOf(index);
    const int won = WonDates(index);
    mMonthDateMax->SetText(std::to_string(days));
    mAllCompleteText->SetText(
        std::to_string(records::DataCalendarChallenge::Instance().GetAllCompleteDateCount() - 1));
    // The records already include the new win, so the display steps back by one: with 12 won of 30
    // it shows 11 and a bar of 11/30 until GrowBar runs.
    mMonthCompleteText->SetText(std::to_string(won - 1));
    mMonthCompleteProgress->SetFillAmount(static_cast<float>(won - 1) / days);

    AnimationDailyFinish* overlay = AnimationDailyFinish::Create(control->canvas.Get());
    if (!overlay) return;  // logged by the templates
    const int date = control->GetDailyChallengeDate();
    const auto& cells = mCalendarMonthItem->mCurrentMonthDateItems;
    // The list holds only the month's real dates, so date 1 is at index 0 whatever weekday it
    // falls on. A date outside the list puts the badge on the month itself.
    engine::Node* target = date >= 1 && date <= static_cast<int>(cells.size())
                               ? cells[date - 1]->GetNode()
                               : mCalendarMonthItem->GetNode();
    overlay->SetData(target, date);
    mFinishOverlay = overlay;
    engine::Ref<AnimationDailyFinish> show(overlay);
    engine::Ref<UIDailyChallenge> self(this);
    // Both objects are held by Ref because these callbacks run later: a stopped overlay must not
    // be played, and the bar grows only if the screen still exists.
    afterShowCallback.Add([show, self, index] {
        if (!show) return;
        show->Show([self, index] {
            if (self) self->StartDialogRoutine(self->GrowBar(index));
        });
    });
}

// The overlay is made on the main canvas, not under this dialog, so hiding the dialog would not
// remove it.
void UIDailyChallenge::DoBeforeClose() {
    EndCelebration();
    UIFloatDialog::DoBeforeClose();
}

void UIDailyChallenge::AfterClose() {
    // Covers an overlay still held at this point; if the earlier call already ended it, this does
    // nothing.
    EndCelebration();
}

void UIDailyChallenge::EndCelebration() {
    if (mFinishOverlay) mFinishOverlay->Stop();
    mFinishOverlay = nullptr;
}

engine::Routine UIDailyChallenge::GrowBar(int index) {
    const int days = DaysOf(index);
    // A tenth of one date's share: in a 30-day month each step adds 1/300, and ten steps add the
    // 1/30 of the new win.
    const float step = 1.0f / days / BAR_STEPS;
    for (int i = 0; i < BAR_STEPS; ++i) {
        mMonthCompleteProgress->SetFillAmount(mMonthCompleteProgress->FillAmount() + step);
        co_await engine::Wait::Frame();
    }
    // The final values are read from the records again, so the bar ends on the exact fraction
    // instead of a sum of rounded steps.
    const int won = WonDates(index);
    mAllCompleteText->SetText(
        std::to_string(records::DataCalendarChallenge::Instance().GetAllCompleteDateCount()));
    mMonthCompleteText->SetText(std::to_string(won));
    mMonthCompleteProgress->SetFillAmount(static_cast<float>(won) / days);
}

}  // namespace screens
