#pragma once
// The ad settings built into the app, not remote.
#include <string>

namespace ads {

enum class AdBannerPosition { Top = 0, Bottom = 1 };

class LocalConfig {
  public:
    LocalConfig() : mEmail(), mBannerPosition(AdBannerPosition::Top) {}
    const std::string& email() const { return mEmail; }
    AdBannerPosition bannerPosition() const { return mBannerPosition; }

  private:
    std::string mEmail;
    AdBannerPosition mBannerPosition;
};

}  // namespace ads
