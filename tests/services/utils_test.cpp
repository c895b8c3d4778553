/*
 * Checks the static helpers of Utils in two groups. Parsing, formatting, hashing and splitting are
 * plain functions of their arguments, so they run as bare tests, mostly over tables of input and
 * expected result. Random numbers, the clock, the installed-package list and file access depend on
 * state outside the call, so those tests use a fixture that supplies a device, a clock and a
 * folder. There the order of calls matters: a seed or a clock setting must come before the reads
 * that depend on it.
 */
#include "services/Utils.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "records/records_fixture.h"

namespace {

using Tarnwick::Utils;

// Opens in binary so that zero bytes and line ends come back unchanged. A file that cannot be
// opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Utils, ParserInt) {
    struct Case {
        const char* text;
        int defVal, expected;
    };
    // Whitespace around the number is dropped, but what remains must be one whole decimal integer
    // with at most one sign that fits an int; otherwise the default comes back. The lowest int is
    // written as -2147483647 - 1 because 2147483648 does not fit an int before it is negated.
    const Case cases[] = {
        {" 42 ", 0, 42},
        {"4.2", 7, 7},
        {"", -1, -1},
        {"-17", 0, -17},
        {"+8", 0, 8},
        {"\t\n12\r", 0, 12},
        {"2147483647", 0, 2147483647},
        {"2147483648", 5, 5},
        {"-2147483648", 0, -2147483647 - 1},
        {"-2147483649", 5, 5},
        {"12a", 3, 3},
        {"a12", 3, 3},
        {"1 2", 3, 3},
        {"+-1", 3, 3},
        {"--1", 3, 3},
        {"+", 3, 3},
        {"   ", 3, 3},
        {"0x10", 3, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::ParserInt(c.text, c.defVal), c.expected) << '"' << c.text << '"';
}

TEST(Utils, FormatTime) {
    // Minutes are not carried into hours: 3600 gives 60:00, and 6000 / 60 = 100 widens the field
    // to three digits.
    const std::pair<int, const char*> cases[] = {{0, "00:00"},    {59, "00:59"},   {60, "01:00"},
                                                 {75, "01:15"},   {3600, "60:00"}, {5999, "99:59"},
                                                 {6000, "100:00"}};
    for (auto [time, text] : cases) EXPECT_EQ(Utils::FormatTime(time), text) << time;
}

TEST(Utils, GetUrlParameter) {
    struct Case {
        const char* url;
        const char* key;
        const char* value;
    };
    // A repeated key gives its last value, keys match by case, and percent escapes stay encoded.
    // The fragment is cut off first, so a query after # does not count, and an address without a
    // scheme yields nothing.
    const Case cases[] = {
        {"market://details?id=a.b&x=1", "id", "a.b"},
        {"market://details?id=a.b&x=1", "x", "1"},
        {"https://h/p?id=a&id=b", "id", "b"},
        {"market://details?id=a.b&x=1", "ID", ""},
        {"https://h/p?id=a=b&id", "id", ""},
        {"https://h/p?id=a%20b#frag", "id", "a%20b"},
        {"https://h/p#x?id=1", "id", ""},
        {"https://h/p?=v", "", "v"},
        {"details?id=a.b", "id", ""},
        {"/path?id=1", "id", ""},
        {"", "id", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::GetUrlParameter(c.url, c.key), c.value) << c.url << " " << c.key;
}

TEST(Utils, Md5SumAndSplit) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"\xE4\xB8\x80\xE6\x9C\x88", "43bc301e73522b009a4b39851960d8a7"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (auto& [text, hex] : cases) EXPECT_EQ(Utils::Md5Sum(text), hex);

    EXPECT_EQ(Utils::TextureAddress("/data/p.png"), "file:////data/p.png");
    EXPECT_EQ(Utils::TextureAddress("file:///data/p.png"), "file:///data/p.png");

    // Empty text gives no parts at all, whereas empty parts between or after commas are kept.
    EXPECT_TRUE(Utils::SplitStr("").empty());
    EXPECT_EQ(Utils::SplitStr("a,,b,"), (std::vector<std::string>{"a", "", "b", ""}));
}

class UtilsRunTest : public records_test::RecordsTest {};

TEST_F(UtilsRunTest, RandomNumbersAndShuffleAreUniformPermutations) {
    Utils::SetRandomSeed(7);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> list = {1, 2, 3};
        Utils::Shuffle(list);
        ++seen[list];
    }
    // Three cards have 3! = 6 orders, so 6000 shuffles should give each about 1000. The standard
    // deviation is near 29, which leaves 150 as a wide margin.
    ASSERT_EQ(seen.size(), 6u);
    for (auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 150);

