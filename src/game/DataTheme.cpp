#include "game/DataTheme.h"

#include "records/GameSaveData.h"

namespace game {

DataTheme::DataTheme() {
    if (auto loaded = records::GameSaveData::Instance().Load<ThemeSave>(ThemeSaveName)) {
        mThemeSave = *loaded;
    } else {
        Save();
    }
}

void DataTheme::SetBgId(int id) {
    mThemeSave.mBgId = id;
    Save();
}

void DataTheme::SetCardFaceId(int id) {
    mThemeSave.mCardFaceId = id;
    Save();
}

void DataTheme::SetCardBackId(int id) {
    mThemeSave.mCardBackId = id;
    Save();
}

void DataTheme::UpdateThemeData(int bgId, int cardFaceId, int CardBackId) {
    mThemeSave = ThemeSave{bgId, cardFaceId, CardBackId};
    Save();
}

void DataTheme::Save() {
    records::GameSaveData::Instance().Save(ThemeSaveName, mThemeSave);
}

}  // namespace game
