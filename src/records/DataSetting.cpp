/*
 * Loads the player's settings, or builds them from the device language when none can be read, and
 * applies the language to the localization service. Each setter changes mSave and stores the whole
 * record at once. A Language value serves both as index into kCodes and as column for
 * GetTextByKey.
 */
#include "records/DataSetting.h"

#include "engine/core/Log.h"
#include "platform/Localization.h"
#include "records/GameSaveData.h"

namespace records {

namespace {

// The order must match the values of Language, because LanguageCode and LanguageOfCode use the
// position as the value.
constexpr const char* kCodes[DataSetting::kLanguageCount] = {"en", "zh-CN", "zh-TW", "fr", "de", "ko",
                                                             "pt", "ru",    "es",    "ja", "id"};

}  // namespace

std::string DataSetting::LanguageCode(Language language) {
    int value = static_cast<int>(language);
    // A stored number can lie outside the enumeration, so it is checked before it indexes the
    // table.
    return value >= 0 && value < kLanguageCount ? kCodes[value] : "";
}

int DataSetting::LanguageOfCode(const std::string& code) {
    for (int i = 0; i < kLanguageCount; ++i) {
        if (code == kCodes[i]) return i;
    }
    return -1;
}

void DataSetting::SettingSave::InitLanguage() {
    auto& localization = platform::Localization::Instance();
    const std::string device = localization.CurrentLanguageCode();
    // Switch away first, so that switching to the device language applies it anew.
    localization.SetCurrentLanguageCode(device == "en" ? "fr" : "en");
    int found = LanguageOfCode(device);
    if (found >= 0) {
        language = static_cast<Language>(found);
        localization.SetCurrentLanguageCode(device);
    } else {
        language = Language::Engilsh;
    }
}

DataSetting::DataSetting() {
    if (auto stored = GameSaveData::Instance().Load<SettingSave>(kSaveKey)) {
        mSave = *stored;
    } else {
        mSave = SettingSave();
        mSave.InitLanguage();
        Save();
    }
    // Runs for stored and new settings alike, since a loaded record has not reached the service
    // yet.
    SetLanguage(mSave.language);
}

int DataSetting::GetLanguageIndex() const {
    int value = static_cast<int>(mSave.language);
    // Values outside the table read the English column, so texts still appear although
    // LanguageCode gives none for them.
    return value >= 1 && value < kLanguageCount ? value : 0;
}

void DataSetting::SetGameSound(bool soun) {
    mSave.mSound = soun;
    Save();
}

void DataSetting::SetGameMusic(bool mus) {
    mSave.mMusic = mus;
    Save();
}

void DataSetting::SetGameCardNum(bool card) {
    mSave.mCardOne = card;
    Save();
}

void DataSetting::SetGameHandType(bool handtype) {
    mSave.mHandtype = handtype;
    Save();
}

void DataSetting::SetLanguage(Language language) {
    mSave.language = language;
    // A stored value outside our languages stays stored and leaves the service as it is.
    std::string code = LanguageCode(language);
    if (!code.empty()) platform::Localization::Instance().SetCurrentLanguageCode(code);
    Save();
}

std::string DataSetting::GetTextByKey(const std::string& key) const {
    if (auto text = platform::Localization::Instance().GetText(key, GetLanguageIndex())) return *text;
    engine::Log::Errorf("DataSetting no localized text for key \"", key, "\"");
    return {};
}

void DataSetting::Save() {
    GameSaveData::Instance().Save(kSaveKey, mSave);
}

}  // namespace records
