#pragma once
// Thoughtful Klondike solver: every card is known, so a deal is either won by some line of moves or
// proven lost by exhausting every position reachable from it. Rules are the game's: any Ace to any
// empty foundation, a King or a King-led run to an empty tableau pile, cards may come back from a
// foundation, draw three takes what is left when fewer remain, and the waste turns over as a whole.
//
// Plain C++ with no game dependencies, so the level generator, the tests and the benchmark share it.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Position.h"

namespace klondike_solver {

// Pile ids as the game numbers them.
constexpr int STOCK = 0;
constexpr int WASTE = 1;
constexpr int FIRST_FOUNDATION = 2;
constexpr int FIRST_TABLEAU = 6;

// One move of a winning line: `count` cards from pile `from` to pile `to`. A draw is 0 -> 1 with the
// number of cards turned, a refill 1 -> 0 with the number of waste cards turned back.
struct Move {
    uint8_t from = 0;
    uint8_t to = 0;
    uint8_t count = 0;
    bool operator==(const Move&) const = default;
};

enum class Outcome { Won, Unwinnable, Undecided };

struct Limits {
    uint64_t maxNodes = 2'000'000;  // positions expanded before giving up
    double maxSeconds = 0;          // 0: no time limit (keeps results machine-independent)
    // Set from another thread to end the search early (undecided); null: never.
    const std::atomic<bool>* stop = nullptr;
    // Bytes the table of seen positions may reach, while it doubles too; 0: the solver's own cap.
    size_t maxTableBytes = 0;
    // Threads the long full searches of a hard deal share. One keeps every result and line the same
    // from run to run; more settle hard deals sooner, but which win is found may differ.
    unsigned threads = 1;
};

struct Result {
    Outcome outcome = Outcome::Undecided;
    std::vector<Move> moves;  // the winning line when Won
    uint64_t nodes = 0;       // positions expanded
};

// `deal` is a level row's 52 card ids in deal order (id = suit index * 13 + rank - 1): tableau pile
// k takes the next k + 1 ids bottom first, the remaining 24 go to the stock, the last id on top.
// `drawCount` is 1 or 3. A deal that does not hold each id once is left undecided.
Result Solve(const std::array<int, 52>& deal, int drawCount, const Limits& limits = {});

// The same for a position in play (see PositionOf); piles that are no such position are left
// undecided. The winning line starts from the position as given.
Result SolvePosition(const Piles& piles, int drawCount, const Limits& limits = {});

}  // namespace klondike_solver
