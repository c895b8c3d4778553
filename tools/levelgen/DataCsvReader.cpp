/*
 * Reads level text and breaks it down in stages: a file into lines, then comma-separated fields,
 * semicolon pieces and integers. File reading goes through Lines, and the two recording readers
 * save the file's name only once it has returned. That saved list of names is the state shared
 * between calls, and CheckInsertTable consults it before touching its files. The list converters
 * work on their arguments alone.
 */
#include "DataCsvReader.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/core/TextSplit.h"
#include "levels/CardOrder.h"
#include "records/GameSaveData.h"

namespace levels {
namespace {

using engine::Split;

// Trims outer whitespace and then demands that the whole remainder be one int: " 7 " gives 7,
// while "2.5" stops at the dot and throws, as do blank text and values outside int's range.
int ToInt(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n\v\f");
    size_t end = text.find_last_not_of(" \t\r\n\v\f");
    if (begin != std::string::npos) {
        const char* first = text.data() + begin;
        const char* last = text.data() + end + 1;
        // from_chars takes a minus sign but not a plus, so the plus is stepped over by hand.
        if (*first == '+') ++first;
        int value = 0;
        auto [stop, error] = std::from_chars(first, last, value);
        if (error == std::errc() && stop == last && first != last) return value;
    }
    throw LevelTextError("DataCsvReader \"" + text + "\" is not an integer");
}

}  // namespace

std::vector<std::string> DataCsvReader::LoadInsertedCsvName() {
    return records::GameSaveData::Instance().Load<std::vector<std::string>>(kSaveKey).value_or(
        std::vector<std::string>{});
}

void DataCsvReader::AddInsertedCsvName(const std::string& name) {
    std::vector<std::string> names = LoadInsertedCsvName();
    // Names keep the order in which they were first added; the save below runs even when the name
    // was already there.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    records::GameSaveData::Instance().Save(kSaveKey, names);
}

std::vector<std::string> DataCsvReader::Lines(const std::string& fileName) {
    const std::string path = engine::Assets::Instance().Path("Level/" + fileName);
    // Binary mode stops the platform from translating line ends, leaving that to the loop below.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LevelFileError("DataCsvReader missing level file Level/" + fileName);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    if (text.find('\0') != std::string::npos) {
        throw LevelFileError("DataCsvReader Level/" + fileName + " is not a text file");
    }
    // "\r\n" becomes "\n" first; a lone "\r" stays part of its line.
    std::string unified;
    unified.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The bounds check lets a "\r" that is the file's last byte through as text.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        unified += text[i];
    }
    std::vector<std::string> lines;
    for (std::string& line : Split(unified, '\n')) {
        // Blank lines go, so an index into the result is not a line number in the file.
        if (!line.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::vector<std::string>> DataCsvReader::ReadResourceLevelConfigCsv(const std::string& fileName) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : Lines(fileName)) rows.push_back(Split(line, ','));
    AddInsertedCsvName(fileName);
    return rows;
}

std::vector<std::string> DataCsvReader::ReadResourceLevelCsv(const std::string& fileName) {
    std::vector<std::string> lines = Lines(fileName);
    AddInsertedCsvName(fileName);
    return lines;
}

std::vector<std::string> DataCsvReader::ReadResourceLevelToString(const std::string& fileName) {
    return Lines(fileName);
}

std::vector<int> DataCsvReader::ListStrChangeToInt(const std::vector<std::string>& list) {
    std::vector<int> values;
    values.reserve(list.size());
    for (const std::string& item : list) values.push_back(ToInt(item));
    return values;
}

std::vector<int> DataCsvReader::ListStrToInt(const std::string& data) {
    return ListStrChangeToInt(Split(data, ','));
}

std::vector<std::vector<int>> DataCsvReader::SplitStrAndChangeToListInt(const std::string& data) {
    std::vector<std::vector<int>> lists;
    for (const std::vector<std::string>& pieces : SplitStrAndChangeToListString(data)) {
        lists.push_back(ListStrChangeToInt(pieces));
    }
    return lists;
}

std::vector<std::vector<std::string>> DataCsvReader::SplitStrAndChangeToListString(const std::string& data) {
    std::vector<std::vector<std::string>> lists;
    for (const std::string& part : Split(data, ',')) {
        // Empty groups are dropped, so "1;2,,3" gives {1,2} and {3}, whereas ListStrToInt throws
        // on a double comma.
        if (!part.empty()) lists.push_back(Split(part, ';'));
    }
    return lists;
}

void DataCsvReader::CheckInsertTable() {
    const std::vector<std::string> configs = {kConfigName};
    const std::vector<std::string> types = {kTypeName};
    const std::vector<std::string> values = {kValueName};
    const std::vector<std::string> inserted = LoadInsertedCsvName();
    auto has = [&](const std::string& name) {
        return std::find(inserted.begin(), inserted.end(), name) != inserted.end();
    };
    // Entries at the same index form one set, so the three lists must stay equally long.
    for (size_t i = 0; i < configs.size(); ++i) {
        // One recorded name out of the three is enough to skip the set.
        if (has(configs[i]) || has(types[i]) || has(values[i])) continue;
        std::vector<std::vector<std::string>> config = ReadResourceLevelConfigCsv(configs[i]);
        ReadResourceLevelCsv(types[i]);
        ReadResourceLevelCsv(values[i]);
        // The integers are discarded; the conversion runs for its throw on a bad configuration
        // field.
        for (const std::vector<std::string>& row : config) ListStrChangeToInt(row);
    }
}

}  // namespace levels
