/*
 * Turns the end of a game into updates of several records. A win goes to both statistics, clears
 * the saved table and then, for a daily game, marks the calendar date; a loss touches the
 * statistics alone.
 */
#include "game/GameResults.h"

#include "game/DataUser.h"
#include "records/DataCalendarChallenge.h"
#include "records/DataCardStatistic.h"
#include "records/DataStatistics.h"
#include "records/GameSaveData.h"

namespace game {
namespace {

// The statistics' draw mode: 1 draw one, 0 draw three.
int StatisticsMode(bool isDraw3Card) {
    return isDraw3Card ? 0 : 1;
}

}  // namespace

bool GameResults::RecordWin(bool isDraw3Card, int score, int moves, int time,
                            std::optional<DailyDate> daily) {
    // Must stay a named local: it lives until the return, so it spans every update below, while an
    // unnamed temporary would end on this line.
    const records::GameSaveData::Batch oneResult;
    records::DataStatistics::Instance().WinBattle();
    records::DataCardStatistic::Instance().SetGameStats(StatisticsMode(isDraw3Card), true, score, moves,
                                                        time);
    DataUser::Instance().ClearSavedCardList();
    if (!daily) return false;
    auto& calendar = records::DataCalendarChallenge::Instance();
    // Asked before CompleteDate, because afterwards a first win could not be told from a repeated
    // one.
    const bool newlyComplete = !calendar.GetDateComplete(daily->calendarPageIndex, daily->date);
    calendar.CompleteDate(daily->calendarPageIndex, daily->date);
    return newlyComplete;
}

void GameResults::RecordLoss(bool isDraw3Card) {
    const records::GameSaveData::Batch oneResult;
    records::DataStatistics::Instance().LoseBattle();
    records::DataCardStatistic::Instance().SetGameStats(StatisticsMode(isDraw3Card), false, 0, 0, 0);
}

}  // namespace game
