#pragma once
// The player's settings: sound, music, draw mode, hand, interface language and orientation. On the
// very first start the language comes from the device; afterwards the stored choice wins.
#include <string>

#include "engine/core/Singleton.h"
#include "platform/Json.h"

namespace records {

class DataSetting : public engine::Singleton<DataSetting> {
  public:
    // The value is also the language's column in the localization table.
    enum class Language {
        Engilsh = 0,
        SimplifiedChinese = 1,
        TraditionalChinese = 2,
        French = 3,
        German = 4,
        Korean = 5,
        Portuguese = 6,
        Russian = 7,
        Spanish = 8,
        Japanese = 9,
        Indonesian = 10,
    };
    static constexpr int kLanguageCount = 11;

    enum class Orientation { Auto = 0, Portrait = 1, Landscape = 2 };

    class SettingSave {
      public:
        bool mSound = true;
        bool mMusic = false;
        bool mCardOne = true;
        bool mHandtype = false;
        Language language = Language::Engilsh;
        Orientation orientation = Orientation::Auto;

        // First start: take the device language when it is one of ours, else English.
        void InitLanguage();
    };

    static constexpr const char* kSaveKey = "DataSettingSave";

    DataSetting();

    bool GetGameSound() const { return mSave.mSound; }
    bool GetGameMusic() const { return mSave.mMusic; }
    bool GetGameCardNum() const { return mSave.mCardOne; }
    bool GetGameHandType() const { return mSave.mHandtype; }
    Language GetLanguage() const { return mSave.language; }
    int GetLanguageIndex() const;

    void SetGameSound(bool soun);
    void SetGameMusic(bool mus);
    void SetGameCardNum(bool card);
    void SetGameHandType(bool handtype);
    void SetLanguage(Language language);

    // The term's text in the current language column; empty text (logged) for an unknown term.
    std::string GetTextByKey(const std::string& key) const;

    // "en", "zh-CN", ...; empty for a value outside the eleven languages.
    static std::string LanguageCode(Language language);
    // The language of a code (exact match); none is -1.
    static int LanguageOfCode(const std::string& code);

    const SettingSave& Record() const { return mSave; }

  private:
    void Save();

    SettingSave mSave;
};

KLONDIKE_JSON_RECORD(DataSetting::SettingSave, mSound, mMusic, mCardOne, mHandtype, language, orientation)

}  // namespace records
