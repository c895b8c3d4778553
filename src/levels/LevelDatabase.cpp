#include "levels/LevelDatabase.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "platform/Device.h"
#include "services/Utils.h"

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

}  // namespace

sqlite3* OpenLevelDatabase(const std::string& deliveredPath, const std::string& dataDir) {
    std::string delivered;
    if (!ReadAll(deliveredPath, delivered) || delivered.empty()) {
        Log::Errorf("LevelDatabase cannot read the delivered database ", deliveredPath);
        return nullptr;
    }
    const std::string copyPath = (fs::path(dataDir) / LEVEL_DATABASE_FILE).string();
    const std::string stampPath = copyPath + ".stamp";
    const std::string stamp = Tarnwick::Utils::Md5Sum(delivered);
    std::string copyStamp;
    std::error_code ignored;
    if (!fs::exists(copyPath, ignored) || !ReadAll(stampPath, copyStamp) || copyStamp != stamp) {
        // Written aside and renamed, so a copy cut short by a crash is never opened as the database;
        // the stamp follows the copy, so a missing stamp means the copy is made again.
        fs::create_directories(dataDir, ignored);
        const std::string partPath = copyPath + ".part";
        fs::remove(stampPath, ignored);
        std::error_code error;
        if (!WriteAll(partPath, delivered) || (fs::rename(partPath, copyPath, error), error) ||
            !WriteAll(stampPath, stamp)) {
            Log::Errorf("LevelDatabase cannot copy the level database to ", copyPath);
            return nullptr;
        }
        Log::Infof("LevelDatabase copied the delivered level database to ", copyPath);
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copyPath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        Log::Errorf("LevelDatabase cannot open ", copyPath, ": ", db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

sqlite3* OpenLevelDatabase() {
    return OpenLevelDatabase(engine::Assets::Instance().Path(LEVEL_DATABASE_FILE),
                             platform::Device::Current().DataDir());
}

}  // namespace levels
