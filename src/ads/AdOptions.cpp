/*
 * Keeps the options in text order beside an index from name to position, so a lookup uses the
 * index and iteration uses the list.
 */
#include "ads/AdOptions.h"

#include "engine/core/TextSplit.h"

namespace ads {

AdOptions AdOptions::Parse(const std::string& paramStr) {
    AdOptions options;
    if (paramStr.empty()) return options;
    for (const std::string& item : engine::Split(paramStr, ';')) {
        auto eq = item.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        options.Set(item.substr(0, eq), item.substr(eq + 1));
    }
    return options;
}

const std::string* AdOptions::Find(const std::string& name) const {
    auto it = mIndex.find(name);
    return it == mIndex.end() ? nullptr : &mItems[it->second].second;
}

void AdOptions::Set(const std::string& name, const std::string& value) {
    // An existing entry is left as it is, so the position offered here, the list's size before the
    // append, counts only for a new name.
    auto [it, added] = mIndex.emplace(name, mItems.size());
    if (added) {
        mItems.emplace_back(name, value);
    } else {
        mItems[it->second].second = value;
    }
}

}  // namespace ads
