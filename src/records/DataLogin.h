#pragma once
// Remembers the day of the month of the last start and counts start days in a cycle of seven;
// answers once per app start whether this is the first start of a new day.
#include "engine/core/Singleton.h"
#include "platform/Json.h"

namespace records {

class SevenDaysLogin {
  public:
    int currentLoginDate = 0;
    int continuousLoginDays = 0;

    SevenDaysLogin() = default;
    explicit SevenDaysLogin(int date) : currentLoginDate(date) {}
};

class DataLogin : public engine::Singleton<DataLogin> {
  public:
    static constexpr const char* kSaveKey = "SevenDaysLogin";
    static constexpr int kCycleDays = 7;

    DataLogin();

    // Only the day of the month is compared: 5 March and 5 April are the same day here.
    bool isNewDay();
    int GetContinuousLoginDays() const { return mSave.continuousLoginDays; }

  private:
    void Save();

    SevenDaysLogin mSave;
};

KLONDIKE_JSON_RECORD(SevenDaysLogin, currentLoginDate, continuousLoginDays)

}  // namespace records
