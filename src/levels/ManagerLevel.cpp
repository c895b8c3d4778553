/*
 * Reads deals from the classic and daily tables of a SQLite database and turns the row at a
 * position into a list of card ids. Init must come first: it takes over the connection and creates
 * missing tables. Each getter loads its whole table again in level_id order, so a position counts
 * rows from 0 and is not a level_id. When a row gives no deal, CardList reads the same position
 * from the delivered file instead.
 */
#include "levels/ManagerLevel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "levels/CardOrder.h"
#include "platform/Random.h"
#include "records/DataStatistics.h"

namespace levels {

using engine::Log;

ManagerLevel::~ManagerLevel() {
    Log::Info("<color=green>DataLevelManager Was Destroyed. Close Database.</color>");
    if (dbManager) sqlite3_close(dbManager);
    dbManager = nullptr;
}

void ManagerLevel::Init(sqlite3* db, std::string deliveredPath) {
    // The manager owns the connection: a different one closes the old, while passing the same one
    // again must not close it. A null `db` is accepted, and later reads then log and give no rows.
    if (dbManager && dbManager != db) sqlite3_close(dbManager);
    dbManager = db;
    mDeliveredPath = std::move(deliveredPath);
    CheckTables();
}

void ManagerLevel::CheckTables() {
    if (!dbManager) {
        Log::Error("ManagerLevel CheckTables: no database");
        return;
    }
    // A table that already exists is left as it is. One that was missing starts empty, so the
    // later SELECT finds no rows instead of failing to prepare. A failure on the first table does
    // not keep the second from being tried.
    for (const char* table : {DataLevelNormal::kTable, DataLevelDaily::kTable}) {
        std::string sql = std::string("CREATE TABLE IF NOT EXISTS ") + table +
                          " (level_id INTEGER PRIMARY KEY NOT NULL, level_type VARCHAR)";
        char* message = nullptr;
        if (sqlite3_exec(dbManager, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            Log::Errorf("ManagerLevel CheckTables ", table, ": ", message ? message : "failed");
        }
        sqlite3_free(message);
    }
}

// `sql` must have two placeholders, the id first and the text second. Failures are only logged,
// and the closing log line then shows code 0.
void ManagerLevel::Insert(const char* sql, int id, const std::string& text) {
    sqlite3_stmt* statement = nullptr;
    int changes = 0;
    if (dbManager && sqlite3_prepare_v2(dbManager, sql, -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_int(statement, 1, id);
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
        sqlite3_bind_text(statement, 2, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_DONE) {
            changes = sqlite3_changes(dbManager);
        } else {
            Log::Errorf("ManagerLevel insert ", id, ": ", sqlite3_errmsg(dbManager));
        }
    } else {
        Log::Errorf("ManagerLevel insert ", id, ": ", dbManager ? sqlite3_errmsg(dbManager) : "no database");
    }
    sqlite3_finalize(statement);
    Log::Infof("InsertLevelData LevelId: ", id, ", code: ", changes);
}

// An existing id has its row replaced. A new id can shift positions: with ids 10, 20 and 30,
// position 1 is id 20, but after inserting 15 it is id 15.
void ManagerLevel::InsertLevelNormalData(int id, const std::string& normallevel) {
    Insert("INSERT OR REPLACE INTO DataLevelNormal (level_id, level_type) VALUES (?, ?)", id, normallevel);
}

void ManagerLevel::InsertLevelDailyData(int id, const std::string& dailylevel) {
    Insert("INSERT OR REPLACE INTO DataLevelDaily (level_id, level_type) VALUES (?, ?)", id, dailylevel);
}

template <class T>
std::vector<T> ManagerLevel::ReadAll(const char* sql) {
    std::vector<T> rows;
    sqlite3_stmt* statement = nullptr;
    if (!dbManager || sqlite3_prepare_v2(dbManager, sql, -1, &statement, nullptr) != SQLITE_OK) {
        Log::Errorf("ManagerLevel ", T::kTable, ": ", dbManager ? sqlite3_errmsg(dbManager) : "no database");
        sqlite3_finalize(statement);
        return rows;
    }
    // Columns by name, so "SELECT *" reads the same whatever order a table was made with.
    int idColumn = -1, typeColumn = -1;
    for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        std::string name = sqlite3_column_name(statement, c);
        if (name == "level_id") idColumn = c;
        if (name == "level_type") typeColumn = c;
    }
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        T row;
        // A column the table lacks leaves the row's default: id 0, or no text.
        if (idColumn >= 0) row.level_id = sqlite3_column_int(statement, idColumn);
        // Null stays apart from empty text: RowProblem rejects null, while empty text parses into
        // a fully random deal.
        if (typeColumn >= 0 && sqlite3_column_type(statement, typeColumn) != SQLITE_NULL) {
            row.level_type = reinterpret_cast<const char*>(sqlite3_column_text(statement, typeColumn));
        }
        rows.push_back(std::move(row));
    }
    // Any end other than SQLITE_DONE is a read error; the rows read before it are still returned,
    // so the table may look shorter than it is.
    if (step != SQLITE_DONE) Log::Errorf("ManagerLevel ", T::kTable, ": ", sqlite3_errmsg(dbManager));
    sqlite3_finalize(statement);
    return rows;
}

std::vector<DataLevelNormal> ManagerLevel::GetAllLevelNormalData() {
    return ReadAll<DataLevelNormal>("SELECT * FROM DataLevelNormal ORDER BY level_id ASC");
}

std::vector<DataLevelDaily> ManagerLevel::GetAllLevelDailyData() {
    return ReadAll<DataLevelDaily>("SELECT * FROM DataLevelDaily ORDER BY level_id ASC");
}

namespace {

// Why `position` of `rows` is no deal; empty when it is one, with its ids in `ids`.
template <class T>
std::string RowProblem(const std::vector<T>& rows, int position, std::vector<int>& ids) {
    if (position < 0 || position >= static_cast<int>(rows.size()))
        return "outside the table of " + std::to_string(rows.size()) + " rows";
    const std::optional<std::string>& text = rows[position].level_type;
    if (!text) return "level_type is null";
    std::string error;
    std::optional<std::vector<int>> parsed = TrySplitLineToListInt(*text, &error);
    if (!parsed) return error;
    // `ids` is written only on success. Cards the text does not name are shuffled at each parse,
    // so the same row can give a different order next time.
    ids = std::move(*parsed);
    return {};
}

}  // namespace

template <class T>
std::optional<T> ManagerLevel::RowAt(const std::vector<T>& rows, int position) {
    if (position < 0 || position >= static_cast<int>(rows.size())) {
        Log::Errorf("ManagerLevel ", T::kTable, " position ", position, ": outside the table of ",
                    rows.size(), " rows");
        return std::nullopt;
    }
    // Returns a copy, since `rows` may be a temporary that ends with the caller's statement.
    return rows[position];
}

int ManagerLevel::RandomNormalPosition(int count) {
    // The draw happens even when a new install's fixed first deal is taken.
    int r = platform::Random::Instance().Int(std::max(count, 1));
    // With no games played the fixed position is returned whatever `count` is, so callers still
    // have to check it against the table.
    return records::DataStatistics::Instance().PlayTimes() == 0 ? FIRST_GAME_POSITION : r;
}

// Gives the row without parsing its text, does not turn to the delivered file and leaves
// mLastNormalPosition alone, unlike GetRandomNormalCardList.
std::optional<DataLevelNormal> ManagerLevel::GetRandomNormalLevel() {
    std::vector<DataLevelNormal> rows = GetAllLevelNormalData();
    return RowAt(rows, RandomNormalPosition(static_cast<int>(rows.size())));
}

std::optional<DataLevelDaily> ManagerLevel::GetIndexDailyLevel(int dayid) {
    return RowAt(GetAllLevelDailyData(), dayid);
}

template <class T>
std::optional<std::vector<int>> ManagerLevel::CardList(const std::vector<T>& rows, int position) {
    std::vector<int> ids;
    const std::string problem = RowProblem(rows, position, ids);
    if (problem.empty()) return ids;
    // Without a delivered path there is no second source, so the row's problem is final.
    if (mDeliveredPath.empty()) {
        Log::Errorf("ManagerLevel ", T::kTable, " position ", position, ": ", problem);
        return std::nullopt;
    }
    std::string deliveredProblem;
    // The position carries over unchanged, so even an empty working table can still yield a deal
    // from the delivered file. The substitution is logged as an error with the first row's
    // problem.
    std::optional<std::vector<int>> delivered = DeliveredCardList(T::kTable, position, deliveredProblem);
    if (delivered) {
        Log::Errorf("ManagerLevel ", T::kTable, " position ", position, ": ", problem,
                    "; dealing the delivered file's row");
    } else {
        Log::Errorf("ManagerLevel ", T::kTable, " position ", position, ": ", problem,
                    "; the delivered file's row is no deal either: ", deliveredProblem);
    }
    return delivered;
}

// `problem` must be empty on entry, because a non-empty one is taken as a failed read below.
std::optional<std::vector<int>> ManagerLevel::DeliveredCardList(const char* table, int position,
                                                                std::string& problem) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(mDeliveredPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        problem = db ? sqlite3_errmsg(db) : "out of memory";
        // SQLite can hand back a connection even when opening fails, so it is closed here too;
        // closing null does nothing.
        sqlite3_close(db);
        return std::nullopt;
    }
    // Only the one row is read: the rest of the delivered table is not needed.
    const std::string sql =
        std::string("SELECT level_id, level_type FROM ") + table + " ORDER BY level_id ASC LIMIT 1 OFFSET ?";
    // Holds one row at most, so RowProblem can check it at index 0 whatever its position in the
    // table.
    std::vector<DataLevel> rows;
    sqlite3_stmt* statement = nullptr;
    // Starts as an error so that a failed prepare, which never steps, is reported below.
    int step = SQLITE_ERROR;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        // A negative position is bound as 0 for the query; the row that this reads is turned down
        // later by the `position < 0` test.
        sqlite3_bind_int(statement, 1, std::max(position, 0));
        step = sqlite3_step(statement);
        if (step == SQLITE_ROW) {
            DataLevel row;
            row.level_id = sqlite3_column_int(statement, 0);
            if (sqlite3_column_type(statement, 1) != SQLITE_NULL)
                row.level_type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
            rows.push_back(std::move(row));
        }
    }
    // SQLITE_DONE means the offset lies past the last row, which is no read error and gets its own
    // message below. The error text is copied before the statement and connection are closed.
    if (step != SQLITE_ROW && step != SQLITE_DONE) problem = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    if (!problem.empty()) return std::nullopt;
    std::vector<int> ids;
    problem = rows.empty() || position < 0 ? "no row at that position" : RowProblem(rows, 0, ids);
    if (!problem.empty()) return std::nullopt;
    return ids;
}

std::optional<std::vector<int>> ManagerLevel::GetRandomNormalCardList() {
    std::vector<DataLevelNormal> rows = GetAllLevelNormalData();
    int position = RandomNormalPosition(static_cast<int>(rows.size()));
    // Recorded before the row is parsed, so it is set even when no deal comes back.
    mLastNormalPosition = position;
    return CardList(rows, position);
}

std::optional<std::vector<int>> ManagerLevel::GetIndexNormalCardList(int position) {
    return CardList(GetAllLevelNormalData(), position);
}

// Counts by loading every row, including those with null text; a failed read can give 0 or a
// partial count.
int ManagerLevel::NormalCount() {
    return static_cast<int>(GetAllLevelNormalData().size());
}

// `dayid` is a position from 0 in level_id order; one outside the table is also tried in the
// delivered file before giving none.
std::optional<std::vector<int>> ManagerLevel::GetIndexDailyCardList(int dayid) {
    return CardList(GetAllLevelDailyData(), dayid);
}

}  // namespace levels
