/*
 * Checks how the game picks its language and looks up its texts. A locale name from the settings
 * or the environment is reduced to a language code, the code selects a column of a CSV table, and
 * a term selects the row. The small tests cover the parser and the code rules alone; the fixture
 * runs the whole path on the shipped table.
 */
#include "platform/Localization.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Singleton.h"
#include "platform/Device.h"
#include "platform/MemoryPreferenceStore.h"

namespace {

using platform::Localization;

TEST(Csv, QuotedFieldsBomAndLineEnds) {
    // One text holds all the special cases: a byte order mark, both kinds of line end, a quoted
    // field with a comma, doubled quotes and a line break, a blank line, and a last row without a
    // line end. The blank line gives no row, but the comma after B gives an empty second field.
    auto rows = platform::ParseCsv("\xEF\xBB\xBFKey,en\r\nA,\"x, \"\"y\"\"\nz\"\r\n\nB,\n\"C\",last");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Key", "en"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"A", "x, \"y\"\nz"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"B", ""}));
    EXPECT_EQ(rows[3], (std::vector<std::string>{"C", "last"}));
}

TEST(LocalizationCode, FromLocaleNames) {
    // Most names shrink to their language part in lower case. Chinese keeps two variants: TW, HK
    // and Hant give zh-TW, anything else here gives zh-CN. The C and POSIX locales name no
    // language and give empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "en"},
        {"zh_TW.UTF-8", "zh-TW"},
        {"zh_HK", "zh-TW"},
        {"zh-Hant", "zh-TW"},
        {"zh_CN.UTF-8", "zh-CN"},
        {"zh", "zh-CN"},
        {"zh-TW", "zh-TW"},
        {"pt_BR.UTF-8", "pt"},
        {"de_DE@euro", "de"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"", ""},
        {"IT", "it"},
    };
    for (auto [locale, code] : cases) EXPECT_EQ(Localization::NormalizeLanguageCode(locale), code) << locale;
}

TEST(LocalizationCode, FlagWinsOverEnvironment) {
    const char* saved[3] = {std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
    std::string keep[3];
    // The texts are copied before the environment changes; afterwards the old pointers serve only
    // to tell whether a variable was set at all.
    for (int i = 0; i < 3; ++i) keep[i] = saved[i] ? saved[i] : "";
    // Set but empty counts as not set, so the search goes on to LANG.
    setenv("LC_ALL", "", 1);
    unsetenv("LC_MESSAGES");
    setenv("LANG", "ko_KR.UTF-8", 1);
    platform::DeviceSettings settings;
    EXPECT_EQ(Localization::DeviceLanguageCode(settings), "ko");
    // LC_ALL now has a value and outranks LANG, which still says Korean.
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(Localization::DeviceLanguageCode(settings), "ja");
    settings.lang = "fr";
    EXPECT_EQ(Localization::DeviceLanguageCode(settings), "fr");
    const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (int i = 0; i < 3; ++i) {
        // A variable that did not exist is removed again, because an empty one is not the same to
        // other code.
        if (saved[i])
            setenv(names[i], keep[i].c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

class LocalizationTest : public ::testing::Test {
  protected:
    // mDevice is declared before mContext, so it is built first and destroyed last, and the
    // singletons of the run can use it to their end.
    LocalizationTest() : mDevice(Settings(), std::make_unique<platform::MemoryPreferenceStore>()) {}
    // Static, because it is called while the fixture's members are still being built.
    static platform::DeviceSettings Settings() {
        platform::DeviceSettings settings;
        settings.assetsDir = KLONDIKE_ASSETS_DIR;
        settings.lang = "pt_BR";
        settings.dataDir = "unused";
        return settings;
    }
    platform::Device mDevice;
    engine::RunContext mContext;
};

TEST_F(LocalizationTest, ShippedTableHasEveryTermInElevenLanguages) {
    auto& localization = Localization::Instance();
    EXPECT_EQ(localization.CurrentLanguageCode(), "pt");
    // The order matters as well as the content: the column numbers 0 to 10 used below follow this
    // list.
    EXPECT_EQ(localization.LanguageCodes(), (std::vector<std::string>{"en", "zh-CN", "zh-TW", "fr", "de",
                                                                      "ko", "pt", "ru", "es", "ja", "id"}));
    const char* terms[] = {"CLASSIC",
                           "DAILY",
                           "TIP_WIN_BUTTON_PLAY",
                           "TIP_WIN_BUTTON_DONE",
                           "JANUARY",
                           "FEBRUARY",
                           "MARCH",
                           "APRIL",
                           "MAY",
                           "JUNE",
                           "JULY",
                           "AUGUST",
                           "SEPTEMBER",
                           "OCTOBER",
                           "NOVEMBER",
                           "DECEMBER"};
    for (const char* term : terms) {
        for (int column = 0; column < 11; ++column) {
            auto text = localization.GetText(term, column);
            ASSERT_TRUE(text) << term << " " << column;
            EXPECT_FALSE(text->empty()) << term << " " << column;
        }
    }
    // Without a column the current language decides, here Portuguese from the "pt_BR" setting.
    EXPECT_EQ(localization.GetText("AUGUST"), "Agosto");
}

TEST_F(LocalizationTest, SwitchByCodeAndUnknownCodes) {
    auto& localization = Localization::Instance();
    // Replaces the shipped table with a small one in which "fr" is column 1 and the row SHORT has
    // no French cell.
    ASSERT_TRUE(localization.LoadTableText("Key,en,fr\nHELLO,Hello,Bonjour\nSHORT,Short\n"));
    localization.SetCurrentLanguageCode("fr");
    EXPECT_EQ(localization.GetText("HELLO"), "Bonjour");
    EXPECT_EQ(localization.GetText("SHORT"), "");  // a missing cell is empty text, and logged
    localization.SetCurrentLanguageCode("xx");
    // An unknown code is ignored and the last valid language stays.
    EXPECT_EQ(localization.CurrentLanguageCode(), "fr");
    // An unknown term gives no value at all, unlike the empty text of a missing cell. The same
    // goes for column 2, as this table has only 0 and 1.
    EXPECT_FALSE(localization.GetText("NONE"));
    EXPECT_FALSE(localization.GetText("HELLO", 2));
    EXPECT_FALSE(localization.LoadTableText(""));
    // The refused empty text has not cleared the table loaded before it.
    EXPECT_TRUE(localization.HasTerm("HELLO"));
}

}  // namespace
