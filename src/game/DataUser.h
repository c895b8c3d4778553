#pragma once
// Owner of the "GamePlayingState" record: the table to resume, the current deal for a replay and
// the magic-wand uses left. Every change is saved at once.
#include <vector>

#include "engine/core/Singleton.h"
#include "game/model/GamePlayingState.h"

namespace game {

class DataUser : public engine::Singleton<DataUser> {
  public:
    // Loads the record (or makes the default one, dated today) and saves it back at once.
    DataUser();

    GamePlayingState& GetDataGamePlayingSave() { return mSave; }
    void SetSavedCardList(const std::vector<std::vector<int>>& cardidList,
                          const std::vector<std::vector<bool>>& cardflipList, const std::vector<int>& other,
                          bool isDraw3, int gamemode, int dailyChallengeCalendarPageIndex,
                          int dailyChallengeYear, int dailyChallengeMonth, int dailyChallengeDate,
                          int dailyChallengeId);
    void ClearSavedCardList();
    void SaveCurrentCardList(const std::vector<int>& cardlist);
    void AddMagicTime(int count);
    // Never below 0.
    void DecreaseMagicTime(int count);
    int GetMagicTime() const { return mSave.mMagicWandTime; }

  private:
    void Save();

    GamePlayingState mSave;
};

}  // namespace game
