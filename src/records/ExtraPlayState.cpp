/*
 * Loads the play-aid settings and stores them again only when a setter really changes a value.
 */
#include "records/ExtraPlayState.h"

#include "records/GameSaveData.h"

namespace records {

ExtraPlayState::ExtraPlayState() {
    if (auto stored = GameSaveData::Instance().Load<Save>(kSaveKey)) mSave = *stored;
    // Corrects the value in memory only; the stored record follows with the next Store.
    if (mSave.mDealNumber < 0) mSave.mDealNumber = 0;
}

void ExtraPlayState::SetWinnableBadge(bool on) {
    if (mSave.mWinnableBadge == on) return;
    mSave.mWinnableBadge = on;
    Store();
}

void ExtraPlayState::SetDealNumber(int number) {
    if (number < 0) number = 0;
    if (mSave.mDealNumber == number) return;
    mSave.mDealNumber = number;
    Store();
}

void ExtraPlayState::Store() {
    GameSaveData::Instance().Save(kSaveKey, mSave);
}

}  // namespace records