    std::vector<int> none, one = {9};
    Utils::Shuffle(none);
    Utils::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{9});
    for (int i = 0; i < 200; ++i) {
        int value = Utils::GetRandomInt(3);
        EXPECT_TRUE(value >= 0 && value < 3);
    }
    EXPECT_EQ(Utils::GetRandomInt(1), 0);

    // The same seed replays the same order.
    std::vector<int> a(20), b(20);
    for (int i = 0; i < 20; ++i) a[i] = b[i] = i;
    Utils::SetRandomSeed(99);
    Utils::Shuffle(a);
    Utils::SetRandomSeed(99);
    Utils::Shuffle(b);
    EXPECT_EQ(a, b);
}

TEST_F(UtilsRunTest, UnixTimeComesFromTheDeviceClock) {
    GetClock().Set(2026, 3, 15, 12);
    // Noon on 15 March 2026 taken as UTC, in whole seconds.
    EXPECT_EQ(Utils::GetUnixTime(), 1773576000);
    EXPECT_EQ(Utils::GetTimeStamp(), 1773576000);
    EXPECT_EQ(Utils::startTime, 0);
}

TEST_F(UtilsRunTest, InstalledPackagesAreReadOnlyWhenAsked) {
    mDevice.Android().SetInstalledPackages({"com.a", "com.b"});
    // False although the device has the package: the lookup uses the list stored by
    // GetAllInstalledApps, which has not run yet.
    EXPECT_FALSE(Utils::IsAppInstalled("com.a"));
    EXPECT_EQ(Utils::GetAllInstalledApps(), (std::vector<std::string>{"com.a", "com.b"}));
    EXPECT_TRUE(Utils::IsAppInstalled("com.a"));
    EXPECT_FALSE(Utils::IsAppInstalled("com.A"));
    mDevice.Android().SetInstalledPackages({});
    EXPECT_TRUE(Utils::IsAppInstalled("com.b"));  // the list of the last read
    Restart();
    EXPECT_FALSE(Utils::IsAppInstalled("com.b"));  // a new run starts empty
}

TEST_F(UtilsRunTest, Files) {
    const std::string folder = mDir.Path() + "/cache/deep";
    const std::string file = folder + "/a.bin";
    // The test never makes cache/deep itself, so CreateFile has to create the missing parent
    // folders. The explicit length keeps the zero byte, where a plain literal would end at it.
    ASSERT_TRUE(Utils::CreateFile(file, std::string("x\0y", 3)));
    EXPECT_EQ(ReadFile(file), std::string("x\0y", 3));
    ASSERT_TRUE(Utils::CreateFile(file, "new"));
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_TRUE(Utils::isFileExists(file));
    EXPECT_FALSE(Utils::isFileExists(folder));

    const std::string copy = mDir.Path() + "/copy.bin";
    EXPECT_TRUE(Utils::CopyFile(file, copy));
    // Changing the source first makes a refused copy visible: had the second copy gone through,
    // the target would read "newer".
    Utils::CreateFile(file, "newer");
    EXPECT_FALSE(Utils::CopyFile(file, copy));  // never overwrites
    EXPECT_EQ(ReadFile(copy), "new");

    Utils::DeleteFile(copy);
    Utils::DeleteFile(copy);  // a missing file is fine
    EXPECT_FALSE(Utils::isFileExists(copy));
    Utils::CreateFolder(mDir.Path() + "/made");
    EXPECT_TRUE(std::filesystem::is_directory(mDir.Path() + "/made"));
    EXPECT_EQ(Utils().GetDataPath(), mDir.Path());
}

}  // namespace
