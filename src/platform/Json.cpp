/*
 * Guards JSON parsing with a depth scan and shortens stored text for logs.
 */
#include "platform/Json.h"

namespace platform {

Json ParseRecordText(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so \" does not end the string and brackets inside
                // strings stay uncounted.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Depth 32 passes, 33 throws. Unbalanced brackets are left to the parser.
            if (++depth > kMaxRecordDepth) {
                throw nlohmann::detail::parse_error::create(
                    101, i + 1, "nested deeper than " + std::to_string(kMaxRecordDepth) + " levels", nullptr);
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return Json::parse(text);
}

// With limit 80, 200 bytes become the first 80 plus "... (200 characters)".
std::string Excerpt(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text;
    return text.substr(0, limit) + "... (" + std::to_string(text.size()) + " characters)";
}

}  // namespace platform
