// klondike-solve [--draw 1|3] [--limit SECONDS] [--threads N] [--line] [FILE]
// Reads one deal or position a line from FILE or standard input and prints, for each, whether it is
// won, unwinnable or undecided within the limit, with the positions searched and the time taken.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "LevelFiles.h"
#include "solver/InputText.h"
#include "solver/Solver.h"

namespace {

// Goes to standard output for --help and to standard error through Fail, so asked-for help can be
// piped while a mistake never mixes with results.
constexpr const char* USAGE =
    "usage: klondike-solve [--draw 1|3] [--limit SECONDS] [--threads N] [--line] [FILE]\n"
    "  Reads one deal or position a line (FILE or standard input) and prints whether it is won,\n"
    "  unwinnable or undecided, with the positions searched and the time taken.\n"
    "  A deal: a level row's card-order text, or 52 card ids in stored deal order.\n"
    "  A position: 13 piles split by '|' in pile-id order, bottom card first, '*' after a face-down card.\n"
    "  --draw 1|3       cards a draw turns (default 1)\n"
    "  --limit SECONDS  time allowed per line (default 10; 0 for no limit)\n"
    "  --threads N      threads a hard line's search may use (default: the cores, at most 4)\n"
    "  --line           also print the winning moves in the level files' line format\n";

// Undecided leaves the switch for the final return, so a value outside the listed cases also
// prints as undecided rather than claiming a result.
const char* Word(klondike_solver::Outcome outcome) {
    switch (outcome) {
        case klondike_solver::Outcome::Won:
            return "won";
        case klondike_solver::Outcome::Unwinnable:
            return "unwinnable";
        case klondike_solver::Outcome::Undecided:
            break;
    }
    return "undecided";
}

// Returns the exit status so that main can report and leave in one statement. Status 2 means
// nothing was solved: bad arguments here, or an input file that would not open.
int Fail(const std::string& message) {
    std::fprintf(stderr, "klondike-solve: %s\n%s", message.c_str(), USAGE);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int draw = 1;
    double limit = 10;
    bool line = false;
    // hardware_concurrency may return 0 when the count is unknown, and the clamp turns that into
    // 1. A 16-core machine gets 4.
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::string file;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        } else if (arg == "--line") {
            line = true;
        } else if (arg == "--draw" || arg == "--limit" || arg == "--threads") {
            if (i + 1 >= argc) return Fail(arg + " needs a value");
            std::string value = argv[++i];
            char* end = nullptr;
            double number = std::strtod(value.c_str(), &end);
            // strtod stops at the first character it cannot use, so "3x" leaves end on the x and
            // is refused. An empty value would leave end on the terminator and pass as 0, hence
            // its own test.
            if (value.empty() || *end != '\0') return Fail(arg + " takes a number, not '" + value + "'");
            if (arg == "--draw") {
                if (number != 1 && number != 3) return Fail("--draw takes 1 or 3");
                draw = static_cast<int>(number);
            } else if (arg == "--threads") {
                // The range test comes first because it keeps NaN and huge values away from the
                // int cast. A value of 2.5 passes the range but differs from its truncated 2 and
                // is refused.
                if (!(number >= 1 && number <= 256) || number != static_cast<int>(number))
                    return Fail("--threads takes a whole number from 1 to 256");
                threads = static_cast<unsigned>(number);
            } else {
                // Written as a negation so that NaN, which fails every comparison, is refused
                // along with negative numbers.
                if (!(number >= 0)) return Fail("--limit takes seconds, 0 or more");
                limit = number;
            }
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            return Fail("unknown flag " + arg);
        } else if (file.empty()) {
            // A lone "-" also lands here, since the flag test lets it through; below it selects
            // standard input, just as giving no file does.
            file = arg;
        } else {
            return Fail("one input file at most");
        }
    }

    std::ifstream opened;
    if (!file.empty() && file != "-") {
        opened.open(file);
        if (!opened) {
            std::fprintf(stderr, "klondike-solve: cannot read %s\n", file.c_str());
            return 2;
        }
    }
    std::istream& in = opened.is_open() ? opened : std::cin;

    klondike_solver::Limits limits;
    // The node count is left effectively unbounded, so the time limit is what ends a hard search.
    limits.maxNodes = UINT64_MAX;
    limits.maxSeconds = limit;
    limits.threads = threads;
    int bad = 0;
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        // Counted before blank lines and comments are skipped, so the printed deal number is the
        // line's position in the input. A deal after two comment lines is reported as deal 3.
        ++number;
        // getline removes only the newline, so a file with Windows line ends would otherwise pass
        // a stray carriage return to the parser.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        // The npos test must stay first: a line of nothing but blanks has no character to index,
        // and the short circuit skips the second half.
        if (text.find_first_not_of(" \t") == std::string::npos || text[text.find_first_not_of(" \t")] == '#')
            continue;
        klondike_solver::Input input;
        std::string error = klondike_solver::ReadInput(text, input);
        if (!error.empty()) {
            std::fprintf(stderr, "klondike-solve: deal %d: %s\n", number, error.c_str());
            // One unreadable line does not stop the run. It is counted, the rest are still solved,
            // and the count decides the exit status.
            ++bad;
            continue;
        }
        // Timing starts after parsing, so it covers the solver call alone, and a steady clock is
        // immune to changes of the system time.
        auto start = std::chrono::steady_clock::now();
        klondike_solver::Result result = input.isPosition
                                             ? klondike_solver::SolvePosition(input.piles, draw, limits)
                                             : klondike_solver::Solve(input.deal, draw, limits);
        std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        // The newline is held back until after the optional moves, which keeps each deal's result
        // on a single line of output.
        std::printf("deal %d: %s, %llu positions, %.2f ms", number, Word(result.outcome),
                    static_cast<unsigned long long>(result.nodes), spent.count());
        if (line && result.outcome == klondike_solver::Outcome::Won) {
            std::printf(", %zu moves, line %s", result.moves.size(),
                        levelgen::EncodeLine(result.moves).c_str());
        }
        std::printf("\n");
        // Flushed per deal so that a reader on a pipe sees each result before the next, possibly
        // long, search begins.
        std::fflush(stdout);
    }
    // Only unreadable lines give status 1; an unwinnable or undecided deal still counts as a
    // successful run.
    return bad > 0 ? 1 : 0;
}
