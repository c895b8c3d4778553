/*
 * Checks how records are turned into JSON text and back, using a sample record with one member of
 * each supported shape. Writing gives compact text in a fixed order; reading starts from the
 * record's own defaults and overwrites what the text contains. Text that does not fit the types
 * throws instead of being converted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Json.h"

namespace sample {

enum class Kind { Zero, One, Two };

// None of the defaults is zero or empty, so a member that kept its default can be told from one
// that was cleared.
struct Record {
    bool flag = true;
    int count = 5;
    Kind kind = Kind::Two;
    std::string name = "dflt";
    std::vector<std::vector<int>> grid{{1, 2}, {3}};
};
KLONDIKE_JSON_RECORD(Record, flag, count, kind, name, grid)

}  // namespace sample

namespace {

using platform::FromJsonText;
using platform::ToJsonText;

TEST(JsonRecord, WritesEveryMemberCompactInDeclarationOrder) {
    EXPECT_EQ(ToJsonText(sample::Record{}),
              R"({"flag":true,"count":5,"kind":2,"name":"dflt","grid":[[1,2],[3]]})");
    // Enums are written as their number, not their name.
    EXPECT_EQ(ToJsonText(sample::Kind::One), "1");
}

TEST(JsonRecord, ReadsOverConstructorValues) {
    struct Case {
        const char* text;
        bool flag;
        int count;
        sample::Kind kind;
        std::string name;
    };
    const Case cases[] = {
        {R"({"flag":false,"count":9,"kind":1,"name":"x","grid":[]})", false, 9, sample::Kind::One, "x"},
        {R"({"count":9})", true, 9, sample::Kind::Two, "dflt"},  // missing members keep defaults
        {R"({"other":1,"name":"y","x":[1]})", true, 5, sample::Kind::Two, "y"},  // unknown ignored
        {R"({})", true, 5, sample::Kind::Two, "dflt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto record = FromJsonText<sample::Record>(c.text);
        EXPECT_EQ(record.flag, c.flag);
        EXPECT_EQ(record.count, c.count);
        EXPECT_EQ(record.kind, c.kind);
        EXPECT_EQ(record.name, c.name);
    }
    EXPECT_EQ(FromJsonText<sample::Kind>("1"), sample::Kind::One);
    // A fraction is refused rather than cut down to 1.
    EXPECT_THROW(FromJsonText<sample::Kind>("1.5"), nlohmann::json::exception);
    // Written as a subtraction because 2147483648 does not fit in an int, so the lowest value has
    // no plain literal. Both ends of the int range must still be readable.
    EXPECT_EQ(FromJsonText<sample::Record>(R"({"count":-2147483648})").count, -2147483647 - 1);
    EXPECT_EQ(FromJsonText<sample::Record>(R"({"count":2147483647})").count, 2147483647);
}

TEST(JsonRecord, RoundTripKeepsListsInOrder) {
    sample::Record record;
    record.grid = {{5, 4, 3}, {}, {9}};
    // A three-byte UTF-8 character, then a quote and a backslash, which both need escaping in
    // JSON. The empty inner list above must also survive in its place.
    record.name = "\xE4\xB8\x80\"\\";
    auto back = FromJsonText<sample::Record>(ToJsonText(record));
    EXPECT_EQ(back.grid, record.grid);
    EXPECT_EQ(back.name, record.name);
}

TEST(JsonRecord, UnreadableTextThrows) {
    // Covers broken syntax, a root that is not an object, wrong member types, fractions and
    // numbers outside the int range. 2147483648 is just one too many, and without the range check
    // it could wrap to a negative count. Booleans and numbers do not stand in for each other
    // either way.
    for (const char* text : {"", "{", "[1,2]", "5", R"({"count":"many"})", R"({"grid":[1]})",
                             "{\"flag\":tru}", R"({"count":1e30})", R"({"count":2.5})", R"({"count":true})",
                             R"({"count":2147483648})", R"({"count":-2147483649})", R"({"kind":99999999999})",
                             R"({"grid":[[1,1e300]]})", R"({"flag":1})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(FromJsonText<sample::Record>(text), nlohmann::json::exception);
    }
}

}  // namespace
