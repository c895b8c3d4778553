#pragma once
// What an ended game leaves in the records, kept in one place for every screen that ends one: the
// win the game screen records, and the loss counted when the menu deals over a game in progress.
// Each result is saved as one batch.
#include <optional>

namespace game {

// The calendar date a daily game was played for.
struct DailyDate {
    int calendarPageIndex = -1;
    int date = 0;
};

class GameResults {
  public:
    // The statistics of the draw mode, the cleared snapshot and, for a daily game, its date marked
    // complete. Answers whether the date was completed by this win (it was open before).
    static bool RecordWin(bool isDraw3Card, int score, int moves, int time, std::optional<DailyDate> daily);
    // A game in progress given up for a new one.
    static void RecordLoss(bool isDraw3Card);
};

}  // namespace game
