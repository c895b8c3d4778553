/*
 * Turns a level row's text into a deal of all 52 card ids. SplitLineToListInt builds a DataCard
 * from each token, maps it to an id, then shuffles the unnamed cards onto the end. Bad text
 * travels up as LevelTextError until TrySplitLineToListInt turns it into an empty result with a
 * reason.
 */
#include "levels/CardOrder.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/core/TextSplit.h"
#include "platform/Random.h"

namespace levels {
namespace {

constexpr const char* kBlank = " \t\r\n\v\f";

std::string Trim(const std::string& text) {
    size_t begin = text.find_first_not_of(kBlank);
    if (begin == std::string::npos) return {};
    size_t end = text.find_last_not_of(kBlank);
    return text.substr(begin, end - begin + 1);
}

using engine::Split;

// A signed 32-bit decimal, surrounding white space allowed.
int ToInt(const std::string& part, const std::string& token) {
    std::string text = Trim(part);
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars takes a leading minus but no plus, so the plus is stepped over first.
    if (begin != end && *begin == '+') ++begin;
    int value = 0;
    auto [stop, error] = std::from_chars(begin, end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        throw LevelTextError("token \"" + token + "\": \"" + part + "\" is not an integer");
    }
    return value;
}

}  // namespace

int TranslateToMySuit(int fileSuit) {
    switch (fileSuit) {
        case 0:
            return 3;
        case 1:
            return 2;
        case 2:
            return 1;
        default:
            return 0;
    }
}

DataCard::DataCard(const std::string& token) {
    std::vector<std::string> parts = Split(token, '-');
    if (parts.size() < 2) throw LevelTextError("token \"" + token + "\" has no \"-\"");
    // Parts past the second are ignored, so "0-5-9" reads like "0-5".
    suit = TranslateToMySuit(ToInt(parts[0], token));
    rank = ToInt(parts[1], token);
    // Anything else names no card, and suit * 13 + rank could overflow.
    if (rank < 1 || rank > 13) throw LevelTextError("token \"" + token + "\": rank is not 1 to 13");
}

std::vector<int> SplitLineToListInt(const std::string& line) {
    std::vector<int> ids;
    std::array<bool, 52> named{};
    for (const std::string& group : Split(line, '|')) {
        for (const std::string& token : Split(Trim(group), ' ')) {
            if (token.empty()) continue;
            DataCard card(token);
            // Suit 0 to 3 and rank 1 to 13 keep the id within 0 to 51, so it can index `named`.
            // "2-13" gives suit 1 and id 1 * 13 + 13 - 1 = 25; "3-1" and "7-1" both give id 0 and
            // clash.
            const int id = card.suit * 13 + card.rank - 1;
            // A deal holding one card twice lacks another: it could never be won.
            if (named[id]) throw LevelTextError("token \"" + token + "\" names a card already dealt");
            named[id] = true;
            ids.push_back(id);
        }
    }
    std::vector<int> rest;
    // A row naming all 52 cards leaves nothing here; one naming none is dealt wholly at random.
    for (int id = 0; id < 52; ++id) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) rest.push_back(id);
    }
    platform::Shuffle(rest);
    ids.insert(ids.end(), rest.begin(), rest.end());
    return ids;
}

std::optional<std::vector<int>> TrySplitLineToListInt(const std::string& line, std::string* error) {
    try {
        return SplitLineToListInt(line);
    } catch (const LevelTextError& e) {
        // `error` may be null, and is left untouched on success.
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace levels
