// A level database with bytes changed or its end cut, either the copy in the data folder (the
// delivered file intact) or the delivered file itself. With the delivered file intact the game
// always opens a database whose first deals are 52 different cards; whatever is damaged, a row
// deals 52 different cards of 0..51 or nothing (logged), and nothing crashes.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Singleton.h"
#include "file_damage.h"
#include "fuzz_support.h"
#include "levels/LevelDatabase.h"
#include "levels/ManagerLevel.h"
#include "platform/Digest.h"

namespace {

constexpr int kNormalRows = 12;
constexpr int kDailyRows = 6;

// A small delivered file with rows of the real level file, small pages so damage lands on rows.
const std::string& SoundFile(const std::string& dir) {
    static const std::string file = [&] {
        std::ifstream levels(std::string(KLONDIKE_SOURCE_ASSETS_DIR) +
                             "/Level/ReplaceReverseFuckYouLevelType");
        std::string line;
        const std::string path = dir + "/seed.db";
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "PRAGMA page_size=512", nullptr, nullptr, nullptr);
        for (const char* table : {"DataLevelNormal", "DataLevelDaily"}) {
            const int rows = table[9] == 'N' ? kNormalRows : kDailyRows;
            std::string sql = std::string("CREATE TABLE ") + table +
                              " (level_id INTEGER PRIMARY KEY NOT NULL, level_type VARCHAR)";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
            for (int id = 1; id <= rows && std::getline(levels, line); ++id) {
                sql = std::string("INSERT INTO ") + table + " VALUES (" + std::to_string(id) + ", '" + line +
                      "')";
                if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                    fuzzsupport::Fail("the seed database cannot be written");
            }
        }
        sqlite3_close(db);
        std::string bytes = fuzzsupport::ReadBytes(path);
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        if (bytes.empty()) fuzzsupport::Fail("no seed database");
        return bytes;
    }();
    return file;
}

bool IsDeal(const std::optional<std::vector<int>>& ids) {
    if (!ids) return false;
    std::set<int> distinct(ids->begin(), ids->end());
    if (ids->size() != 52 || distinct.size() != 52 || *distinct.begin() < 0 || *distinct.rbegin() > 51)
        fuzzsupport::Fail("a row dealt something other than 52 different cards");
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& harness = fuzzsupport::Harness::Instance();
    const std::string sound = SoundFile(harness.dataDir);
    harness.ClearDataDir();
    const bool deliveredDamaged = size > 0 && (data[0] & 2);
    const std::string dataDir = harness.dataDir + "/data";
    std::filesystem::create_directories(dataDir);
    const std::string delivered = harness.dataDir + "/" + levels::LEVEL_DATABASE_FILE;
    const std::string damaged = fuzzsupport::Damage(sound, data, size);
    std::ofstream(delivered, std::ios::binary) << (deliveredDamaged ? damaged : sound);
    if (!deliveredDamaged) {
        // A copy made from this very delivered file, damaged afterwards.
        const std::string copy = dataDir + "/" + levels::LEVEL_DATABASE_FILE;
        std::ofstream(copy, std::ios::binary) << damaged;
        std::ofstream(copy + ".stamp", std::ios::binary) << platform::Md5Hex(sound);
    }

    engine::RunContext run;
    (void)levels::CountDeliveredNormalLevels(delivered);
    sqlite3* db = levels::OpenLevelDatabase(delivered, dataDir);
    if (!db) {
        if (!deliveredDamaged) fuzzsupport::Fail("no database while the delivered file is intact");
        return 0;
    }
    auto& manager = levels::ManagerLevel::Instance();
    manager.Init(db);
    const bool first = IsDeal(manager.GetIndexNormalCardList(0)) && IsDeal(manager.GetIndexDailyCardList(0));
    if (!first) fuzzsupport::Fail("an opened database has no first deals");
    for (int position = 1; position < kNormalRows + 2; ++position)
        IsDeal(manager.GetIndexNormalCardList(position));
    for (int position = 1; position < kDailyRows + 2; ++position)
        IsDeal(manager.GetIndexDailyCardList(position));
    IsDeal(manager.GetRandomNormalCardList());
    return 0;
}
