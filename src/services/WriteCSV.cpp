/*
 * Writes or extends a text file at the folder and name joined by "//", ending each line with a
 * bare newline on every platform because of binary mode. The folder has to exist already, since
 * opening a stream creates no folders.
 */
#include "services/WriteCSV.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace services {

using engine::Log;

bool WriteCSV::WriteNewFile(const std::string& path, const std::string& name,
                            const std::vector<std::string>& data) {
    const std::string file = path + "//" + name;
    std::error_code error;
    std::filesystem::remove(file, error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const auto& line : data) out << line << '\n';
    out.close();
    // Tested only after close, which flushes the buffer; a failed open or write leaves its error
    // bit set until here too.
    if (!out) {
        Log::Errorf("WriteCSV cannot write ", file);
        return false;
    }
    Log::Info("Write Success!!!");
    return true;
}

bool WriteCSV::WriteNewLine(const std::string& path, const std::string& name, const std::string& data,
                            const std::function<void()>& finished) {
    const std::string file = path + "//" + name;
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << data << '\n';
    out.close();
    if (!out) {
        Log::Errorf("WriteCSV cannot write ", file);
        return false;
    }
    Log::Info("Write Success!!!");
    if (finished) finished();
    return true;
}

}  // namespace services
