#pragma once
// Splits text at every separator, keeping empty parts: "a,,b" gives {"a", "", "b"} and "" gives {""},
// so callers can tell a missing field from an empty one.
#include <string>
#include <vector>

namespace engine {

inline std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace engine
