#pragma once
// The level database: both level tables over one SQLite connection, read whole and addressed by
// position in level_id order. A position outside a table or a row the game cannot deal is logged
// with one error naming the table and the position; the deal then comes from the same position of
// the delivered file (the game reads a copy of it, whose rows can be damaged while its pages still
// hold together), and only when that fails too does the caller get none.
#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Singleton.h"
#include "levels/DataLevel.h"

namespace levels {

class ManagerLevel : public engine::Singleton<ManagerLevel> {
  public:
    // A new install deals this position until its first game is counted.
    static constexpr int FIRST_GAME_POSITION = 2666;

    ManagerLevel() = default;
    ~ManagerLevel();
    ManagerLevel(const ManagerLevel&) = delete;
    ManagerLevel& operator=(const ManagerLevel&) = delete;

    // Takes over the open connection (closed on destruction), then CheckTables. `deliveredPath`,
    // when given, is the file the connection's rows were copied from: bad rows are read again there.
    void Init(sqlite3* db, std::string deliveredPath = {});
    void CheckTables();

    void InsertLevelNormalData(int id, const std::string& normallevel);
    void InsertLevelDailyData(int id, const std::string& dailylevel);
    std::vector<DataLevelNormal> GetAllLevelNormalData();
    std::vector<DataLevelDaily> GetAllLevelDailyData();

    std::optional<DataLevelNormal> GetRandomNormalLevel();
    std::optional<DataLevelDaily> GetIndexDailyLevel(int dayid);

    // The deal of a new game: the row's card-id list, or none (logged) for a bad row or position.
    std::optional<std::vector<int>> GetRandomNormalCardList();
    std::optional<std::vector<int>> GetIndexDailyCardList(int dayid);
    // The classic deal at `position` (0-based), as a deal number picks it; none (logged) when bad.
    std::optional<std::vector<int>> GetIndexNormalCardList(int position);
    // Rows in the classic table.
    int NormalCount();
    // The position GetRandomNormalCardList last dealt, or -1.
    int LastNormalPosition() const { return mLastNormalPosition; }

    sqlite3* dbManager = nullptr;

  private:
    int mLastNormalPosition = -1;
    std::string mDeliveredPath;
    void Insert(const char* sql, int id, const std::string& text);
    template <class T>
    std::vector<T> ReadAll(const char* sql);
    template <class T>
    std::optional<T> RowAt(const std::vector<T>& rows, int position);
    int RandomNormalPosition(int count);
    template <class T>
    std::optional<std::vector<int>> CardList(const std::vector<T>& rows, int position);
    // The card-id list of the delivered file's row at `position`; none with the reason in `problem`.
    std::optional<std::vector<int>> DeliveredCardList(const char* table, int position, std::string& problem);
};

}  // namespace levels
