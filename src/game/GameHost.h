#pragma once
// What the game screen asks of the screen controller: the play state it keeps (the mode and the
// daily challenge chosen for play; the controller's fields are the only copy) and the pop-ups it
// opens. The controller implements it; a test fixture fakes it, as TableHost serves the Board.
#include "app/ManagerConfig.h"
#include "app/ScreenFactors.h"
#include "engine/core/Callback.h"

namespace game {

class GameHost {
  public:
    virtual ~GameHost() = default;

    // --- play state ---
    virtual app::ManagerConfig::GameMode GetCurrentGameMode() const = 0;
    virtual void SetCurrentGameMode(app::ManagerConfig::GameMode gammode) = 0;
    // The five daily fields, in this order.
    virtual void SetCurrentGameDailyState(int calendarPageIndex, int year, int month, int date, int id) = 0;
    virtual int GetDailyChallengeCalendarPageIndex() const = 0;
    virtual int GetDailyChallengeYear() const = 0;
    virtual int GetDailyChallengeMonth() const = 0;
    virtual int GetDailyChallengeDate() const = 0;
    virtual int GetDailyChallengeId() const = 0;
    // A daily date was won for the first time: the calendar celebrates it when it next opens.
    virtual void SetDailyNewDateComplete() = 0;

    // The screen factors, computed once when the controller was created.
    virtual app::ScreenFactors GetScreenFactors() const = 0;

    // --- pop-ups ---
    virtual void ShowWin() = 0;
    virtual void ShowMenu() = 0;
    virtual void ShowOption() = 0;
    virtual void ShowTheme() = 0;
    virtual void ShowPayConfirm(engine::Callback<> confirmCallback) = 0;
};

}  // namespace game
