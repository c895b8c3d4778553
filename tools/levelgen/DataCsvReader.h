#pragma once
// Reader of the level source files ("Level/<name>" under the assets root, no extension). Splits
// them into lines, fields and integer lists, and records in the preference store ("InsertedCsvName")
// which files it has taken in. Only level preparation uses it; the running game never does.
//
// Errors are not caught here: a missing or non-text file throws LevelFileError, a field that is not
// an integer throws LevelTextError; nothing is recorded for a file whose reading failed.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Singleton.h"

namespace levels {

class LevelFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class DataCsvReader : public engine::Singleton<DataCsvReader> {
  public:
    static constexpr const char* kSaveKey = "InsertedCsvName";
    static constexpr const char* kConfigName = "ReplaceReverseFuckYouLevelConfig";
    static constexpr const char* kTypeName = "ReplaceReverseFuckYouLevelType";
    static constexpr const char* kValueName = "ReplaceReverseFuckYouLevelValue";

    std::vector<std::string> LoadInsertedCsvName();
    void AddInsertedCsvName(const std::string& name);

    std::vector<std::vector<std::string>> ReadResourceLevelConfigCsv(const std::string& fileName);
    std::vector<std::string> ReadResourceLevelCsv(const std::string& fileName);
    std::vector<std::string> ReadResourceLevelToString(const std::string& fileName);

    static std::vector<int> ListStrChangeToInt(const std::vector<std::string>& list);
    static std::vector<int> ListStrToInt(const std::string& data);
    static std::vector<std::vector<int>> SplitStrAndChangeToListInt(const std::string& data);
    static std::vector<std::vector<std::string>> SplitStrAndChangeToListString(const std::string& data);

    // Takes in the known source-file set once; a second call after a first that succeeded reads nothing.
    void CheckInsertTable();

  private:
    static std::vector<std::string> Lines(const std::string& fileName);
};

}  // namespace levels
