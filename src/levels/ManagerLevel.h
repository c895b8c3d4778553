#pragma once
// The level database: both level tables over one SQLite connection, read whole and addressed by
// position in level_id order. A position outside a table or a row the game cannot deal fails that
// deal with one logged error naming the table and the position; the caller gets none.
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

    // Takes over the open connection (closed on destruction), then CheckTables.
    void Init(sqlite3* db);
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
    void Insert(const char* sql, int id, const std::string& text);
    template <class T>
    std::vector<T> ReadAll(const char* sql);
    template <class T>
    std::optional<T> RowAt(const std::vector<T>& rows, int position);
    int RandomNormalPosition(int count);
    template <class T>
    std::optional<std::vector<int>> CardList(const std::optional<T>& row, int position);
};

}  // namespace levels
