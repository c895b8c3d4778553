// The winnable status over scripted games: for every move the time until the background search
// hands its verdict over (median, 90th percentile, share within 1 s), and the game screen's frame
// time (99th percentile) with the status on and off, over the same script in the same run.
//   build/bench/bench_winnable_status [games=20] [moves per game=40] [seed=20261224]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Singleton.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Templates.h"
#include "game/Board.h"
#include "game/GameTemplates.h"
#include "game/ManagerSprite.h"
#include "game/UIGame.h"
#include "game/status/WinnableBadge.h"
#include "game/status/WinnableSearch.h"
#include "game_screen_world.h"
#include "platform/Device.h"
#include "records/ExtraPlayState.h"
#include "solver/Deals.h"

namespace {

using Clock = std::chrono::steady_clock;

// Takes its vector by value because it sorts it; callers keep theirs in recorded order. The rank
// is rounded to the nearest index: for ten values and p = 0.9, 0.9 * 9 + 0.5 = 8.6 gives index 8,
// the ninth smallest. An empty list yields 0.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(p * (v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// The script's player: of the taps the table takes, a seeded random one (the stock among them).
struct Player {
    // Each game seeds this with its own index, so the verdict run and both frame-time runs start a
    // given game from the same random state.
    std::mt19937 rng;
    // (pile, index), pile -1 the stock; none when nothing moves.
    std::optional<std::pair<int, int>> Next(const game::TableModel& table) {
        // The stock is a candidate from the start, under pile -1, so the loop over the slots
        // begins at 1.
        std::vector<std::pair<int, int>> taps = {{-1, 0}};
        for (int s = 1; s < game::SLOT_COUNT; ++s) {
            const auto& cards = table.GetSlotByUC(s).mCardList;
            for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
                // Only cards with mFlip set qualify. In slots below FIRST_PLAY_SLOT_ID just the
                // last card of the list counts; from that slot on, a card in the middle of a pile
                // may be tapped too.
                if (cards[i].mFlip &&
                    (s >= game::FIRST_PLAY_SLOT_ID || i + 1 == static_cast<int>(cards.size())))
                    taps.push_back({s, i});
            }
        }
        std::shuffle(taps.begin(), taps.end(), rng);
        for (auto tap : taps) {
            // Each candidate is tried on a copy, so the caller's table stays untouched until Play
            // repeats the chosen tap.
            game::TableModel copy = table;
            game::TableChange change = tap.first < 0 ? copy.TapStock() : copy.TapCard(tap.first, tap.second);
            // A stock tap that does not apply may still succeed as a reset of the deck. Play makes
            // the same fallback, so a tap accepted here has the same effect there.
            if (!change.Applied() && tap.first < 0) change = copy.ResetDeckCard();
            // A change can be applied and still be of kind Error; such a tap is passed over and
            // the next one in the shuffled order is tried.
            if (change.Applied() && change.mKind != game::ChangeKind::Error) return tap;
        }
        return std::nullopt;
    }
};

void Play(game::TableModel& table, std::pair<int, int> tap) {
    if (tap.first >= 0) {
        table.TapCard(tap.first, tap.second);
    } else if (!table.TapStock().Applied()) {
        table.ResetDeckCard();
    }
}

// The same move as the overload above, made through the board so that the screen follows. The
// stock tap goes straight to the table model, behind the board's back, hence the SyncFromModel
// once it has applied.
void Play(game::Board& board, std::pair<int, int> tap) {
    if (tap.first >= 0) {
        board.TapCard(tap.first, tap.second);
    } else if (!board.Table().TapStock().Applied()) {
        board.ResetDeckCard();
    } else {
        board.SyncFromModel();
    }
}

// One generator runs through all the deals, so the same seed gives the same list, and asking for
// more games only appends to it.
std::vector<std::vector<int>> Deals(int games, uint64_t seed) {
    klondike_solver::Random random(seed);
    std::vector<std::vector<int>> deals;
    for (int g = 0; g < games; ++g) {
        std::array<int, 52> deal = klondike_solver::ShuffledDeal(random);
        deals.emplace_back(deal.begin(), deal.end());
    }
    return deals;
}

