#pragma once
// Lifetime counters of the install: games counted, games won, app starts. They steer the first
// deal, the ads and small start-up decisions.
#include "engine/core/Singleton.h"
#include "platform/Json.h"

namespace records {

class DataStatistics : public engine::Singleton<DataStatistics> {
  public:
    class DataStatisticsSave {
      public:
        int playtimes = 0;
        int wintimes = 0;
        int apptimes = 0;
    };

    static constexpr const char* kSaveKey = "DataStatistics";

    DataStatistics();

    int PlayTimes() const { return mSave.playtimes; }
    int WinTimes() const { return mSave.wintimes; }
    int AppTimes() const { return mSave.apptimes; }

    void WinBattle();
    void LoseBattle();
    void PlayDailyBattle();
    void OpenApp();
    void StartBattle(int mode) { (void)mode; }

  private:
    void Save();

    DataStatisticsSave mSave;
};

KLONDIKE_JSON_RECORD(DataStatistics::DataStatisticsSave, playtimes, wintimes, apptimes)

}  // namespace records
