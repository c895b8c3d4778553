#pragma once
// The localization service: a table of terms with one column per language, and the current
// language code. The table is Localization/Localization.csv under the assets root (UTF-8 CSV, a
// header "Key,<code>,<code>,..." and one row per term); the current code starts from the device.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Singleton.h"
#include "platform/DeviceSettings.h"

namespace platform {

class Localization : public engine::Singleton<Localization> {
  public:
    // Reads the table of the current Device's assets root and takes the device language code.
    Localization();

    bool LoadTable(const std::string& path);
    // Replaces the table with CSV text; false (logged, table unchanged) when it has no header.
    bool LoadTableText(const std::string& csv, const std::string& origin = "text");

    const std::string& CurrentLanguageCode() const { return mCurrentCode; }
    // Switches to a language of the table; an unknown code is logged and changes nothing.
    void SetCurrentLanguageCode(const std::string& code);
    bool HasLanguage(const std::string& code) const;
    const std::vector<std::string>& LanguageCodes() const { return mCodes; }

    // The term's text in a language column (0 = first language of the table); none when the term
    // or the column is missing.
    std::optional<std::string> GetText(const std::string& term, int column) const;
    // In the current language, else the first column.
    std::optional<std::string> GetText(const std::string& term) const;
    bool HasTerm(const std::string& term) const { return mTerms.count(term) != 0; }

    // --lang when given, else LC_ALL, LC_MESSAGES, LANG: "zh_TW.UTF-8" -> "zh-TW", "zh_CN" and plain
    // "zh" -> "zh-CN", "pt_BR" -> "pt"; "C", "POSIX" or nothing -> "".
    static std::string DeviceLanguageCode(const DeviceSettings& settings);
    static std::string NormalizeLanguageCode(const std::string& locale);

    static constexpr const char* kTableFile = "Localization/Localization.csv";

  private:
    std::vector<std::string> mCodes;
    std::map<std::string, std::vector<std::string>> mTerms;
    std::string mCurrentCode;
};

// Splits CSV text into rows of fields: quoted fields may hold commas, doubled quotes and line
// breaks; a UTF-8 byte-order mark and CR LF line ends are accepted.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text);

}  // namespace platform
