#pragma once
// The month grid of the calendar: 42 date cells (six weeks, Sunday first), the selected cell and
// the play button in its active and inactive look.
//
// Widgets: "Dates" (the cells' parent), "PlayOn" (Button), "PlayOff".
// Template fields: "cellSpacing": the gap between cells in canvas units.
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"

namespace screens {

class UIDailyChallengeCalendarDateItem;

class UIDailyChallengeCalendarMonthItem : public engine::Behaviour {
  public:
    // Made by the calendar when it is set up: the cells are laid out row by row from the top left.
    void AddDateItem(UIDailyChallengeCalendarDateItem* item);
    void UpdateData(int calendarPageIndex, int year, int month);
    void OnDateSelected(UIDailyChallengeCalendarDateItem* item);
    // The play button.
    void Play();
    UIDailyChallengeCalendarDateItem* SelectedPlayDate() const { return mSelectedPlayDate; }

    void LoadFields(const nlohmann::json& fields, engine::TemplateReader& reader) override;

    engine::Node* mDateItemParent = nullptr;
    engine::Node* mPlayButtonOn = nullptr;
    engine::Node* mPlayButtonOff = nullptr;
    std::vector<UIDailyChallengeCalendarDateItem*> mDateOfMonthItems;
    std::vector<UIDailyChallengeCalendarDateItem*> mCurrentMonthDateItems;
    UIDailyChallengeCalendarDateItem* mSelectedPlayDate = nullptr;
    // Page, year, month, date and daily id of the chosen date.
    engine::Callback<int, int, int, int, int> mClickPlayCallback;

  protected:
    void Awake() override;

  private:
    void SetPlayable(bool playable);

    float mCellSpacing = 4;
};

}  // namespace screens
