#pragma once
// The strips of the canvas an ad banner covers while it shows, in canvas units. The platform draws
// the banner above the app, so the game screen's content and every pop-up keep out of them.
#include "engine/core/Singleton.h"

namespace app {

class BannerSpace : public engine::Singleton<BannerSpace> {
  public:
    float top = 0;
    float bottom = 0;
};

}  // namespace app
