#pragma once
// A level row. The table a row lives in is named after its record class.
#include <optional>
#include <string>

namespace levels {

class DataLevel {
  public:
    DataLevel() = default;
    DataLevel(int id, std::string level) : level_id(id), level_type(std::move(level)) {}

    int level_id = 0;
    // Card-order text; the column allows null, which the game cannot deal.
    std::optional<std::string> level_type;
};

class DataLevelNormal : public DataLevel {
  public:
    using DataLevel::DataLevel;
    static constexpr const char* kTable = "DataLevelNormal";
};

class DataLevelDaily : public DataLevel {
  public:
    using DataLevel::DataLevel;
    static constexpr const char* kTable = "DataLevelDaily";
};

}  // namespace levels
