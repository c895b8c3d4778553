/*
 * Parses one line as a position when it splits into exactly 13 groups at "|", and otherwise as a
 * deal in which bars and commas count as spaces. Both ways go through ReadCards with one shared
 * record of seen cards, so a duplicate is caught across piles too. After an error the input may be
 * partly filled.
 */
#include "InputText.h"

#include <sstream>
#include <vector>

namespace klondike_solver {
namespace {

bool WholeNumber(const std::string& text, int& value) {
    // At most three digits, so the value cannot overflow; signs and blanks are refused.
    if (text.empty() || text.size() > 3) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// The id of a card token, or -1.
int CardOf(const std::string& token) {
    size_t dash = token.find('-');
    int id = 0;
    if (dash == std::string::npos) return WholeNumber(token, id) && id < 52 ? id : -1;
    int fileSuit = 0, rank = 0;
    if (!WholeNumber(token.substr(0, dash), fileSuit) || !WholeNumber(token.substr(dash + 1), rank))
        return -1;
    if (fileSuit > 3 || rank < 1 || rank > 13) return -1;
    // "1-5" gives (3 - 1) * 13 + 5 - 1 = 30.
    return (3 - fileSuit) * 13 + rank - 1;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    // getline yields nothing after a final separator, so without this a position whose last pile
    // is empty would count 12 groups and be read as a deal.
    if (!text.empty() && text.back() == separator) parts.push_back("");
    return parts;
}

// Reads the cards of `text` into `cards`, checking that none comes twice in `seen`.
std::string ReadCards(const std::string& text, std::vector<PlacedCard>& cards, std::array<bool, 52>& seen,
                      bool flags) {
    std::istringstream in(text);
    for (std::string token; in >> token;) {
        // A lone "*" keeps its star and fails as an unknown token, as does any starred card in a
        // deal.
        bool down = flags && token.size() > 1 && token.back() == '*';
        std::string name = down ? token.substr(0, token.size() - 1) : token;
        int id = CardOf(name);
        if (id < 0) return "unknown token '" + token + "'";
        if (seen[id]) return "card '" + name + "' twice";
        seen[id] = true;
        cards.push_back({id, !down});
    }
    return "";
}

}  // namespace

std::string ReadInput(const std::string& line, Input& input) {
    input = Input{};
    std::array<bool, 52> seen{};
    std::vector<std::string> groups = Split(line, '|');
    if (groups.size() == 13) {
        input.isPosition = true;
        size_t count = 0;
        for (int p = 0; p < 13; ++p) {
            std::string error = ReadCards(groups[p], input.piles[p], seen, true);
            if (!error.empty()) return error;
            count += input.piles[p].size();
        }
        if (count != 52) return std::to_string(count) + " cards, a position has 52";
        State state;
        std::array<int8_t, 4> suits;
        // Only the returned text is used here; the state and suits are dropped.
        return PositionOf(input.piles, state, suits);
    }
    std::string spaced = line;
    for (char& c : spaced) {
        if (c == '|' || c == ',') c = ' ';
    }
    std::vector<PlacedCard> cards;
    std::string error = ReadCards(spaced, cards, seen, false);
    if (!error.empty()) return error;
    // ReadCards refuses repeats, so 52 cards are each id exactly once and fill the deal array.
    if (cards.size() != 52) return std::to_string(cards.size()) + " cards, a deal has 52";
    for (size_t i = 0; i < cards.size(); ++i) input.deal[i] = cards[i].id;
    return "";
}

}  // namespace klondike_solver
