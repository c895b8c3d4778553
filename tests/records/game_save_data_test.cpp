/*
 * Saves and loads small records through GameSaveData and compares the text that reaches the store.
 * Structs become compact JSON and a bare enum becomes a plain number. Text that cannot be read
 * gives no value, is logged once and is copied to a file in the data folder. A loaded result must
 * be tested before it is dereferenced, hence the ASSERT_TRUE lines.
 */
#include "records/GameSaveData.h"

#include <fstream>
#include <sstream>

#include "records_fixture.h"

namespace {

using records::GameSaveData;

struct Sample {
    // The defaults 1 and {7} differ from the values saved below, so a load that skipped a member
    // would be seen.
    int a = 1;
    std::vector<int> list{7};
};
KLONDIKE_JSON_RECORD(Sample, a, list)

enum class Kind { None, First, Second };

class GameSaveDataTest : public records_test::RecordsTest {};

TEST_F(GameSaveDataTest, SaveWritesCompactTextAndFlushes) {
    GameSaveData::Instance().Save("K", Sample{3, {4, 5}});
    EXPECT_EQ(Store().FlushedString("K"), R"({"a":3,"list":[4,5]})");
    auto back = GameSaveData::Instance().Load<Sample>("K");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->a, 3);
    EXPECT_EQ(back->list, (std::vector<int>{4, 5}));
    EXPECT_EQ(GameSaveData::Instance().GetData("K"), R"({"a":3,"list":[4,5]})");
}

TEST_F(GameSaveDataTest, EmptyOrMissingGivesNone) {
    Store().SetString("Empty", "");
    EXPECT_TRUE(GameSaveData::Instance().Exist("Empty"));
    EXPECT_FALSE(GameSaveData::Instance().Load<Sample>("Empty"));
    EXPECT_FALSE(GameSaveData::Instance().Exist("Missing"));
    EXPECT_FALSE(GameSaveData::Instance().Load<Sample>("Missing"));
    EXPECT_EQ(GameSaveData::Instance().LoadEnum<Kind>("Missing"), Kind::None);
}

TEST_F(GameSaveDataTest, BareEnumIsABareNumber) {
    GameSaveData::Instance().Save("UserType", Kind::Second);
    EXPECT_EQ(Store().GetString("UserType"), "2");
    EXPECT_EQ(GameSaveData::Instance().LoadEnum<Kind>("UserType"), Kind::Second);
}

TEST_F(GameSaveDataTest, UnreadableTextIsSetAsideAndLoggedOnce) {
    const std::string broken = "{\"a\":3,\"list\":[4,";
    // The key holds path parts on purpose: the copy must still land directly in the data folder,
    // as checked below.
    Store().SetString("Sample/../x", broken);
    EXPECT_FALSE(GameSaveData::Instance().Load<Sample>("Sample/../x"));
    ASSERT_EQ(mErrors.size(), 1u);
    EXPECT_NE(mErrors[0].find("GameSaveData"), std::string::npos);
    EXPECT_NE(mErrors[0].find("Sample/../x"), std::string::npos);

    const std::string& copy = GameSaveData::Instance().LastSetAsideFile();
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(std::filesystem::path(copy).parent_path(), std::filesystem::path(mDir.Path()));
    // Binary mode keeps the bytes as they are, so the copy can be compared exactly.
    std::ifstream in(copy, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), broken);
    // The stored text itself is untouched until its owner saves its defaults over it.
    EXPECT_EQ(Store().GetString("Sample/../x"), broken);
}

TEST_F(GameSaveDataTest, RestartReadsWhatTheLastRunSaved) {
    GameSaveData::Instance().Save("K", Sample{8, {}});
    Restart();
    auto back = GameSaveData::Instance().Load<Sample>("K");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->a, 8);
    // The saved empty list has to replace the default {7}.
    EXPECT_TRUE(back->list.empty());
}

}  // namespace
