#include "records/GameSaveData.h"

#include <cctype>
#include <filesystem>
#include <fstream>

namespace records {

void GameSaveData::SetAside(const std::string& name, const std::string& text, const std::string& longReason,
                            const std::string& outcome) {
    // Parser messages quote what they read; the text itself goes to the file, not the log.
    const std::string reason = platform::Excerpt(longReason, 240);
    platform::Device& device = platform::Device::Current();
    // Keys are fixed names, but only letters, digits and '_' reach a file name.
    std::string safe;
    for (unsigned char c : name) safe += std::isalnum(c) || c == '_' ? static_cast<char>(c) : '_';
    std::string stem =
        device.DataDir() + "/unreadable-" + safe + "-" + std::to_string(device.GetClock().UnixTime());
    std::string path = stem + ".txt";
    std::error_code error;
    for (int n = 2; std::filesystem::exists(path, error); ++n) path = stem + "-" + std::to_string(n) + ".txt";

    std::filesystem::create_directories(device.DataDir(), error);
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (out) {
        mLastSetAside = path;
        engine::Log::Errorf("GameSaveData unreadable record \"", name, "\" (", reason, "), copied to ", path,
                            ", ", outcome);
    } else {
        mLastSetAside.clear();
        engine::Log::Errorf("GameSaveData unreadable record \"", name, "\" (", reason,
                            "), could not copy it to ", path, ", ", outcome);
    }
}

}  // namespace records
