// Card-order text of a level row -> the deal's card-id list.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "levels/CardOrder.h"
#include "records/records_fixture.h"
#include "services/Utils.h"

namespace {

using levels::DataCard;
using levels::SplitLineToListInt;
using levels::TranslateToMySuit;

class CardOrderTest : public records_test::RecordsTest {};

bool IsPermutation(const std::vector<int>& ids) {
    std::vector<int> all(52);
    std::iota(all.begin(), all.end(), 0);
    // The size is tested first because this form of is_permutation reads as many elements of all
    // as ids has, and a longer list would run past its end.
    return ids.size() == 52 && std::is_permutation(ids.begin(), ids.end(), all.begin());
}

TEST_F(CardOrderTest, FileSuitsTranslate) {
    // Suits 0 to 3 in the file are reversed, as 3 - file; anything outside that range becomes 0.
    const std::pair<int, int> cases[] = {{0, 3}, {1, 2}, {2, 1}, {3, 0}, {4, 0}, {7, 0}, {-1, 0}};
    for (auto [file, index] : cases) EXPECT_EQ(TranslateToMySuit(file), index) << file;
}

TEST_F(CardOrderTest, TokensGiveCardIds) {
    // The id is suit * 13 + rank - 1 after translation: "0-1" is suit 3, so 39 + 0 = 39. "7-5"
    // falls back to suit 0 and gives 4, a leading blank is skipped, and the third part of "1-2-9"
    // is ignored, giving 26 + 1 = 27.
    const std::pair<const char*, int> cases[] = {{"0-1", 39},  {"1-1", 26}, {"2-1", 13},  {"3-1", 0},
                                                 {"3-13", 12}, {"7-5", 4},  {" 2-3", 15}, {"1-2-9", 27}};
    for (auto [token, id] : cases) {
        DataCard card(token);
        EXPECT_EQ(card.suit * 13 + card.rank - 1, id) << token;
    }
}

TEST_F(CardOrderTest, BadTokensAreErrors) {
    for (const char* token : {"12", "a-1", "1-", "-1-2", "1-x", "1-2.5", "99999999999-1", "1-2147483647",
                              "0-0", "2-14", "3--5"}) {
        // The braces matter: DataCard(token) as a statement would declare a variable named token
        // and never parse the text.
        EXPECT_THROW(DataCard{token}, levels::LevelTextError) << token;
        std::string error;
        // A good token goes in front, so the error has to pick out the bad one.
        EXPECT_FALSE(levels::TrySplitLineToListInt(std::string("3-1 ") + token, &error)) << token;
        EXPECT_NE(error.find(token), std::string::npos) << error;
    }
}

// Sameness goes by card id, not by text: "3-9" and "7-9" both become suit 0, rank 9, which is id
// 8.
TEST_F(CardOrderTest, ACardNamedTwiceIsAnError) {
    // A damaged row once dealt 53 cards, one of them twice.
    for (const char* line : {"3-1 3-1", "3-1 | 0-5 3-1", "3-9 | 7-9", "2-1 | 2-1 2-2 | 2-3"}) {
        std::string error;
        EXPECT_FALSE(levels::TrySplitLineToListInt(line, &error)) << line;
        EXPECT_NE(error.find("names a card already dealt"), std::string::npos) << error;
    }
}

TEST_F(CardOrderTest, AFullRowIsTakenAsItStands) {
    std::string line;
    std::vector<int> expected;
    for (int i = 0; i < 52; ++i) {
        int id = (i * 19) % 52;  // 19 and 52 are coprime: every id once
        expected.push_back(id);
        // Reverses the suit translation to write the id as text: 19 is 19 / 13 = 1, so file suit
        // 2, and rank 19 % 13 + 1 = 7, giving "2-7".
        line += std::to_string(3 - id / 13) + "-" + std::to_string(id % 13 + 1) + (i % 7 == 6 ? " | " : " ");
    }
    EXPECT_EQ(SplitLineToListInt(line), expected);
}

TEST_F(CardOrderTest, BlanksAroundGroupsAndTokensChangeNothing) {
    EXPECT_EQ(SplitLineToListInt("3-1 3-2|2-1").front(), 0);
    std::vector<int> tight = SplitLineToListInt("3-1 3-2|2-1");
    std::vector<int> loose = SplitLineToListInt("  3-1    3-2  |   2-1  ");
    // Just the three named cards are compared, since the other 49 are filled in at random.
    EXPECT_EQ(std::vector<int>(tight.begin(), tight.begin() + 3), (std::vector<int>{0, 1, 13}));
    EXPECT_EQ(std::vector<int>(loose.begin(), loose.begin() + 3), (std::vector<int>{0, 1, 13}));
}

TEST_F(CardOrderTest, MissingCardsFollowInTheUtilitiesShuffle) {
    std::string line;
    for (int id = 51; id >= 28; --id)
        line += std::to_string(3 - id / 13) + "-" + std::to_string(id % 13 + 1) + " ";
    Tarnwick::Utils::SetRandomSeed(7);
    std::vector<int> ids = SplitLineToListInt(line);
    ASSERT_TRUE(IsPermutation(ids));
    for (int i = 0; i < 24; ++i) EXPECT_EQ(ids[i], 51 - i);
    // The tail is ids 0..27 shuffled exactly as Tarnwick::Utils.Shuffle does with the same draws.
    Tarnwick::Utils::SetRandomSeed(7);
    std::vector<int> rest(28);
    // A shuffle's result depends on the order it starts from, so the rest must begin ascending.
    std::iota(rest.begin(), rest.end(), 0);
    Tarnwick::Utils::Shuffle(rest);
    EXPECT_EQ(std::vector<int>(ids.begin() + 24, ids.end()), rest);
}

TEST_F(CardOrderTest, EmptyTextIsAWholeRandomDeal) {
    Tarnwick::Utils::SetRandomSeed(1);
    std::vector<int> first = SplitLineToListInt("");
    // The seed is not set again, so this deal uses the draws that follow the first one's.
    std::vector<int> second = SplitLineToListInt("");
    EXPECT_TRUE(IsPermutation(first));
    EXPECT_TRUE(IsPermutation(second));
    EXPECT_NE(first, second);
}

}  // namespace
