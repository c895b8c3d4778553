#include "records/DataStatistics.h"

#include "records/GameSaveData.h"

namespace records {

DataStatistics::DataStatistics() {
    // Unreadable text comes back as none here too, so the counters restart at 0.
    if (auto stored = GameSaveData::Instance().Load<DataStatisticsSave>(kSaveKey)) {
        mSave = *stored;
    } else {
        Save();
    }
}

void DataStatistics::WinBattle() {
    ++mSave.playtimes;
    ++mSave.wintimes;
    Save();
}

void DataStatistics::LoseBattle() {
    ++mSave.playtimes;
    Save();
}

void DataStatistics::PlayDailyBattle() {
    ++mSave.playtimes;
    Save();
}

void DataStatistics::OpenApp() {
    ++mSave.apptimes;
    Save();
}

void DataStatistics::Save() {
    GameSaveData::Instance().Save(kSaveKey, mSave);
}

}  // namespace records
