/*
 * Hashes text with OpenSSL's EVP interface and spells the digest as hex.
 */
#include "platform/Digest.h"

#include <openssl/evp.h>

#include "engine/core/Log.h"

namespace platform {

std::string Md5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr) != 1) {
        engine::Log::Error("Utils Md5Sum: digest failed");
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        // High half first: byte 0xAF gives 'a', then 'f'. MD5's 16 bytes make 32 digits.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

}  // namespace platform
