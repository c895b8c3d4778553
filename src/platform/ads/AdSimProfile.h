#pragma once
// How the two simulated ad networks behave: per network and unit (placement), the chance that a
// load fills, how long an answer takes, the failure message, and scripted outcomes that tests use
// to replay an exact sequence. Read from a JSON file (--ad-sim):
//
//   {"seed": 7,
//    "admob": {"banner_refresh": 30,
//              "default": {"fill_rate": 1, "latency": 0.5, "failure": "No fill", "video_seconds": 5},
//              "units": {"unit-b": {"script": ["fail", "fail:Network error", "fill"]}}},
//    "uads":  {"supported": true, "default": {...}, "units": {"video": {"show_script": ["fail"]}}}}
//
// A unit's own fields fall back to its network's "default". A script entry is used up by one load
// ("fill", "fail" or "fail:<message>") or one show ("play" or "fail"); once a script runs out the
// fill rate decides again, and shows play.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class AdNetworkKind { Admob, Uads };

struct AdSimUnit {
    double fillRate = 1;
    double latency = 1;  // seconds from a load request to its answer
    std::string failure = "No fill";
    std::vector<std::string> script;
    std::vector<std::string> showScript;
    double videoSeconds = 5;  // a rewarded video's length
    double retry = 5;         // the second network tries again this long after a failed preparation
};

struct AdSimNetwork {
    bool supported = true;
    double bannerRefresh = 0;  // seconds between banner refreshes; 0 never
    AdSimUnit defaults;
    std::map<std::string, AdSimUnit> units;

    const AdSimUnit& Unit(const std::string& id) const;
};

struct AdSimProfile {
    std::uint32_t seed = 1;
    AdSimNetwork admob;
    AdSimNetwork uads;

    const AdSimNetwork& Network(AdNetworkKind kind) const {
        return kind == AdNetworkKind::Admob ? admob : uads;
    }

    // Null with the reason in `error` when the text is not a profile.
    static std::optional<AdSimProfile> Parse(const std::string& text, std::string& error);
    static std::optional<AdSimProfile> Load(const std::string& path, std::string& error);
};

}  // namespace platform
