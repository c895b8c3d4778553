#pragma once
// One date cell of the calendar grid. Its state parts are switched by the date's place relative to
// today and whether it was won; the template stacks them so the parts left alone for a state are
// covered (a won date's finish mark lies over the past and today looks).
//
// Widgets: "Content" (RaycastArea + Button: the tap), under it "NotArrived", "Arrived",
// "Arrived/Playable", "Arrived/Unplayable", "Arrived/Unfinish", "Arrived/Unfinish/Past",
// "Arrived/Unfinish/Today", "Arrived/Finish", "Selected"; every Text below "Content" shows the day.
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace screens {

class UIDailyChallengeCalendarMonthItem;

class UIDailyChallengeCalendarDateItem : public engine::Behaviour {
  public:
    static constexpr const char* TEMPLATE = "Prefabs/UIDailyChallengeCalendarDateItem";

    void UpdateState(int calendarPageIndex, int year, int month, int date, bool finish);
    // The tap: marks this cell and tells the month, which unmarks the one before.
    void Select();
    void SetSelected(bool selected);
    // An empty cell before the 1st or after the last date.
    void HideContent();
    void SetMonthItem(UIDailyChallengeCalendarMonthItem* month) { mMonthItem = month; }

    engine::Node* mContent = nullptr;
    engine::Node* mArrived = nullptr;
    engine::Node* mNotArrived = nullptr;
    engine::Node* mPlayableDay = nullptr;
    engine::Node* mUnplayableDay = nullptr;
    engine::Node* mFinishDay = nullptr;
    engine::Node* mUnfinishDay = nullptr;
    engine::Node* mPastDay = nullptr;
    engine::Node* mToday = nullptr;
    engine::Node* mSelected = nullptr;
    std::vector<engine::Text*> mText;

    int mCalendarPageIndex = -1;
    int mYear = 0;
    int mMonth = 0;
    int mDate = 0;
    bool mFinish = false;
    bool mSelect = false;
    bool isArrivedDay = false;
    bool isToday = false;

  protected:
    void Awake() override;

  private:
    UIDailyChallengeCalendarMonthItem* mMonthItem = nullptr;
};

}  // namespace screens
