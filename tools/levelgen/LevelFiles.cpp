/*
 * Writes deals and winning lines as text and reads the lines back. Moves are packed without
 * separators, so EncodeLine and DecodeLine must agree exactly on how many characters each kind of
 * token takes. DecodeLine gives up on the whole text at the first malformed token.
 */
#include "LevelFiles.h"

namespace levelgen {
namespace {

// Base 36: 10 becomes 'a' and 35 becomes 'z', the largest value that fits.
char Digit(int value) {
    return static_cast<char>(value < 10 ? '0' + value : 'a' + value - 10);
}

int Value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string FormatRow(const std::array<int, 52>& deal) {
    std::string text;
    int next = 0;
    auto token = [&](int id) {
        // After " | " the text already ends in a space, so none is added.
        if (!text.empty() && text.back() != ' ') text += ' ';
        // Id 14 has suit index 1 and rank 2, so it becomes "2-2".
        text += std::to_string(3 - id / 13) + "-" + std::to_string(id % 13 + 1);
    };
    for (int pile = 0; pile < 7; ++pile) {
        for (int i = 0; i <= pile; ++i) token(deal[next++]);
        text += " | ";
    }
    while (next < 52) token(deal[next++]);
    return text;
}

std::string EncodeLine(const std::vector<klondike_solver::Move>& moves) {
    using klondike_solver::STOCK;
    using klondike_solver::WASTE;
    std::string text;
    for (size_t i = 0; i < moves.size();) {
        const auto& m = moves[i];
        if (m.from == STOCK && m.to == WASTE) {
            size_t run = 1;
            // A run must fit one digit, so 40 draws become "xz" and then "x5".
            while (i + run < moves.size() && run < 35 && moves[i + run].from == STOCK &&
                   moves[i + run].to == WASTE) {
                ++run;
            }
            text += 'x';
            text += Digit(static_cast<int>(run));
            i += run;
            continue;
        }
        if (m.from == WASTE && m.to == STOCK) {
            text += 'r';
        } else {
            text += Digit(m.from);
            text += Digit(m.to);
            if (m.from >= klondike_solver::FIRST_TABLEAU && m.to >= klondike_solver::FIRST_TABLEAU) {
                text += Digit(m.count);
            }
        }
        ++i;
    }
    return text;
}

std::optional<std::vector<LineMove>> DecodeLine(const std::string& text) {
    std::vector<LineMove> moves;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c == 'x') {
            int run = i + 1 < text.size() ? Value(text[i + 1]) : -1;
            if (run <= 0) return std::nullopt;
            for (int k = 0; k < run; ++k) moves.push_back({0, 1, 0});
            i += 2;
        } else if (c == 'r') {
            moves.push_back({1, 0, 0});
            ++i;
        } else {
            int from = Value(c);
            int to = i + 1 < text.size() ? Value(text[i + 1]) : -1;
            if (from < 0 || from > 12 || to < 0 || to > 12) return std::nullopt;
            i += 2;
            int count = 1;
            // This has to pick the same moves as the encoder's tableau test, or the count digit
            // would be read as the start of the next token.
            if (from >= 6 && to >= 6) {
                count = i < text.size() ? Value(text[i]) : -1;
                if (count <= 0) return std::nullopt;
                ++i;
            }
            moves.push_back({from, to, count});
        }
    }
    return moves;
}

}  // namespace levelgen
