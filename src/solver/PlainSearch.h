#pragma once
// An exhaustive search that cuts no move, to check the solver's proofs of loss: every legal move is
// tried from every position. It leaves out only what changes nothing: the order of the tableau
// piles, which empty pile a King goes to, a pile moved whole onto an empty pile, and, in draw one,
// where the waste stands, since the draws bring any stock or waste card to the top from anywhere.
// Positions are told apart by a 128-bit key, so a false match is out of the question in practice.
#include <cstddef>
#include <cstdint>

#include "Position.h"
#include "Solver.h"

namespace klondike_solver {

struct PlainLimits {
    uint64_t maxNodes = UINT64_MAX;
    size_t maxSlots = size_t(1) << 24;  // positions remembered at most (16 bytes each)
    double maxSeconds = 0;              // 0: none
};

struct PlainResult {
    Outcome outcome = Outcome::Undecided;
    uint64_t nodes = 0;
};

PlainResult PlainSearch(const State& start, int drawCount, const PlainLimits& limits = {});

}  // namespace klondike_solver
