#pragma once
// The remote values of the device's remote settings service. Values that arrive after AdConfig
// has read them are only logged: they take effect at the next start.
#include "ads/RemoteConfig.h"

namespace ads {

class UnityRemoteConfig : public RemoteConfig {
  public:
    void Init() override;
    // True while the service holds at least one value (also values kept from an earlier run).
    bool Ready() override;
    // The service's text when the last Ready() said so, else empty text.
    std::string GetValue(const std::string& key) override;

    bool inited = false;
    bool ready = false;
};

}  // namespace ads
