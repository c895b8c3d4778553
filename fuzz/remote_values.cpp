// Outside text the remote configuration and the classification server hand the game. The first
// byte picks the reader, the rest is its input: the option list, the integer reader, a URL's query
// value, the classification answer (plain and JSON) and the remote settings' JSON. None may crash,
// and each result must keep the shape its callers rely on.
#include <cstdint>
#include <string>

#include "ads/AdConfig.h"
#include "engine/core/Singleton.h"
#include "fuzz_support.h"
#include "platform/RemoteSettings.h"
#include "services/GameDog.h"
#include "services/Utils.h"

namespace {

using Tarnwick::Utils;

void OptionList(const std::string& text) {
    ads::AdOptions options = ads::AdConfig::ParserParams2Dict(text);
    for (const auto& [name, value] : options.Items()) {
        if (name.empty()) fuzzsupport::Fail("an option with an empty name");
        if (name.find_first_of(";=") != std::string::npos) fuzzsupport::Fail("';' or '=' in a name");
        if (value.find(';') != std::string::npos) fuzzsupport::Fail("';' in a value");
        const std::string* found = options.Find(name);
        if (!found || *found != value) fuzzsupport::Fail("lookup disagrees with the list");
    }
    for (const auto& [name, value] : ads::AdConfig::ParserParams(text)) {
        if ((name + value).find_first_of(";=") != std::string::npos)
            fuzzsupport::Fail("ParserParams kept a separator");
    }
    for (int hour : ads::AdConfig::ParseTimeSpan(text)) (void)hour;
}

void Integer(const std::string& text) {
    auto value = Utils::TryParserInt(text);
    if (Utils::ParserInt(text, 7) != value.value_or(7))
        fuzzsupport::Fail("ParserInt and TryParserInt disagree");
    if (value && Utils::ParserInt(std::to_string(*value), 0) != *value)
        fuzzsupport::Fail("a number does not read back");
}

void UrlParameter(const std::string& text) {
    // The key is the text up to the first newline, the URL the rest.
    auto cut = text.find('\n');
    std::string key = cut == std::string::npos ? std::string("id") : text.substr(0, cut);
    std::string url = cut == std::string::npos ? text : text.substr(cut + 1);
    std::string value = Utils::GetUrlParameter(url, key);
    if (value.find_first_of("&=#") != std::string::npos) fuzzsupport::Fail("a separator in a query value");
    if (!value.empty() && url.find(value) == std::string::npos) fuzzsupport::Fail("a value not in the URL");
}

void Answer(const std::string& text) {
    auto plain = services::GameDog::ReadAnswer(text, "");
    if (plain.has_value() != Utils::TryParserInt(text).has_value())
        fuzzsupport::Fail("a plain answer decided without a number");
    services::GameDog::ReadAnswer(text, "v");
}

void Settings(const std::string& text) {
    std::string error;
    auto values = platform::RemoteSettings::ParseValues(text, error);
    if (values.has_value() == !error.empty()) fuzzsupport::Fail("a result and an error together, or neither");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::Harness::Instance();
    if (size == 0) return 0;
    engine::RunContext run;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
        case 0:
            OptionList(text);
            break;
        case 1:
            Integer(text);
            break;
        case 2:
            UrlParameter(text);
            break;
        case 3:
            Answer(text);
            break;
        case 4:
            Settings(text);
            break;
    }
    return 0;
}
