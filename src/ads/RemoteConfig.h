#pragma once
// A source of remote values: text by top-level key, once the source holds any.
#include <string>

namespace ads {

class RemoteConfig {
  public:
    virtual ~RemoteConfig() = default;
    virtual void Init() {}
    virtual bool Ready() { return false; }
    virtual std::string GetValue(const std::string& key) {
        (void)key;
        return {};
    }
};

}  // namespace ads
