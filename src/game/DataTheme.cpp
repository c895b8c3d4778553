/*
 * Loads the theme record once in the constructor, mends it, and from then on keeps the copy in
 * memory and the stored record in step: each setter changes mThemeSave and then calls Save, which
 * writes the whole record. Ids are range-checked at load only.
 */
#include "game/DataTheme.h"

#include <string>

#include "engine/core/Log.h"
#include "records/GameSaveData.h"

namespace game {

DataTheme::DataTheme() {
    auto loaded = records::GameSaveData::Instance().Load<ThemeSave>(ThemeSaveName);
    if (loaded) mThemeSave = *loaded;
    std::string fixed;
    // Note the old value before resetting it, so the log can show it: with kCardFaceCount 9, a
    // stored 9 adds "mCardFaceId 9" and becomes 0.
    auto check = [&fixed](int& id, int count, const char* name) {
        if (id >= 0 && id < count) return;
        fixed += std::string(fixed.empty() ? "" : ", ") + name + " " + std::to_string(id);
        id = 0;
    };
    check(mThemeSave.mBgId, ThemeSave::kBgCount, "mBgId");
    check(mThemeSave.mCardFaceId, ThemeSave::kCardFaceCount, "mCardFaceId");
    check(mThemeSave.mCardBackId, ThemeSave::kCardBackCount, "mCardBackId");
    if (!fixed.empty()) {
        engine::Log::Errorf("DataTheme stored ids out of range (", fixed, "); those take the default design");
    }
    // A record that loaded with every id in range is not rewritten.
    if (!loaded || !fixed.empty()) Save();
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
