#pragma once
// Percent-encoding of URI data (RFC 3986: everything but the unreserved characters is escaped, so
// "=" becomes %3D and "&" %26) and its reverse, through libcurl.
#include <string>

namespace services {

std::string EscapeDataString(const std::string& text);
// "%41" becomes "A"; "+" stays "+". Malformed escapes are kept as they stand.
std::string UnescapeDataString(const std::string& text);

}  // namespace services
