#include "records/DataLogin.h"

#include "platform/Device.h"
#include "records/GameSaveData.h"

namespace records {

namespace {

int Today() {
    return platform::Device::Current().GetClock().Now().day;
}

}  // namespace

DataLogin::DataLogin() {
    // A new install stores a day that is not today, so its first start counts as a new day.
    mSave = GameSaveData::Instance().Load<SevenDaysLogin>(kSaveKey).value_or(SevenDaysLogin(Today() - 1));
    Save();
}

bool DataLogin::isNewDay() {
    int today = Today();
    if (mSave.currentLoginDate == today) return false;
    mSave.currentLoginDate = today;
    // "Add one, past seven start at one", written so that a stored huge count cannot overflow.
    mSave.continuousLoginDays = mSave.continuousLoginDays >= kCycleDays ? 1 : mSave.continuousLoginDays + 1;
    Save();
    return true;
}

void DataLogin::Save() {
    GameSaveData::Instance().Save(kSaveKey, mSave);
}

}  // namespace records
