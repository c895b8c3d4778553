#pragma once
// The player's table dressing: background, card-face design and card-back design, stored under
// "ThemeSaveName" and saved at once after every change.
#include "engine/core/Singleton.h"
#include "platform/Json.h"

namespace game {

class ThemeSave {
  public:
    int mBgId = 0;        // 0..kBgCount - 1
    int mCardFaceId = 0;  // 0..kCardFaceCount - 1
    int mCardBackId = 0;  // 0..kCardBackCount - 1

    static constexpr int kBgCount = 36;
    static constexpr int kCardFaceCount = 9;
    static constexpr int kCardBackCount = 27;
};

class DataTheme : public engine::Singleton<DataTheme> {
  public:
    static constexpr const char* ThemeSaveName = "ThemeSaveName";

    // Loads the record; a missing or empty one becomes the all-zero record, saved at once. A stored
    // id outside its designs goes back to 0 (logged) and is saved corrected.
    DataTheme();

    int GetBgId() const { return mThemeSave.mBgId; }
    int GetCardFaceId() const { return mThemeSave.mCardFaceId; }
    int GetCardBackId() const { return mThemeSave.mCardBackId; }
    void SetBgId(int id);
    void SetCardFaceId(int id);
    void SetCardBackId(int id);
    void UpdateThemeData(int bgId, int cardFaceId, int CardBackId);

    ThemeSave mThemeSave;

  private:
    void Save();
};

KLONDIKE_JSON_RECORD(ThemeSave, mBgId, mCardFaceId, mCardBackId)

}  // namespace game
