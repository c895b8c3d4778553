#pragma once
// The other apps the win dialog promotes, in a fixed order: entry i goes with the slot's icon i
// ("PromoIcon" i) and the promotion dialog's picture i ("PromoView" i). Names of our own making.
#include <array>
#include <string>

namespace ads {

inline const std::array<std::string, 8>& PromotedApps() {
    static const std::array<std::string, 8> apps = {
        "com.tarnwick.spider.lantern",  "com.tarnwick.freecell.harbor", "com.tarnwick.pyramid.dunes",
        "com.tarnwick.tripeaks.summit", "com.tarnwick.mahjong.garden",  "com.tarnwick.sudoku.quill",
        "com.tarnwick.golf.meadow",     "com.tarnwick.yukon.aurora",
    };
    return apps;
}

}  // namespace ads
