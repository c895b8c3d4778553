/*
 * Writes and reads use one map, and a flush copies it whole into a second, which FlushedString
 * reads.
 */
#include "platform/MemoryPreferenceStore.h"

namespace platform {

std::string MemoryPreferenceStore::GetString(const std::string& key) const {
    auto it = mValues.find(key);
    return it == mValues.end() ? std::string() : it->second;
}

bool MemoryPreferenceStore::HasKey(const std::string& key) const {
    return mValues.count(key) != 0;
}

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
    mValues[key] = value;
}

// Counts each call, even when nothing changed since the last one.
void MemoryPreferenceStore::Flush() {
    mFlushed = mValues;
    ++mFlushCount;
}

std::string MemoryPreferenceStore::FlushedString(const std::string& key) const {
    auto it = mFlushed.find(key);
    return it == mFlushed.end() ? std::string() : it->second;
}

}  // namespace platform
