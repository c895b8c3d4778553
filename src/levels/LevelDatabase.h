#pragma once
// Where the running game opens the level database. The delivered file in the assets is read-only
// to the game, and CheckTables may write, so the game works on a copy in its data folder: made on
// the first run, and made again whenever the delivered file's content differs from what the copy
// was made from (an update of the app). The decision rests on a digest of the content kept beside
// the copy, never on file times, which copying and unpacking do not keep.
#include <sqlite3.h>

#include <optional>
#include <string>

namespace levels {

// The database file's name, in the assets root and in the data folder.
inline constexpr const char* LEVEL_DATABASE_FILE = "dbLevelManager.db";

// Brings the copy in `dataDir` up to date with `deliveredPath` and opens it. Null (logged) when the
// delivered file cannot be read or the copy cannot be written or opened.
sqlite3* OpenLevelDatabase(const std::string& deliveredPath, const std::string& dataDir);

// The same for the running game: the database in the assets root, the copy in the device's data folder.
sqlite3* OpenLevelDatabase();

// Rows of the classic table in the delivered file, read without touching the copy (so start-up flags
// can be checked before the game runs); none (logged) when the file cannot be read.
std::optional<int> CountDeliveredNormalLevels(const std::string& deliveredPath);

}  // namespace levels
