#pragma once
// Developer tool: writes text lines to a file in a folder ("path//name"). Nothing in the game calls it.
#include <functional>
#include <string>
#include <vector>

namespace services {

class WriteCSV {
  public:
    // Replaces the file with one line per text.
    static bool WriteNewFile(const std::string& path, const std::string& name,
                             const std::vector<std::string>& data);
    // Appends one line (creating the file), then runs `finished` when set.
    static bool WriteNewLine(const std::string& path, const std::string& name, const std::string& data,
                             const std::function<void()>& finished = nullptr);
};

}  // namespace services
