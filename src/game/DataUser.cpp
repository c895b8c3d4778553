/*
 * Builds the playing state in the constructor and writes it back after each change. Stored text is
 * laid over defaults dated today, then the resulting table is checked: one that cannot be resumed
 * is dropped, a repaired one is kept. The methods after that edit mSave and call Save, which
 * always stores the whole record.
 */
#include "game/DataUser.h"

#include <algorithm>

#include "game/model/SavedTableCheck.h"
#include "platform/Device.h"
#include "records/GameSaveData.h"

namespace game {

DataUser::DataUser() {
    const platform::LocalDateTime today = platform::Device::Current().GetClock().Now();
    // Members missing from the stored text keep these defaults.
    GamePlayingState fresh = GamePlayingState::Default(today.year, today.month, today.day);
    auto& store = records::GameSaveData::Instance();
    std::string text = store.Load(GAME_PLAYING_STATE_KEY);
    mSave = fresh;
    if (!text.empty()) {
        try {
            platform::Json j = platform::ParseRecordText(text);
            // Text such as [1] parses but has no members to merge; throwing the library's own type
            // error sends it through the same catch as a parse failure.
            if (!j.is_object()) throw nlohmann::detail::type_error::create(302, "not an object", &j);
            platform::Json merged = fresh;
            // Stored members replace the defaults key by key, so a key absent from the text keeps
            // its value from `fresh`. The merge is shallow: a nested value is replaced whole.
            merged.update(j);
            mSave = merged.get<GamePlayingState>();
        } catch (const nlohmann::json::exception& error) {
            store.Reject(GAME_PLAYING_STATE_KEY, error.what());
            mSave = fresh;
        }
    }
    std::string repaired;
    const std::string illegal = CheckSavedTable(mSave, &repaired);
    if (!illegal.empty()) {
        // Resumed as it is, it would be saved back and could never be won.
        store.Reject(GAME_PLAYING_STATE_KEY, "the table cannot be resumed: " + illegal,
                     "a new game is dealt");
        // Only the table goes; the wand uses and the replay deal in mCurrentCardList survive.
        mSave.mAllCardIDList.clear();
        mSave.mAllCardFlipList.clear();
        mSave.mElementList.clear();
    } else if (!repaired.empty()) {
        store.Reject(GAME_PLAYING_STATE_KEY, "the table was repaired: " + repaired,
                     "resuming the repaired table");
    }
    Save();
}

void DataUser::SetSavedCardList(const std::vector<std::vector<int>>& cardidList,
                                const std::vector<std::vector<bool>>& cardflipList,
                                const std::vector<int>& other, bool isDraw3, int gamemode,
                                int dailyChallengeCalendarPageIndex, int dailyChallengeYear,
                                int dailyChallengeMonth, int dailyChallengeDate, int dailyChallengeId) {
    mSave.mAllCardIDList = cardidList;
    mSave.mAllCardFlipList = cardflipList;
    mSave.mElementList = other;
    // The record holds the opposite flag: isDraw3 true is stored as isDrawOneCard false.
    mSave.isDrawOneCard = !isDraw3;
    mSave.mGameMode = gamemode;
    mSave.mDailyChallengeCalendarPageIndex = dailyChallengeCalendarPageIndex;
    mSave.mDailyChallengeYear = dailyChallengeYear;
    mSave.mDailyChallengeMonth = dailyChallengeMonth;
    mSave.mDailyChallengeDate = dailyChallengeDate;
    mSave.mDailyChallengeId = dailyChallengeId;
    Save();
}

// The three lists describe one table and are emptied together; the mode and the daily fields keep
// their last values.
void DataUser::ClearSavedCardList() {
    mSave.mAllCardIDList.clear();
    mSave.mAllCardFlipList.clear();
    mSave.mElementList.clear();
    Save();
}

void DataUser::SaveCurrentCardList(const std::vector<int>& cardlist) {
    mSave.mCurrentCardList = cardlist;
    Save();
}

void DataUser::AddMagicTime(int count) {
    mSave.mMagicWandTime += count;
    Save();
}

void DataUser::DecreaseMagicTime(int count) {
    // Taking 5 from 2 gives -3, which is stored as 0.
    mSave.mMagicWandTime = std::max(0, mSave.mMagicWandTime - count);
    Save();
}

void DataUser::Save() {
    records::GameSaveData::Instance().Save(GAME_PLAYING_STATE_KEY, mSave);
}

}  // namespace game
