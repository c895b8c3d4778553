/*
 * Reads one option as a number; the default covers an absent key and is also handed to ParserInt.
 */
#include "ads/AdProviderConfig.h"

#include "services/Utils.h"

namespace ads {

int AdProviderConfig::GetOptAsInt(const AdOpts& opts, const std::string& key, int defaultVal) {
    auto it = opts.find(key);
    return it == opts.end() ? defaultVal : Tarnwick::Utils::ParserInt(it->second, defaultVal);
}

}  // namespace ads
