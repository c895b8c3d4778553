#pragma once
// The daily-challenge calendar: one month of the twelve-month calendar at a time, its won dates
// and progress, paging, the chosen date's start, and the celebration of a newly won date. A lasting
// screen of the main scene: set up once at start-up, then shown and hidden, never destroyed.
//
// Widgets: "Panel/Header/Month" (Text), "Panel/Header/LastPage", "Panel/Header/NextPage" (Buttons),
// "Panel/Month" (the month grid), "Panel/Progress/Bar/Fill" (Image, filled), "Panel/Progress/Done",
// "Panel/Progress/Max", "Panel/Total/Count" (Texts), "Panel/BtnClose" (Button).
#include <string>
#include <vector>

#include "app/UIFloatDialog.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace screens {

class AnimationDailyFinish;
class UIDailyChallengeCalendarMonthItem;

class UIDailyChallenge : public app::UIFloatDialog {
  public:
    static constexpr const char* DATE_ITEM_TEMPLATE = "UIDailyChallengeCalendarDateItem";
    static constexpr int BAR_STEPS = 10;
    static constexpr const char* MONTH_KEYS[12] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                                   "MAY",       "JUNE",     "JULY",     "AUGUST",
                                                   "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};

    void InitWidgets() override;
    void BeforeShow() override;
    // Hidden, not destroyed: the same screen serves the whole run.
    void FinishFloatDialog() override;

    void LastPage();
    void NextPage();
    void UpdateCalendar(int index);
    void PlayDailyChallenge(int calendarPageIndex, int year, int month, int date, int id);
    void ShowNewDateComplete(int index);
    int CurrentPage() const { return mCurrentCalendarPage; }

    engine::Text* mAllCompleteText = nullptr;
    engine::Text* mMonthCompleteText = nullptr;
    engine::Text* mMonthDateMax = nullptr;
    engine::Image* mMonthCompleteProgress = nullptr;
    engine::Node* mLastPage = nullptr;
    engine::Node* mNextPage = nullptr;
    engine::Text* mCalendarMonth = nullptr;
    UIDailyChallengeCalendarMonthItem* mCalendarMonthItem = nullptr;
    std::vector<int> mCalendarYears;
    std::vector<int> mCalendarMonths;
    int mCurrentCalendarPage = 0;
    std::vector<std::string> mCalendarMonthNames;
    bool mLastMonthPage = false;
    // A daily challenge was just won for the first time: celebrate at the next opening.
    bool mShowNewDateComplete = false;

  protected:
    void Awake() override;
    void DoBeforeClose() override;
    void AfterClose() override;

  private:
    void CreateCalendarDateItems();
    void SetMonthNames(bool localized);
    int PageCount() const { return static_cast<int>(mCalendarMonths.size()); }
    int WonDates(int index) const;
    int DaysOf(int index) const;
    engine::Routine GrowBar(int index);
    // A celebration belongs to the opening it began in: a close ends it, and the next opening shows
    // the month's progress as it stands.
    void EndCelebration();

    engine::Ref<AnimationDailyFinish> mFinishOverlay;
};

}  // namespace screens
