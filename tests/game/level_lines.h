#pragma once
// The delivered levels and their winning lines, read from the level source files, for replays
// through the table model. The line text: "x" and a base-36 digit is that many draws, "r" a
// refill, otherwise the from and to pile digits (0-9, a-c) and, from tableau to tableau, a count.
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/model/LineReplay.h"
#include "levels/CardOrder.h"

namespace game_test {

inline std::vector<std::string> ReadLevelLines(const std::string& name) {
    std::ifstream in(std::string(KLONDIKE_SOURCE_DIR) + "/assets/Level/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

inline int Base36(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return -1;
}

inline std::optional<std::vector<game::LineMove>> DecodeLevelLine(const std::string& text) {
    std::vector<game::LineMove> moves;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == 'x') {
            const int n = i + 1 < text.size() ? Base36(text[i + 1]) : -1;
            if (n <= 0) return std::nullopt;
            for (int k = 0; k < n; ++k) moves.push_back({game::DECK_SLOT_ID, game::DRAW_SLOT_ID, 0});
            i += 2;
            continue;
        }
        if (text[i] == 'r') {
            moves.push_back({game::DRAW_SLOT_ID, game::DECK_SLOT_ID, 0});
            ++i;
            continue;
        }
        if (i + 1 >= text.size()) return std::nullopt;
        const int from = Base36(text[i]), to = Base36(text[i + 1]);
        if (!game::IsValidSlotId(from) || !game::IsValidSlotId(to)) return std::nullopt;
        i += 2;
        int count = 1;
        if (from >= game::FIRST_PLAY_SLOT_ID && to >= game::FIRST_PLAY_SLOT_ID) {
            if (i >= text.size() || Base36(text[i]) <= 0) return std::nullopt;
            count = Base36(text[i++]);
        }
        moves.push_back({from, to, count});
    }
    return moves;
}

struct DeliveredLevels {
    std::vector<std::string> rows = ReadLevelLines("ReplaceReverseFuckYouLevelType");
    std::vector<std::string> solutions = ReadLevelLines("solutions.txt");
};

// Empty when the row's line for the draw mode wins the deal through the table's own rules.
inline std::string ReplayLevel(const DeliveredLevels& levels, size_t row, bool draw3) {
    if (row >= levels.rows.size() || row >= levels.solutions.size()) return "no such row";
    std::string error;
    std::optional<std::vector<int>> deal = levels::TrySplitLineToListInt(levels.rows[row], &error);
    if (!deal) return "row does not read: " + error;
    std::istringstream both(levels.solutions[row]);
    std::string one, three;
    both >> one >> three;
    std::optional<std::vector<game::LineMove>> line = DecodeLevelLine(draw3 ? three : one);
    if (!line) return "line does not decode";
    game::TableModel table;
    if (!table.StartNewGame(*deal, draw3)) return "deal is not 52 cards";
    std::string why;
    const int applied = game::ApplyLine(table, *line, &why);
    if (applied != static_cast<int>(line->size())) return "move " + std::to_string(applied) + ": " + why;
    int onFoundations = 0;
    for (int id = game::FIRST_WIN_SLOT_ID; id < game::FIRST_PLAY_SLOT_ID; ++id) {
        onFoundations += table.GetSlotByUC(id).Count();
    }
    if (onFoundations != game::CARD_COUNT) return std::to_string(onFoundations) + " cards on the foundations";
    if (!table.mFinishedGame) return "the table did not see the win";
    return "";
}

}  // namespace game_test
