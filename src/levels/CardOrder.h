#pragma once
// A level row's card-order text and the card-id list the deal takes. The game screen's
// UIGame.SplitLineToListInt and UIGame.DataCard forward here.
//
// Text: groups separated by "|", each trimmed and split on blanks; a token is the file suit, "-",
// then the rank. The groups mean nothing of their own; tokens are taken in order.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace levels {

// A token or group that is not card-order text.
class LevelTextError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// File suit -> suit index: 0 -> 3, 1 -> 2, 2 -> 1, anything else -> 0.
int TranslateToMySuit(int fileSuit);

// One parsed token: suit index and rank.
struct DataCard {
    int suit = 0;
    int rank = 0;
    // Splits the token on "-" and converts its first two parts; throws LevelTextError when the
    // token has no "-", a part is not an integer or the rank is not 1 to 13.
    explicit DataCard(const std::string& token);
};

// The row's ids in text order, then every other id of 0..51 in random order (the run's shuffle).
// Throws LevelTextError for a bad token or a card named twice.
std::vector<int> SplitLineToListInt(const std::string& line);

// The same, for callers that must not throw: none, with the reason in `error`, for a bad row.
std::optional<std::vector<int>> TrySplitLineToListInt(const std::string& line, std::string* error);

}  // namespace levels
