#pragma once
// Text digests, below the levels (which stamp the delivered level database with one).
#include <string>

namespace platform {

// 32 lowercase hex digits of the MD5 of the text's bytes; empty (logged) if the digest fails.
std::string Md5Hex(const std::string& text);

}  // namespace platform
