#pragma once
// A store that lives in memory only: the test double, and the fallback when no file can be opened.
#include <map>

#include "platform/PreferenceStore.h"

namespace platform {

class MemoryPreferenceStore : public PreferenceStore {
  public:
    std::string GetString(const std::string& key) const override;
    bool HasKey(const std::string& key) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void Flush() override;

    // What a flush made durable: tests check that a write was flushed, not only made.
    std::string FlushedString(const std::string& key) const;
    int FlushCount() const { return mFlushCount; }

  private:
    std::map<std::string, std::string> mValues;
    std::map<std::string, std::string> mFlushed;
    int mFlushCount = 0;
};

}  // namespace platform
