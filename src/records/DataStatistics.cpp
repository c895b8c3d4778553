/*
 * Loads three lifetime counters and saves the whole record after each event. The additions
 * saturate, so a counter at the int limit stays there instead of overflowing.
 */
#include "records/DataStatistics.h"

#include "engine/core/Saturate.h"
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
    mSave.playtimes = engine::SaturatingAdd(mSave.playtimes, 1);
    // A win raises both counters in one save, so the stored wins and games move together.
    mSave.wintimes = engine::SaturatingAdd(mSave.wintimes, 1);
    Save();
}

void DataStatistics::LoseBattle() {
    mSave.playtimes = engine::SaturatingAdd(mSave.playtimes, 1);
    Save();
}

void DataStatistics::PlayDailyBattle() {
    // Counts the game only; wintimes stays as it is.
    mSave.playtimes = engine::SaturatingAdd(mSave.playtimes, 1);
    Save();
}

void DataStatistics::OpenApp() {
    mSave.apptimes = engine::SaturatingAdd(mSave.apptimes, 1);
    Save();
}

void DataStatistics::Save() {
    GameSaveData::Instance().Save(kSaveKey, mSave);
}

}  // namespace records
