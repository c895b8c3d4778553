#include "levels/LevelDatabase.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "levels/CardOrder.h"
#include "levels/DataLevel.h"
#include "platform/Device.h"
#include "platform/Digest.h"

namespace levels {
namespace {

using engine::Log;
namespace fs = std::filesystem;

bool ReadAll(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return static_cast<bool>(in) || in.eof();
}

bool WriteAll(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

// Why the first row of `table` is no deal; empty when it is one.
std::string FirstRowProblem(sqlite3* db, const char* table) {
    const std::string sql = std::string("SELECT level_type FROM ") + table + " ORDER BY level_id ASC LIMIT 1";
    sqlite3_stmt* statement = nullptr;
    std::string problem;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        problem = std::string(table) + ": " + sqlite3_errmsg(db);
    } else if (int step = sqlite3_step(statement); step != SQLITE_ROW) {
        problem = std::string(table) +
                  (step == SQLITE_DONE ? " holds no rows" : ": " + std::string(sqlite3_errmsg(db)));
    } else if (sqlite3_column_type(statement, 0) == SQLITE_NULL) {
        problem = std::string(table) + " first row has no cards";
    } else {
        std::string error;
        const auto ids =
            TrySplitLineToListInt(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), &error);
        std::set<int> distinct;
        if (ids) distinct.insert(ids->begin(), ids->end());
        if (!ids) problem = std::string(table) + " first row: " + error;
        if (ids && (ids->size() != 52 || distinct.size() != 52))
            problem = std::string(table) + " first row is not 52 different cards";
    }
    sqlite3_finalize(statement);
    return problem;
}

// Why the file's pages do not hold together; empty when they do.
std::string QuickCheckProblem(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    std::string problem = "the check cannot run";
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        problem =
            text && std::string(text) == "ok" ? "" : std::string("damaged pages: ") + (text ? text : "");
    } else {
        problem = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return problem;
}

// Opens `path` and checks that both tables hold a first row that is a deal; null with the reason in
// `problem` otherwise.
sqlite3* OpenChecked(const std::string& path, int flags, std::string& problem) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        problem = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    // Pages are checked too: a damaged page past the first rows would cut the tables short.
    problem = QuickCheckProblem(db);
    if (problem.empty()) problem = FirstRowProblem(db, "DataLevelNormal");
    if (problem.empty()) problem = FirstRowProblem(db, "DataLevelDaily");
    if (problem.empty()) return db;
    sqlite3_close(db);
    return nullptr;
}

// Written aside and renamed, so a copy cut short by a crash is never opened as the database; the
// stamp follows the copy, so a missing stamp means the copy is made again.
bool MakeCopy(const std::string& delivered, const std::string& stamp, const std::string& copyPath,
              const std::string& dataDir) {
    std::error_code ignored;
    fs::create_directories(dataDir, ignored);
    const std::string partPath = copyPath + ".part";
    const std::string stampPath = copyPath + ".stamp";
    fs::remove(stampPath, ignored);
    std::error_code error;
    if (!WriteAll(partPath, delivered) || (fs::rename(partPath, copyPath, error), error) ||
        !WriteAll(stampPath, stamp)) {
        // A full disk or a read-only folder: leave nothing half-written behind.
        fs::remove(partPath, ignored);
        fs::remove(stampPath, ignored);
        return false;
    }
    return true;
}

}  // namespace

sqlite3* OpenLevelDatabase(const std::string& deliveredPath, const std::string& dataDir) {
    std::string delivered;
    if (!ReadAll(deliveredPath, delivered) || delivered.empty()) {
        Log::Errorf("LevelDatabase cannot read the delivered database ", deliveredPath);
        return nullptr;
    }
    const std::string copyPath = (fs::path(dataDir) / LEVEL_DATABASE_FILE).string();
    const std::string stamp = platform::Md5Hex(delivered);
    std::string copyStamp;
    std::error_code ignored;
    bool tried = false;  // a copy was attempted by this start: no second try
    bool usable = true;
    if (!fs::exists(copyPath, ignored) || !ReadAll(copyPath + ".stamp", copyStamp) || copyStamp != stamp) {
        tried = true;
        usable = MakeCopy(delivered, stamp, copyPath, dataDir);
        if (usable) Log::Infof("LevelDatabase copied the delivered level database to ", copyPath);
    }
    std::string problem = "cannot write the copy";
    sqlite3* db = usable ? OpenChecked(copyPath, SQLITE_OPEN_READWRITE, problem) : nullptr;
    if (!db && !tried) {
        // A copy damaged after it was made would give empty tables for good: make it again.
        Log::Errorf("LevelDatabase copy ", copyPath, " is damaged (", problem, "); made again");
        problem = "cannot write the copy";
        if (MakeCopy(delivered, stamp, copyPath, dataDir))
            db = OpenChecked(copyPath, SQLITE_OPEN_READWRITE, problem);
    }
    if (db) return db;
    // No usable copy (a full disk, a read-only data folder): play from the delivered file itself.
    Log::Errorf("LevelDatabase no usable copy in ", dataDir, " (", problem,
                "); reading the delivered database");
    db = OpenChecked(deliveredPath, SQLITE_OPEN_READONLY, problem);
    if (!db) Log::Errorf("LevelDatabase the delivered database ", deliveredPath, " is unusable: ", problem);
    return db;
}

sqlite3* OpenLevelDatabase() {
    return OpenLevelDatabase(engine::Assets::Instance().Path(LEVEL_DATABASE_FILE),
                             platform::Device::Current().DataDir());
}

std::optional<int> CountDeliveredNormalLevels(const std::string& deliveredPath) {
    sqlite3* db = nullptr;
    std::optional<int> count;
    if (sqlite3_open_v2(deliveredPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        const std::string sql = std::string("SELECT COUNT(*) FROM ") + DataLevelNormal::kTable;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    if (!count)
        Log::Errorf("LevelDatabase cannot count the classic deals of ", deliveredPath, ": ",
                    sqlite3_errmsg(db));
    sqlite3_close(db);
    return count;
}

}  // namespace levels
