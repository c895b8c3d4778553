#pragma once
// The device's key-value store of strings. It outlives every run of the app: the desktop shell and
// the tests create it once and hand it to the Device, and run contexts come and go over it.
#include <string>

namespace platform {

class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    // The stored text, or empty text when the key is missing.
    virtual std::string GetString(const std::string& key) const = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    // Visible to reads at once; durable only after Flush.
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // Makes every write since the last flush durable, all together or not at all.
    virtual void Flush() = 0;
};

}  // namespace platform
