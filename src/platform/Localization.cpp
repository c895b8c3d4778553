/*
 * Turns a CSV table into a map from term to one text per language, and picks the column for the
 * current language code. The constructor loads the table and takes the code from the device
 * settings or the environment, reduced to the short form the table header uses. Lookups find the
 * code's position in the header and use it as the index into a term's texts, so each term must
 * hold as many texts as there are codes; loading sees to that.
 */
#include "platform/Localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "platform/Device.h"

namespace platform {

using engine::Log;

// One pass over the bytes, with `quoted` telling whether separators count as content. The line
// a,"b,""c""" gives two fields: a and b,"c".
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    bool any = false;  // the current row has content
    // A byte-order mark left in would become part of the first header cell.
    size_t i = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            // The doubled quote has to be tested before the single one, or it would end the field.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
            continue;
        }
        if (c == '"') {
            // Marks the row as having content, so a line holding only "" still gives a row with
            // one empty field.
            quoted = any = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
            any = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            // Blank lines give no row, so row numbers in the log can be lower than line numbers in
            // the file.
            if (any || !field.empty()) {
                row.push_back(std::move(field));
                rows.push_back(std::move(row));
            }
            row.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    // Takes the last row when the text does not end in a line break.
    if (any || !field.empty()) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    return rows;
}

Localization::Localization() {
    std::string root;
    if (Device::HasCurrent()) root = Device::Current().Settings().assetsDir;
    if (root.empty()) root = engine::Assets::Instance().Root();
    LoadTable(root + "/" + kTableFile);
    // Set without checking the table: a device language that has no column stays current, and
    // GetText then uses the first column.
    mCurrentCode = Device::HasCurrent() ? DeviceLanguageCode(Device::Current().Settings()) : std::string();
    engine::FontLibrary::SetCjkLanguage(mCurrentCode);
}

bool Localization::LoadTable(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Errorf("Localization cannot read table ", path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadTableText(text.str(), path);
}

bool Localization::LoadTableText(const std::string& csv, const std::string& origin) {
    auto rows = ParseCsv(csv);
    if (rows.empty() || rows[0].size() < 2) {
        Log::Errorf("Localization table ", origin, " has no header of language codes");
        return false;
    }
    // The first header cell is only a label: "Key,en,fr" gives the codes en and fr.
    mCodes.assign(rows[0].begin() + 1, rows[0].end());
    mTerms.clear();
    for (size_t r = 1; r < rows.size(); ++r) {
        auto& row = rows[r];
        if (row.empty() || row[0].empty()) continue;
        if (row.size() != mCodes.size() + 1) {
            Log::Errorf("Localization table ", origin, " row ", r + 1, " (", row[0], ") has ", row.size() - 1,
                        " texts for ", mCodes.size(), " languages");
        }
        // Pads a short row with empty texts and cuts a long one. With two codes, "Hi,Hello"
        // becomes "Hello" and "".
        row.resize(mCodes.size() + 1);
        // A term that appears twice keeps the texts of its last row.
        mTerms[row[0]].assign(row.begin() + 1, row.end());
    }
    return true;
}

bool Localization::HasLanguage(const std::string& code) const {
    return std::find(mCodes.begin(), mCodes.end(), code) != mCodes.end();
}

void Localization::SetCurrentLanguageCode(const std::string& code) {
    if (!HasLanguage(code)) {
        Log::Warningf("Localization has no language \"", code, "\"");
        return;
    }
    mCurrentCode = code;
    // Chinese, Japanese and Korean texts take their own region's glyph shapes.
    engine::FontLibrary::SetCjkLanguage(code);
}

// None means the term or column does not exist; a cell left blank in the table gives empty text
// instead.
std::optional<std::string> Localization::GetText(const std::string& term, int column) const {
    auto it = mTerms.find(term);
    if (it == mTerms.end() || column < 0 || column >= static_cast<int>(it->second.size()))
        return std::nullopt;
    return it->second[column];
}

std::optional<std::string> Localization::GetText(const std::string& term) const {
    auto code = std::find(mCodes.begin(), mCodes.end(), mCurrentCode);
    return GetText(term, code == mCodes.end() ? 0 : static_cast<int>(code - mCodes.begin()));
}

std::string Localization::NormalizeLanguageCode(const std::string& locale) {
    // language[_REGION][.charset][@modifier], or a code such as "zh-TW".
    std::string base = locale.substr(0, locale.find_first_of(".@"));
    // An empty result stands for no language preference.
    if (base.empty() || base == "C" || base == "POSIX") return {};
    auto sep = base.find_first_of("_-");
    std::string language = base.substr(0, sep);
    std::string region = sep == std::string::npos ? "" : base.substr(sep + 1);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 can be as plain char.
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    std::transform(region.begin(), region.end(), region.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    if (language == "zh") {
        // Both region and script can mark traditional Chinese: "zh_Hant_HK" has the region part
        // "HANT_HK", which begins with HANT, so it gives "zh-TW". Other regions give "zh-CN".
        bool traditional = region == "TW" || region == "HK" || region == "MO" || region.rfind("HANT", 0) == 0;
        return traditional ? "zh-TW" : "zh-CN";
    }
    return language;
}

std::string Localization::DeviceLanguageCode(const DeviceSettings& settings) {
    if (!settings.lang.empty()) return NormalizeLanguageCode(settings.lang);
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable with text decides, even if it normalizes to nothing: LC_ALL=C with
        // LANG=pt_BR gives "", not "pt".
        if (value && *value) return NormalizeLanguageCode(value);
    }
    return {};
}

}  // namespace platform