// Frame times (ms) of the game screen over the script: a move every 12 frames.
std::vector<double> FrameTimes(const std::vector<std::vector<int>>& deals, int moves, bool statusOn) {
    // The setting is in place before the screen is instantiated and stays the same for the whole
    // run.
    records::ExtraPlayState::Instance().SetWinnableBadge(statusOn);
    auto* ui = engine::Templates::Instance().Instantiate<game::UIGame>(game::UIGame::TEMPLATE,
                                                                       engine::Scene::Instance().Root());
    std::vector<double> ms;
    if (!ui) return ms;
    ui->InitWidgets();
    ui->GetNode()->SetActive(true);
    auto& loop = engine::Loop::Instance();
    for (size_t g = 0; g < deals.size(); ++g) {
        Player player{std::mt19937(static_cast<unsigned>(g))};
        // The source captures g by reference and is replaced for each game before StartNewGame,
        // which then deals the list of the current game.
        ui->mLevelSource = [&](bool, int) -> std::optional<std::vector<int>> { return deals[g]; };
        ui->StartNewGame();
        // 90 frames at 60 fps are 1.5 s of game time for the deal to play out; they are not
        // measured.
        for (int f = 0; f < 90; ++f) loop.Step(1.0 / 60);
        for (int m = 0; m < moves; ++m) {
            std::optional<std::pair<int, int>> tap = player.Next(ui->mBoard->Table());
            if (!tap) break;
            Play(*ui->mBoard, *tap);
            // Only loop.Step is inside the timing, not the choice of the tap or Play itself. A
            // full game of 40 moves adds 40 * 12 = 480 samples.
            for (int f = 0; f < 12; ++f) {
                const auto start = Clock::now();
                loop.Step(1.0 / 60);
                ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
        }
    }
    ui->GetNode()->Destroy();
    loop.Step(1.0 / 60);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 20;
    const int moves = argc > 2 ? std::atoi(argv[2]) : 40;
    const uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 20261224;
    const std::vector<std::vector<int>> deals = Deals(games, seed);

    // Move to verdict: the player waits for each verdict before the next move.
    std::vector<double> verdictMs;
    int winnable = 0, lost = 0, unknown = 0;
    {
        // One search object serves all the games, and at most one submitted position is waiting
        // for its answer, so an answer taken below belongs to the position just sent.
        game::WinnableSearch search;
        for (size_t g = 0; g < deals.size(); ++g) {
            Player player{std::mt19937(static_cast<unsigned>(g))};
            game::TableModel table;
            table.StartNewGame(deals[g], g % 2 == 1);
            for (int m = 0; m < moves; ++m) {
                std::optional<std::pair<int, int>> tap = player.Next(table);
                if (!tap) break;
                Play(table, *tap);
                // The clock starts after the move is made but before the piles are converted, so
                // that conversion is part of the measured time.
                const auto start = Clock::now();
                search.Submit(game::WinnableBadge::PilesOf(table), table.isDraw3Card ? 3 : 1);
                std::optional<game::SearchAnswer> answer;
                while (!(answer = search.Take())) std::this_thread::sleep_for(std::chrono::microseconds(200));
                verdictMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                winnable += answer->mVerdict == game::Verdict::Winnable;
                lost += answer->mVerdict == game::Verdict::Lost;
                unknown += answer->mVerdict == game::Verdict::Unknown;
            }
        }
    }
    rusage usage{};
    // Read before the game screen world exists, because ru_maxrss is a high-water mark that never
    // falls: later, the figure would include the frame runs. Linux gives it in kilobytes, hence
    // the division by 1024 when printing.
    getrusage(RUSAGE_SELF, &usage);
    const double within =
        std::count_if(verdictMs.begin(), verdictMs.end(), [](double v) { return v <= 1000; });

    std::vector<double> off, on;
    {
        GameScreenWorld world("klondike-bench-winnable");
        // Both runs share one world and go one after the other; each builds its own screen and
        // destroys it at the end.
        off = FrameTimes(deals, moves, false);
        on = FrameTimes(deals, moves, true);
    }

    std::printf("%d games, %d moves each at most, seed %llu (odd games draw three)\n", games, moves,
                static_cast<unsigned long long>(seed));
    // The empty checks matter when no move was made, for example with 0 games: max_element would
    // return end(), which must not be dereferenced, and the share would divide by zero.
    std::printf("move to verdict: %zu moves, median %.2f ms, p90 %.2f ms, worst %.1f ms, %.1f%% within 1 s\n",
                verdictMs.size(), Percentile(verdictMs, 0.5), Percentile(verdictMs, 0.9),
                verdictMs.empty() ? 0.0 : *std::max_element(verdictMs.begin(), verdictMs.end()),
                verdictMs.empty() ? 0.0 : 100.0 * within / verdictMs.size());
    std::printf("verdicts: %d winnable, %d lost, %d unknown; peak memory after the searches %.1f MB\n",
                winnable, lost, unknown, usage.ru_maxrss / 1024.0);
    std::printf("frame time p99: status off %.3f ms, on %.3f ms (%zu frames each, headless, no drawing)\n",
                Percentile(off, 0.99), Percentile(on, 0.99), on.size());
    return 0;
}
