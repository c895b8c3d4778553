#pragma once
// Minutes and seconds as the game shows them, below the records (a best time) and the screens.
#include <string>

namespace platform {

// "{0:D2}:{1:D2}" of time / 60 and time % 60: 75 -> "01:15", 6000 -> "100:00".
std::string MinutesSeconds(int time);

}  // namespace platform
