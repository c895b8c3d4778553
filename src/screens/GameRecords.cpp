/*
 * Records one lost game in the general counters and in the card statistics, while a single
 * GameSaveData batch object is alive around both updates.
 */
#include "screens/GameRecords.h"

#include "records/DataCardStatistic.h"
#include "records/DataStatistics.h"
#include "records/GameSaveData.h"

namespace screens {

void CountReplacedGameLost(bool drawOne) {
    const records::GameSaveData::Batch oneResult;
    records::DataStatistics::Instance().LoseBattle();
    records::DataCardStatistic::Instance().SetGameStats(
        drawOne ? records::DataCardStatistic::kDrawOneMode : 0, false, 0, 0, 0);
}

}  // namespace screens
