/*
 * Keeps one CardStatistic per draw mode and one WinStatistic, each stored under its own key.
 * SetGameStats folds a finished game into its mode's record, while the two record setters compare
 * a score with the bests in mWin. Changes made through these methods are saved at once; the
 * getters hand out references, and a change made through those is not stored until the next save
 * of that record. GetTotalStats builds its sum anew on each call.
 */
#include "records/DataCardStatistic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Saturate.h"
#include "platform/TimeText.h"
#include "records/GameSaveData.h"

namespace records {

namespace {

// Fewest moves or time: 0 means "none yet", so it never wins against a real value.
int SmallerOfSet(int a, int b) {
    if (a == 0) return b;
    if (b == 0) return a;
    return std::min(a, b);
}

}  // namespace

std::string CardStatistic::WinPercentage() const {
    // Also keeps the division below from running with zero games.
    if (gamePlayTime == 0 || gameWinTime == 0) return "0%";
    // Single-precision ratio, widened, rounded to four places with halves to even (the default
    // rounding mode), then shown with up to 15 significant digits.
    float ratio = static_cast<float>(gameWinTime) / static_cast<float>(gamePlayTime);
    // Two wins in three games: 0.6666667 becomes 6666.667, rounds to 6667 and gives 0.6667, shown
    // as "66.67%". One win in two shows as "50%", since %g drops trailing zeros.
    double rounded = std::nearbyint(static_cast<double>(ratio) * 10000.0) / 10000.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.15g%%", rounded * 100.0);
    return text;
}

std::string CardStatistic::BestTime() const {
    return mBestTime == 0 ? "--:--" : platform::MinutesSeconds(mBestTime);
}

DataCardStatistic::DataCardStatistic() {
    auto& save = GameSaveData::Instance();
    // Each record falls back to defaults by itself, so one unreadable text does not cost the other
    // two.
    mDrawOne = save.Load<CardStatistic>(kDrawOneKey).value_or(CardStatistic());
    mDrawThree = save.Load<CardStatistic>(kDrawThreeKey).value_or(CardStatistic());
    mWin = save.Load<WinStatistic>(kWinStatisticKey).value_or(WinStatistic());
    SaveMode(kDrawOneMode);
    SaveMode(0);
    SaveWin();
}

CardStatistic DataCardStatistic::GetTotalStats() const {
    CardStatistic total;
    // Games and wins are summed rather than the percentages, so the modes weigh in by games
    // played: 1 of 2 and 9 of 10 give 10 of 12, "83.33%".
    total.gamePlayTime = engine::SaturatingAdd(mDrawOne.gamePlayTime, mDrawThree.gamePlayTime);
    total.gameWinTime = engine::SaturatingAdd(mDrawOne.gameWinTime, mDrawThree.gameWinTime);
    total.mAllScore = engine::SaturatingAdd(mDrawOne.mAllScore, mDrawThree.mAllScore);
    total.gameWinStreak = std::max(mDrawOne.gameWinStreak, mDrawThree.gameWinStreak);
    total.mBestScore = std::max(mDrawOne.mBestScore, mDrawThree.mBestScore);
    total.mBestMoves = SmallerOfSet(mDrawOne.mBestMoves, mDrawThree.mBestMoves);
    total.mBestTime = SmallerOfSet(mDrawOne.mBestTime, mDrawThree.mBestTime);
    total.lastGameResult = false;
    return total;
}

void DataCardStatistic::SetGameStats(int mode, bool result, int score, int moves, int time) {
    CardStatistic& stats = mode == kDrawOneMode ? mDrawOne : mDrawThree;
    using engine::SaturatingAdd;
    stats.gamePlayTime = SaturatingAdd(stats.gamePlayTime, 1);
    if (result) {
        stats.gameWinTime = SaturatingAdd(stats.gameWinTime, 1);
        // Reads the result of the previous game, so it must come before lastGameResult is
        // overwritten below.
        if (stats.lastGameResult) stats.gameWinStreak = SaturatingAdd(stats.gameWinStreak, 1);
    }
    stats.lastGameResult = result;
    // A best of 0 takes the first value as it is; after that only a smaller value other than 0
    // replaces it. With a best of 120, a 0 changes nothing and 95 becomes the new best. The time
    // below follows the same rule.
    if (stats.mBestMoves == 0) stats.mBestMoves = moves;
    if (moves != 0 && moves < stats.mBestMoves) stats.mBestMoves = moves;
    if (stats.mBestScore == 0 || stats.mBestScore < score) stats.mBestScore = score;
    if (stats.mBestTime == 0) stats.mBestTime = time;
    if (time != 0 && time < stats.mBestTime) stats.mBestTime = time;
    stats.mAllScore = SaturatingAdd(stats.mAllScore, score);
    SaveMode(mode);
}

bool DataCardStatistic::SetAllRecord(int score) {
    // A tie is no record: it returns false and saves nothing.
    if (score <= mWin.mBestAllScore) return false;
    mWin.mBestAllScore = score;
    SaveWin();
    return true;
}

bool DataCardStatistic::SetTodayRecord(int score) {
    if (score <= mWin.mBestTodayScore) return false;
    mWin.mBestTodayScore = score;
    SaveWin();
    return true;
}

void DataCardStatistic::CheckResetTodayBestScore(bool isnewday) {
    if (!isnewday) return;
    // Back at 0, so the next score above 0 is today's record again.
    mWin.mBestTodayScore = 0;
    SaveWin();
}

void DataCardStatistic::ResetData() {
    // Assigned in place, so references from the getters stay valid and show the cleared values.
    mDrawOne = CardStatistic();
    mDrawThree = CardStatistic();
    mWin = WinStatistic();
    SaveMode(kDrawOneMode);
    SaveMode(0);
    SaveWin();
}

void DataCardStatistic::SaveMode(int mode) {
    // Must split the modes as SetGameStats does, or a game would be counted in one record and the
    // other one saved.
    if (mode == kDrawOneMode) {
        GameSaveData::Instance().Save(kDrawOneKey, mDrawOne);
    } else {
        GameSaveData::Instance().Save(kDrawThreeKey, mDrawThree);
    }
}

void DataCardStatistic::SaveWin() {
    GameSaveData::Instance().Save(kWinStatisticKey, mWin);
}

}  // namespace records
