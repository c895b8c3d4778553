// The level source file reader over a scratch assets root.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DataCsvReader.h"
#include "engine/assets/Assets.h"
#include "levels/CardOrder.h"
#include "records/records_fixture.h"

namespace {

using levels::DataCsvReader;

// Points the shared Assets instance at a scratch directory, so the reader's "Level/" paths lead to
// files the test itself writes.
class DataCsvReaderTest : public records_test::RecordsTest {
  protected:
    DataCsvReaderTest() {
        // An ofstream does not create directories, so Level must exist before Write is called.
        std::filesystem::create_directories(mAssets.Path() + "/Level");
        engine::Assets::Instance().SetRoot(mAssets.Path());
    }
    void Write(const std::string& name, const std::string& text) {
        // Binary mode puts "\r\n" on disk exactly as the test spells it.
        std::ofstream(mAssets.Path() + "/Level/" + name, std::ios::binary) << text;
    }
    DataCsvReader& Reader() { return DataCsvReader::Instance(); }
    std::vector<std::string> Recorded() { return Reader().LoadInsertedCsvName(); }
    // Only the configuration rows have to be integers; CheckInsertTable reads the other two files
    // without converting them.
    void WriteSet() {
        Write(DataCsvReader::kConfigName, "0,0,2,0\n");
        Write(DataCsvReader::kTypeName, "3-1\n3-2\n");
        Write(DataCsvReader::kValueName, "1,1\n2,2\n");
    }

    records_test::TempDir mAssets;
};

// A blank line vanishes but a blank field stays, which is why the second row has three fields and
// then fails integer conversion.
TEST_F(DataCsvReaderTest, BothLineEndsGiveTheSameRowsAndNoEmptyLastRow) {
    Write("unix", "1,2\n\n3,,4\n");
    Write("dos", "1,2\r\n\r\n3,,4\r\n");
    auto rows = Reader().ReadResourceLevelConfigCsv("unix");
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"1", "2"}, {"3", "", "4"}}));
    EXPECT_EQ(Reader().ReadResourceLevelConfigCsv("dos"), rows);
    EXPECT_THROW(DataCsvReader::ListStrChangeToInt(rows[1]), levels::LevelTextError);
}

TEST_F(DataCsvReaderTest, LoneCarriageReturnStaysInItsLine) {
    Write("cr", "a\rb\nc\n");
    EXPECT_EQ(Reader().ReadResourceLevelToString("cr"), (std::vector<std::string>{"a\rb", "c"}));
}

// Reading "b" again neither moves nor repeats it, and the last check looks at the flushed text as
// well as the loaded list.
TEST_F(DataCsvReaderTest, RecordingReadsRecordOnceInFirstOrder) {
    Write("a", "x\n");
    Write("b", "y\n");
    Reader().ReadResourceLevelCsv("b");
    Reader().ReadResourceLevelToString("a");  // records nothing
    Reader().ReadResourceLevelConfigCsv("a");
    Reader().ReadResourceLevelCsv("b");
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(Store().FlushedString(DataCsvReader::kSaveKey), "[\"b\",\"a\"]");
}

TEST_F(DataCsvReaderTest, AddingAKnownNameStillWritesTheList) {
    Reader().AddInsertedCsvName("a");
    // The first add flushes too, so the second is measured against the count taken here.
    int flushes = Store().FlushCount();
    Reader().AddInsertedCsvName("a");
    EXPECT_EQ(Recorded(), std::vector<std::string>{"a"});
    EXPECT_EQ(Store().FlushCount(), flushes + 1);
}

TEST_F(DataCsvReaderTest, MissingOrBinaryFileIsAnErrorAndRecordsNothing) {
    // The length is passed explicitly because a C string would end at the zero byte.
    std::ofstream(mAssets.Path() + "/Level/bin", std::ios::binary).write("a\0b", 3);
    EXPECT_THROW(Reader().ReadResourceLevelCsv("missing"), levels::LevelFileError);
    EXPECT_THROW(Reader().ReadResourceLevelCsv("bin"), levels::LevelFileError);
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(DataCsvReaderTest, IntegerLists) {
    EXPECT_EQ(DataCsvReader::ListStrToInt(" 1,-2,+3 "), (std::vector<int>{1, -2, 3}));
    EXPECT_THROW(DataCsvReader::ListStrToInt("1,,2"), levels::LevelTextError);
    EXPECT_THROW(DataCsvReader::ListStrToInt("1,2.5"), levels::LevelTextError);
    // One above the largest 32-bit int, so from_chars reports it out of range.
    EXPECT_THROW(DataCsvReader::ListStrToInt("2147483648"), levels::LevelTextError);
    // The same double comma that throws in ListStrToInt is skipped between groups.
    EXPECT_EQ(DataCsvReader::SplitStrAndChangeToListInt("1;2,,3"),
              (std::vector<std::vector<int>>{{1, 2}, {3}}));
    EXPECT_EQ(DataCsvReader::SplitStrAndChangeToListString("a;b,,c"),
              (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}}));
}

TEST_F(DataCsvReaderTest, CheckInsertTableTakesTheSetInOnce) {
    WriteSet();
    Reader().CheckInsertTable();
    // The expected order is the order in which CheckInsertTable reads the files.
    const std::vector<std::string> all = {DataCsvReader::kConfigName, DataCsvReader::kTypeName,
                                          DataCsvReader::kValueName};
    EXPECT_EQ(Recorded(), all);
    // A second call reads nothing: with the files gone it would otherwise throw.
    std::filesystem::remove_all(mAssets.Path() + "/Level");
    EXPECT_NO_THROW(Reader().CheckInsertTable());
    EXPECT_EQ(Recorded(), all);
}

TEST_F(DataCsvReaderTest, CheckInsertTableReadsNothingWhenAnyNameIsRecorded) {
    for (const char* name :
         {DataCsvReader::kConfigName, DataCsvReader::kTypeName, DataCsvReader::kValueName}) {
        // Planting the list directly as JSON puts each name there alone, and any attempt to read a
        // file would throw LevelFileError.
        Store().SetString(DataCsvReader::kSaveKey, std::string("[\"") + name + "\"]");
        EXPECT_NO_THROW(Reader().CheckInsertTable()) << name;  // no files exist at all
        EXPECT_EQ(Recorded(), std::vector<std::string>{name});
    }
}

TEST_F(DataCsvReaderTest, CheckInsertTableFailsOnABadConfigurationField) {
    // The full set is written first so the throw comes from the "x" field and not from a missing
    // file.
    WriteSet();
    Write(DataCsvReader::kConfigName, "0,x,2,0\n");
    EXPECT_THROW(Reader().CheckInsertTable(), levels::LevelTextError);
}

}  // namespace
