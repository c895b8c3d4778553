// The whole translation table: every term the templates and the code name is there, in all eleven
// languages, in the column order of the settings record's languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/Localization.h"
#include "records/DataSetting.h"

namespace {

namespace fs = std::filesystem;
using records::DataSetting;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::vector<std::string>> Table() {
    return platform::ParseCsv(ReadFile(KLONDIKE_SOURCE_DIR "/assets/Localization/Localization.csv"));
}

// Terms named by templates ("term": "X") and by code (GetTextByKey("X"), SetTerm("X") and the
// keys of a ternary inside such a call).
std::set<std::string> UsedTerms() {
    std::set<std::string> terms;
    const std::regex templateTerm(R"re("term"\s*:\s*"([^"]+)")re");
    const std::regex codeCall(R"re((GetTextByKey|SetTerm)\(([^;]*))re");
    const std::regex key(R"re("([A-Z][A-Z0-9_]+)")re");
    auto scan = [&](const fs::path& dir, const std::string& ext, bool code) {
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            // The engine's worked example is documentation, not a screen of the game.
            if (entry.path().extension() != ext || entry.path().parent_path().filename() == "Examples")
                continue;
            std::string text = ReadFile(entry.path());
            if (!code) {
                for (std::sregex_iterator it(text.begin(), text.end(), templateTerm), end; it != end; ++it)
                    terms.insert((*it)[1]);
                continue;
            }
            for (std::sregex_iterator it(text.begin(), text.end(), codeCall), end; it != end; ++it) {
                std::string args = (*it)[2];
                for (std::sregex_iterator k(args.begin(), args.end(), key), kend; k != kend; ++k)
                    terms.insert((*k)[1]);
            }
        }
    };
    scan(KLONDIKE_SOURCE_DIR "/assets/Prefabs", ".json", false);
    scan(KLONDIKE_SOURCE_DIR "/src", ".cpp", true);
    return terms;
}

TEST(LocalizationTable, ColumnsFollowTheLanguagesAndEveryTermHasEveryLanguage) {
    auto rows = Table();
    ASSERT_GT(rows.size(), 1u);
    ASSERT_EQ(rows[0].size(), 1u + DataSetting::kLanguageCount);
    for (int i = 0; i < DataSetting::kLanguageCount; ++i)
        EXPECT_EQ(rows[0][1 + i], DataSetting::LanguageCode(static_cast<DataSetting::Language>(i)));
    std::set<std::string> seen;
    for (size_t r = 1; r < rows.size(); ++r) {
        const auto& row = rows[r];
        ASSERT_FALSE(row.empty());
        EXPECT_TRUE(seen.insert(row[0]).second) << "term twice: " << row[0];
        ASSERT_EQ(row.size(), rows[0].size()) << row[0];
        for (size_t c = 1; c < row.size(); ++c) {
            EXPECT_FALSE(row[c].empty()) << row[0] << " has no " << rows[0][c];
            EXPECT_EQ(row[c].find_first_not_of(" "), 0u)
                << row[0] << " " << rows[0][c] << " starts with a space";
        }
    }
}

TEST(LocalizationTable, EveryTermTheGameNamesIsInTheTable) {
    auto rows = Table();
    std::set<std::string> table;
    for (size_t r = 1; r < rows.size(); ++r) table.insert(rows[r][0]);
    std::set<std::string> used = UsedTerms();
    EXPECT_GT(used.size(), 15u);  // the scan itself works
    for (const std::string& term : used) EXPECT_TRUE(table.count(term)) << "missing term " << term;
}

}  // namespace
