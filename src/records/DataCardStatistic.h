#pragma once
// Per draw mode: games, wins, streak, bests and total score for the statistics dialog; and the
// best winning score of all time and of today for the win dialog.
#include <string>

#include "engine/core/Singleton.h"
#include "platform/Json.h"

namespace records {

class CardStatistic {
  public:
    int gamePlayTime = 0;
    int gameWinTime = 0;
    int gameWinStreak = 0;
    bool lastGameResult = false;
    int mBestMoves = 0;  // 0: none yet, for the three bests
    int mBestScore = 0;
    int mBestTime = 0;
    int mAllScore = 0;

    // "33.33%": wins over games rounded to four places, halves to even; "0%" with no game or win.
    std::string WinPercentage() const;
    // "mm:ss" of the best time, "--:--" when there is none.
    std::string BestTime() const;
};

class WinStatistic {
  public:
    int mBestAllScore = 0;
    int mBestTodayScore = 0;
};

class DataCardStatistic : public engine::Singleton<DataCardStatistic> {
  public:
    static constexpr const char* kDrawOneKey = "DrawModeOne";
    static constexpr const char* kDrawThreeKey = "DrawModeThree";
    static constexpr const char* kWinStatisticKey = "WinStatistic";
    // Mode number of draw-one games; every other value means draw three.
    static constexpr int kDrawOneMode = 1;

    DataCardStatistic();

    CardStatistic& GetDraw1Statictis() { return mDrawOne; }
    CardStatistic& GetDraw3Statictis() { return mDrawThree; }
    // Both modes together; not stored.
    CardStatistic GetTotalStats() const;
    WinStatistic& GetWinStatistic() { return mWin; }

    void SetGameStats(int mode, bool result, int score, int moves, int time);
    bool SetAllRecord(int score);
    bool SetTodayRecord(int score);
    void CheckResetTodayBestScore(bool isnewday);
    void ResetData();

  private:
    void SaveMode(int mode);
    void SaveWin();

    CardStatistic mDrawOne;
    CardStatistic mDrawThree;
    WinStatistic mWin;
};

KLONDIKE_JSON_RECORD(CardStatistic, gamePlayTime, gameWinTime, gameWinStreak, lastGameResult, mBestMoves,
                     mBestScore, mBestTime, mAllScore)
KLONDIKE_JSON_RECORD(WinStatistic, mBestAllScore, mBestTodayScore)

}  // namespace records
