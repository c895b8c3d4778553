// The klondike-solve command as a user runs it: every kind of line answered, a bad line named in a
// one-line error without stopping the rest, and a --line answer that plays out to a win.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "LevelFiles.h"
#include "solver/InputText.h"
#include "support/MoveChecker.h"

namespace {

namespace fs = std::filesystem;

// Deal ids of a draw-three deal that needs two cards back from one foundation.
const char* ISSUE_DEAL =
    "12 41 27 14 46 47 11 23 0 22 30 40 32 25 29 10 49 48 50 4 34 33 5 36 3 45 15 38 2 18 35 7 6 51 26 19 "
    "24 20 17 39 8 21 13 28 37 9 44 16 31 1 43 42";

struct Answer {
    int code = -1;
    std::string out, err;
};

Answer Solve(const std::string& args, const std::string& input) {
    fs::path dir = fs::path(KLONDIKE_BUILD_DIR) / "test_tmp" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(dir);
    std::ofstream(dir / "in.txt") << input;
    std::string command = KLONDIKE_BUILD_DIR "/klondike-solve " + args + " " + (dir / "in.txt").string() +
                          " 2>" + (dir / "err.txt").string();
    Answer run;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(dir / "err.txt");
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(SolveCommand, AnswersEachLineAndNamesTheBadOnes) {
    std::ifstream rows(std::string(KLONDIKE_SOURCE_DIR) + "/assets/Level/" + levelgen::TYPE_FILE);
    std::string row;
    ASSERT_TRUE(std::getline(rows, row));
    // Nothing left but the four Kings on the tableau, their suits up to the Queens.
    std::string nearlyDone =
        "| | 0 1 2 3 4 5 6 7 8 9 10 11 | 13 14 15 16 17 18 19 20 21 22 23 24 | "
        "26 27 28 29 30 31 32 33 34 35 36 37 | 39 40 41 42 43 44 45 46 47 48 49 50 | "
        "12 | 25 | 38 | 51 | | |";
    std::string input = row + "\n# a comment\n\n" + ISSUE_DEAL + "\n" + nearlyDone + "\n0-1 0-1\n" +
                        std::string(ISSUE_DEAL).substr(3) + "\n1-14\n";
    Answer run = Solve("--draw 3 --limit 20 --line", input);
    EXPECT_EQ(run.code, 1);
    std::vector<std::string> out = Lines(run.out);
    ASSERT_EQ(out.size(), 3u) << run.out;
    EXPECT_EQ(out[0].rfind("deal 1: won, ", 0), 0u) << out[0];
    EXPECT_EQ(out[1].rfind("deal 4: won, ", 0), 0u) << out[1];
    EXPECT_EQ(out[2].rfind("deal 5: won, 0 positions, ", 0), 0u) << out[2];
    EXPECT_NE(out[2].find(", 4 moves, line 62738495"), std::string::npos) << out[2];
    EXPECT_EQ(Lines(run.err), (std::vector<std::string>{"klondike-solve: deal 6: card '0-1' twice",
                                                        "klondike-solve: deal 7: 51 cards, a deal has 52",
                                                        "klondike-solve: deal 8: unknown token '1-14'"}));

    // The printed line wins the deal on a table that checks every move.
    std::string text = out[1].substr(out[1].rfind(' ') + 1);
    auto moves = levelgen::DecodeLine(text);
    ASSERT_TRUE(moves.has_value()) << text;
    klondike_solver::Input deal;
    ASSERT_EQ(klondike_solver::ReadInput(ISSUE_DEAL, deal), "");
    levelgen_test::MoveChecker table(std::vector<int>(deal.deal.begin(), deal.deal.end()), 3);
    for (const auto& m : *moves) {
        std::string why;
        ASSERT_TRUE(table.Apply(m.from, m.to, m.count, why)) << why;
    }
    EXPECT_TRUE(table.AllOnFoundations());
}

TEST(SolveCommand, RefusesBadFlags) {
    for (const char* args :
         {"--draw 2", "--limit soon", "--limit -1", "--draw", "--fast", "--threads 0", "--threads 1.5"}) {
        Answer run = Solve(args, "");
        EXPECT_EQ(run.code, 2) << args;
        EXPECT_EQ(run.err.rfind("klondike-solve: ", 0), 0u) << args;
    }
}

TEST(SolveInput, ReadsRowsIdsAndPositions) {
    klondike_solver::Input a, b;
    ASSERT_EQ(klondike_solver::ReadInput(ISSUE_DEAL, a), "");
    EXPECT_FALSE(a.isPosition);
    EXPECT_EQ(a.deal[0], 12);
    EXPECT_EQ(a.deal[51], 42);
    // The same deal as a level row: file suit 3 - suit index.
    std::array<int, 52> ids = a.deal;
    ASSERT_EQ(klondike_solver::ReadInput(levelgen::FormatRow(ids), b), "");
    EXPECT_EQ(b.deal, a.deal);

    // The dealt position of ids 0..51 in order: stock bottom first (its next card, 51, last), each
    // tableau pile's cards face down but for its top.
    std::string position = "";
    for (int c = 28; c < 52; ++c) position += std::to_string(c) + " ";
    position += "| | | | | ";
    for (int k = 0, next = 0; k < 7; ++k) {
        position += "|";
        for (int i = 0; i <= k; ++i) position += " " + std::to_string(next++) + (i < k ? "*" : "");
    }
    klondike_solver::Input p;
    ASSERT_EQ(klondike_solver::ReadInput(position, p), "");
    EXPECT_TRUE(p.isPosition);
    std::vector<int> order(52);
    for (int c = 0; c < 52; ++c) order[c] = c;
    levelgen_test::MoveChecker table(order, 1);
    for (int pile = 0; pile < 13; ++pile) {
        ASSERT_EQ(p.piles[pile].size(), table.Pile(pile).size()) << pile;
        for (size_t i = 0; i < p.piles[pile].size(); ++i) {
            EXPECT_EQ(p.piles[pile][i].id, table.Pile(pile)[i].card) << pile;
            if (pile >= 6) {
                EXPECT_EQ(p.piles[pile][i].faceUp, table.Pile(pile)[i].up) << pile;
            }
        }
    }
    EXPECT_EQ(klondike_solver::ReadInput(position.substr(position.find('|')), p),
              "28 cards, a position has 52");
}

}  // namespace
