// Build step: reads the level source files through the game's own reader and fills the level
// database through the game's own inserts.
//   levelbuild <assets dir> <database file>
// The configuration rows are "table,first line,row count,first level_id" (table 0 normal, 1 daily);
// a row's card-order text is that line of the type file. See assets/Level/README.md.
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DataCsvReader.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "levels/CardOrder.h"
#include "levels/ManagerLevel.h"
#include "platform/Device.h"
#include "platform/MemoryPreferenceStore.h"

namespace {

// The fewest rows Build accepts in each table; one row less in either fails the build.
constexpr int NORMAL_MINIMUM = 2667;
constexpr int DAILY_MINIMUM = 373;

int Fail(const std::string& message) {
    std::fprintf(stderr, "levelbuild: %s\n", message.c_str());
    return 1;
}

// Sorts a copy, so the caller's order stays as it is. With exactly 52 ids, a duplicate must push
// another id out: a second 7 in place of 8 leaves 7 at sorted[8] and the test fails.
bool IsWholeDeck(const std::vector<int>& ids) {
    if (ids.size() != 52) return false;
    std::vector<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 52; ++i) {
        if (sorted[i] != i) return false;
    }
    return true;
}

int Build(const std::string& assetsDir, const std::string& partPath) {
    using levels::DataCsvReader;
    auto& reader = DataCsvReader::Instance();
    engine::Assets::Instance().SetRoot(assetsDir);
    std::vector<std::vector<std::string>> config =
        reader.ReadResourceLevelConfigCsv(DataCsvReader::kConfigName);
    std::vector<std::string> types = reader.ReadResourceLevelCsv(DataCsvReader::kTypeName);
    std::vector<std::string> values = reader.ReadResourceLevelCsv(DataCsvReader::kValueName);
    // Both lists are read with the same index below, so equal lengths let one range check against
    // types cover values too.
    if (values.size() != types.size()) return Fail("the type and value files differ in length");

    sqlite3* db = nullptr;
    if (sqlite3_open(partPath.c_str(), &db) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it still has to be closed.
        sqlite3_close(db);
        return Fail("cannot create " + partPath);
    }
    auto& manager = levels::ManagerLevel::Instance();
    manager.Init(db);
    // One transaction spans all rows, since a commit for each insert would be far slower.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    int counts[2] = {0, 0};
    for (const std::vector<std::string>& fields : config) {
        std::vector<int> row = DataCsvReader::ListStrChangeToInt(fields);
        if (row.size() != 4 || row[0] < 0 || row[0] > 1 || row[1] < 0 || row[2] < 0 ||
            static_cast<size_t>(row[1]) + row[2] > types.size()) {
            return Fail("bad configuration row");
        }
        for (int i = 0; i < row[2]; ++i) {
            const std::string& text = types[row[1] + i];
            if (!IsWholeDeck(levels::SplitLineToListInt(text))) {
                // The index starts at 0, the line number in the message at 1.
                return Fail("line " + std::to_string(row[1] + i + 1) + " does not name all 52 cards once");
            }
            DataCsvReader::ListStrToInt(values[row[1] + i]);
            if (row[0] == 0) {
                // Ids run on from the row's first one: "0,10,3,100" stores entries 10, 11 and 12
                // as levels 100, 101 and 102.
                manager.InsertLevelNormalData(row[3] + i, text);
            } else {
                manager.InsertLevelDailyData(row[3] + i, text);
            }
        }
        counts[row[0]] += row[2];
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return Fail(sqlite3_errmsg(db));
    // Asks the manager for the rows instead of relying on counts, which only add up what the
    // configuration requested. The transaction is already committed here, so a failure depends on
    // main deleting the file.
    if (manager.GetAllLevelNormalData().size() < NORMAL_MINIMUM ||
        manager.GetAllLevelDailyData().size() < DAILY_MINIMUM) {
        return Fail("too few rows: " + std::to_string(counts[0]) + " normal, " + std::to_string(counts[1]) +
                    " daily");
    }
    std::printf("levelbuild: %d normal and %d daily rows\n", counts[0], counts[1]);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: levelbuild <assets dir> <database file>");
    const std::string outPath = argv[2];
    // The database is built beside its final place and renamed only on success, so a failed build
    // leaves an earlier database untouched.
    const std::string partPath = outPath + ".part";
    // Clears what an interrupted run may have left, so that rows are not added to an old file; a
    // missing file is no error.
    std::filesystem::remove(partPath);
    engine::Log::SetEnabled(false);  // one insert line per row is noise in a build
    // Declared outside the block because it is needed after the device and context are destroyed,
    // which must happen before the file is removed or renamed.
    int status;
    {
        platform::DeviceSettings settings;
        settings.dataDir = std::filesystem::path(outPath).parent_path().string();
        settings.memoryStore = true;
        platform::Device device(settings, std::make_unique<platform::MemoryPreferenceStore>());
        engine::RunContext context;
        try {
            status = Build(argv[1], partPath);
        } catch (const std::exception& error) {
            // Turns an exception into a status, so the partial file is still removed below.
            status = Fail(error.what());
        }
    }  // closes the database
    if (status != 0) {
        std::filesystem::remove(partPath);
        return status;
    }
    std::filesystem::rename(partPath, outPath);
    return 0;
}
