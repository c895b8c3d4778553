/*
 * Checks how the settings record is created, loaded, changed and written back as JSON text under
 * kSaveKey. A test puts text in the store or picks a device language, opens a new run, and then
 * asks DataSetting::Instance() for the result. The device language matters only while no usable
 * record is stored; after that the record decides. Most checks read the stored text as well as the
 * getters, so a value that changed only in memory would be noticed.
 */
#include "records/DataSetting.h"

#include "platform/Localization.h"
#include "records/GameSaveData.h"
#include "records_fixture.h"

namespace {

using records::DataSetting;
using Language = DataSetting::Language;

// Compared as exact text, so adding, renaming or reordering a member of the saved record breaks
// these tests even when the values stay the same.
constexpr const char* kDefaultEnglish =
    R"({"mSound":true,"mMusic":false,"mCardOne":true,"mHandtype":false,"language":0,"orientation":0})";

class DataSettingTest : public records_test::RecordsTest {
  protected:
    // The language has to be set before Restart(), because the run that follows is the one that
    // reads it. The store is kept, so a record saved earlier still wins over the new language.
    void StartOnDevice(const std::string& lang) {
        mDevice.MutableSettings().lang = lang;
        Restart();
    }
    std::string Stored() { return Store().FlushedString(DataSetting::kSaveKey); }
};

TEST_F(DataSettingTest, FirstStartOnAnEnglishDeviceStoresTheDefaults) {
    DataSetting::Instance();
    EXPECT_EQ(Stored(), kDefaultEnglish);
    EXPECT_TRUE(DataSetting::Instance().GetGameSound());
    EXPECT_FALSE(DataSetting::Instance().GetGameMusic());
    EXPECT_TRUE(DataSetting::Instance().GetGameCardNum());
    EXPECT_FALSE(DataSetting::Instance().GetGameHandType());
}

TEST_F(DataSettingTest, FirstStartTakesTheDeviceLanguageWhenItIsOneOfOurs) {
    struct Case {
        const char* device;
        int language;
        const char* serviceCode;
        const char* january;
    };
    // Both separators are covered, and a suffix such as .UTF-8 is ignored: zh_CN.UTF-8 gives 1 and
    // zh-TW gives 2. Italian and the C locale have no entry of their own and fall back to 0,
    // English.
    const Case cases[] = {
        {"zh-TW", 2, "zh-TW", "一月"},       {"zh_CN.UTF-8", 1, "zh-CN", "一月"},
        {"fr_FR.UTF-8", 3, "fr", "Janvier"}, {"en", 0, "en", "January"},
        {"id", 10, "id", "Januari"},         {"ja_JP", 9, "ja", "1月"},
        {"it", 0, "en", "January"},          {"C", 0, "en", "January"},
        {"ru", 7, "ru", "Январь"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        // The cases share one store, so the record left by the previous case is replaced first; a
        // kept language would hide the one of the device.
        Store().SetString(DataSetting::kSaveKey, "");
        StartOnDevice(c.device);
        auto& setting = DataSetting::Instance();
        EXPECT_EQ(static_cast<int>(setting.GetLanguage()), c.language);
        EXPECT_EQ(platform::Localization::Instance().CurrentLanguageCode(), c.serviceCode);
        EXPECT_EQ(setting.GetTextByKey("JANUARY"), c.january);
        // Parses the stored text to show that the detected language was saved too, which later
        // starts depend on.
        EXPECT_EQ(platform::FromJsonText<DataSetting::SettingSave>(Stored()).language, setting.GetLanguage());
    }
}

TEST_F(DataSettingTest, LaterStartsKeepTheStoredLanguage) {
    StartOnDevice("de");
    ASSERT_EQ(DataSetting::Instance().GetLanguage(), Language::German);
    StartOnDevice("ko");
    EXPECT_EQ(DataSetting::Instance().GetLanguage(), Language::German);
    EXPECT_EQ(platform::Localization::Instance().CurrentLanguageCode(), "de");
    EXPECT_EQ(DataSetting::Instance().GetTextByKey("MARCH"), "März");
}

TEST_F(DataSettingTest, EachSetterChangesOneMemberAndSaves) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table must capture nothing.
        void (*apply)(DataSetting&);
        const char* stored;
    };
    const Case cases[] = {
        {"sound", [](DataSetting& s) { s.SetGameSound(false); },
         R"({"mSound":false,"mMusic":false,"mCardOne":true,"mHandtype":false,"language":0,"orientation":0})"},
        {"music", [](DataSetting& s) { s.SetGameMusic(true); },
         R"({"mSound":true,"mMusic":true,"mCardOne":true,"mHandtype":false,"language":0,"orientation":0})"},
        {"draw", [](DataSetting& s) { s.SetGameCardNum(false); },
         R"({"mSound":true,"mMusic":false,"mCardOne":false,"mHandtype":false,"language":0,"orientation":0})"},
        {"hand", [](DataSetting& s) { s.SetGameHandType(true); },
         R"({"mSound":true,"mMusic":false,"mCardOne":true,"mHandtype":true,"language":0,"orientation":0})"},
        {"language", [](DataSetting& s) { s.SetLanguage(Language::Indonesian); },
         R"({"mSound":true,"mMusic":false,"mCardOne":true,"mHandtype":false,"language":10,"orientation":0})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins from the same defaults; otherwise the change of one setter would show
        // up in the expected text of the next.
        Store().SetString(DataSetting::kSaveKey, kDefaultEnglish);
        Restart();
        c.apply(DataSetting::Instance());
        EXPECT_EQ(Stored(), c.stored);
        // The new run has to rebuild the record from the store, which checks the reading side as
        // well as the writing.
        Restart();
        EXPECT_EQ(platform::ToJsonText(DataSetting::Instance().Record()), c.stored);
    }
}

TEST_F(DataSettingTest, SetLanguageSwitchesTheTexts) {
    auto& setting = DataSetting::Instance();
    setting.SetLanguage(Language::Spanish);
    EXPECT_EQ(platform::Localization::Instance().CurrentLanguageCode(), "es");
    EXPECT_EQ(setting.GetTextByKey("CLASSIC"), "Clásico");
    setting.SetLanguage(Language::TraditionalChinese);
    EXPECT_EQ(setting.GetTextByKey("DAILY"), "每日挑戰");
}

TEST_F(DataSettingTest, OutOfRangeLanguageStaysStoredAndReadsEnglish) {
    // Indonesian, 10, is the highest language used in these tests, and 42 lies outside the list of
    // texts.
    Store().SetString(DataSetting::kSaveKey, R"({"mMusic":true,"language":42})");
    StartOnDevice("fr");
    auto& setting = DataSetting::Instance();
    EXPECT_EQ(static_cast<int>(setting.GetLanguage()), 42);
    // The getter hands back the raw 42 while the index falls to 0. Texts follow the index, so MAY
    // reads English although the service is on French.
    EXPECT_EQ(setting.GetLanguageIndex(), 0);
    EXPECT_EQ(setting.GetTextByKey("MAY"), "May");
    // The service stays on the device language, and the missing members took their defaults.
    EXPECT_EQ(platform::Localization::Instance().CurrentLanguageCode(), "fr");
    EXPECT_EQ(
        Stored(),
        R"({"mSound":true,"mMusic":true,"mCardOne":true,"mHandtype":false,"language":42,"orientation":0})");
}

TEST_F(DataSettingTest, UnknownTermIsALoggedErrorWithEmptyText) {
    EXPECT_EQ(DataSetting::Instance().GetTextByKey("NO_SUCH_TERM"), "");
    // Stops the test here if nothing was logged, since the next line indexes the list.
    ASSERT_EQ(mErrors.size(), 1u);
    EXPECT_NE(mErrors[0].find("NO_SUCH_TERM"), std::string::npos);
}

TEST_F(DataSettingTest, UnreadableRecordStartsFromDefaults) {
    // One member of the wrong type makes the whole record unreadable: the defaults are saved over
    // it, and a copy of the old text is set aside in a file.
    Store().SetString(DataSetting::kSaveKey, R"({"mSound":"yes"})");
    Restart();
    EXPECT_TRUE(DataSetting::Instance().GetGameSound());
    EXPECT_EQ(Stored(), kDefaultEnglish);
    EXPECT_FALSE(records::GameSaveData::Instance().LastSetAsideFile().empty());
}

}  // namespace
