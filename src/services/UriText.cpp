/*
 * Hands the text to libcurl, copies each result into a std::string and releases curl's buffer with
 * curl_free.
 */
#include "services/UriText.h"

#include <curl/curl.h>

namespace services {

std::string EscapeDataString(const std::string& text) {
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!escaped) return {};
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

std::string UnescapeDataString(const std::string& text) {
    int length = 0;
    char* plain = curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length);
    if (!plain) return text;
    // The explicit length keeps a zero byte decoded from "%00" and whatever follows it.
    std::string out(plain, static_cast<size_t>(length));
    curl_free(plain);
    return out;
}

}  // namespace services
