/*
 * Turns the JSON text of an ad simulation into an AdSimProfile, checking it strictly on the way.
 * Load reads the file and hands its text to Parse, which reads each network, and each network
 * reads its defaults and then its units on top of them. The readers report a bad value by
 * throwing, with the path to the member in the message; Parse catches that and returns it as the
 * error text, so callers see no exception from a bad profile.
 */
#include "platform/ads/AdSimProfile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace platform {

namespace {

using nlohmann::json;

// Refusing unknown members makes a misspelt name such as "latancy" an error, where it would
// otherwise quietly leave the fallback in force.
void CheckKnown(const json& object, std::initializer_list<const char*> known, const std::string& where) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool found = false;
        for (const char* k : known) found = found || it.key() == k;
        if (!found) throw std::runtime_error(where + ": unknown member \"" + it.key() + "\"");
    }
}

// A missing member gives the fallback, but one that is present with a wrong type or a negative
// value is an error.
double ReadNumber(const json& object, const char* name, double fallback, const std::string& where) {
    auto it = object.find(name);
    if (it == object.end()) return fallback;
    if (!it->is_number() || it->get<double>() < 0)
        throw std::runtime_error(where + "." + name + " must be a number of at least 0");
    return it->get<double>();
}

std::vector<std::string> ReadScript(const json& object, const char* name, std::vector<std::string> fallback,
                                    std::initializer_list<const char*> words, const std::string& where) {
    auto it = object.find(name);
    // Only a missing list falls back. An empty one replaces the inherited script, so a unit can
    // opt out of its network's default script.
    if (it == object.end()) return fallback;
    if (!it->is_array()) throw std::runtime_error(where + "." + name + " must be a list");
    std::vector<std::string> out;
    for (const auto& entry : *it) {
        // An entry that is not a string becomes empty text, which matches no allowed word and is
        // refused below.
        std::string step = entry.is_string() ? entry.get<std::string>() : std::string();
        bool ok = false;
        for (const char* w : words) ok = ok || step == w;
        // Only load scripts may carry a message: "fail:Network error" is accepted in "script" but
        // refused in "show_script".
        if (step.rfind("fail:", 0) == 0 && std::string(name) == "script") ok = true;
        if (!ok) throw std::runtime_error(where + "." + name + " holds an unknown step " + entry.dump());
        out.push_back(step);
    }
    return out;
}

AdSimUnit ReadUnit(const json& object, const AdSimUnit& base, const std::string& where) {
    if (!object.is_object()) throw std::runtime_error(where + " must be an object");
    CheckKnown(object, {"fill_rate", "latency", "failure", "script", "show_script", "video_seconds", "retry"},
               where);
    // Starting from a copy of the base means members the object leaves out keep the base's values.
    AdSimUnit unit = base;
    unit.fillRate = ReadNumber(object, "fill_rate", base.fillRate, where);
    // ReadNumber has already ruled out negative values, so only the upper bound is left to check.
    if (unit.fillRate > 1) throw std::runtime_error(where + ".fill_rate must be between 0 and 1");
    unit.latency = ReadNumber(object, "latency", base.latency, where);
    unit.videoSeconds = ReadNumber(object, "video_seconds", base.videoSeconds, where);
    unit.retry = ReadNumber(object, "retry", base.retry, where);
    if (auto it = object.find("failure"); it != object.end()) {
        if (!it->is_string()) throw std::runtime_error(where + ".failure must be a text");
        unit.failure = it->get<std::string>();
    }
    unit.script = ReadScript(object, "script", base.script, {"fill", "fail"}, where);
    unit.showScript = ReadScript(object, "show_script", base.showScript, {"play", "fail"}, where);
    return unit;
}

AdSimNetwork ReadNetwork(const json& object, const std::string& where) {
    if (!object.is_object()) throw std::runtime_error(where + " must be an object");
    CheckKnown(object, {"supported", "banner_refresh", "default", "units"}, where);
    AdSimNetwork network;
    if (auto it = object.find("supported"); it != object.end()) {
        if (!it->is_boolean()) throw std::runtime_error(where + ".supported must be true or false");
        network.supported = it->get<bool>();
    }
    network.bannerRefresh = ReadNumber(object, "banner_refresh", 0, where);
    // The defaults must be read before the units, since each unit copies them as its base. With a
    // default latency of 0.5, a unit that sets only a script also answers after 0.5 seconds.
    if (auto it = object.find("default"); it != object.end())
        network.defaults = ReadUnit(*it, network.defaults, where + ".default");
    if (auto it = object.find("units"); it != object.end()) {
        if (!it->is_object()) throw std::runtime_error(where + ".units must be an object");
        for (auto u = it->begin(); u != it->end(); ++u)
            network.units[u.key()] = ReadUnit(u.value(), network.defaults, where + ".units." + u.key());
    }
    return network;
}

}  // namespace

const AdSimUnit& AdSimNetwork::Unit(const std::string& id) const {
    // An id the profile does not list behaves as the network's defaults. The reference points into
    // this network and must not outlive it.
    auto it = units.find(id);
    return it == units.end() ? defaults : it->second;
}

std::optional<AdSimProfile> AdSimProfile::Parse(const std::string& text, std::string& error) {
    try {
        json root = json::parse(text);
        if (!root.is_object()) throw std::runtime_error("the profile must be a JSON object");
        // A "comment" member is allowed so that a profile can carry notes; its value is not read.
        CheckKnown(root, {"seed", "admob", "uads", "comment"}, "profile");
        AdSimProfile profile;
        if (auto it = root.find("seed"); it != root.end()) {
            // This refuses negative numbers and also 7.0, which JSON parsing stores as a
            // floating-point value.
            if (!it->is_number_unsigned()) throw std::runtime_error("profile.seed must be a whole number");
            profile.seed = it->get<std::uint32_t>();
        }
        if (auto it = root.find("admob"); it != root.end()) profile.admob = ReadNetwork(*it, "admob");
        if (auto it = root.find("uads"); it != root.end()) profile.uads = ReadNetwork(*it, "uads");
        return profile;
    } catch (const std::exception& e) {
        // Syntax errors from the JSON library arrive here too, since they derive from
        // std::exception.
        error = e.what();
        return std::nullopt;
    }
}

std::optional<AdSimProfile> AdSimProfile::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto profile = Parse(text.str(), error);
    // The path goes in front of the member's own: a fill rate of 1.5 in the admob defaults gives
    // "<path>: admob.default.fill_rate must be between 0 and 1".
    if (!profile) error = path + ": " + error;
    return profile;
}

}  // namespace platform
