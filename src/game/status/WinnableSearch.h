#pragma once
// Decides positions off the frame: one worker thread solves a copy of the newest position handed
// to it, and the frame loop collects the verdict. A newer position stops an unfinished older
// search. The worker sees only its copy and the hand-over slot below, never the table or the scene.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "solver/Solver.h"

namespace game {

enum class Verdict { Thinking, Winnable, Lost, Unknown };

struct SearchAnswer {
    uint64_t mTicket = 0;  // the Submit it answers
    Verdict mVerdict = Verdict::Unknown;
    uint64_t mNodes = 0;
};

class WinnableSearch {
  public:
    // The search's own memory budget is 64 MB: the tables of seen positions get 48 MB (in draw
    // three split between the draw-three table and its draw-one look); the search stacks, bounded
    // by the node cap, the rest.
    static constexpr uint64_t MAX_NODES = 2'000'000;
    static constexpr size_t MAX_TABLE_BYTES = size_t(48) << 20;

    WinnableSearch() = default;
    // Stops the search and joins the worker: nothing is answered after this.
    ~WinnableSearch();
    WinnableSearch(const WinnableSearch&) = delete;
    WinnableSearch& operator=(const WinnableSearch&) = delete;

    // Main thread. Solve `piles` (a copy is kept) in place of whatever is waiting or running;
    // returns the ticket its answer will carry.
    uint64_t Submit(const klondike_solver::Piles& piles, int drawCount);
    // Main thread: forget the pending and running work (its answer is dropped).
    void Cancel();
    // Main thread, once a frame: the newest position's verdict, once, when it is there. Answers
    // to older positions are never handed out.
    std::optional<SearchAnswer> Take();
    // Main thread. While held (the app in the background) no search runs: a running one stops and
    // its position waits, with any newer one, for the release.
    void Hold(bool held);
    // The search's node cap (tests use small ones to reach "unknown").
    void SetMaxNodes(uint64_t nodes) { mMaxNodes = nodes; }

  private:
    void Run();

    std::mutex mMutex;
    std::condition_variable mWake;
    std::thread mWorker;
    // Guarded by mMutex: the work waiting, the answer waiting, the newest ticket.
    std::optional<klondike_solver::Piles> mPending;
    int mPendingDraw = 1;
    std::optional<SearchAnswer> mAnswer;
    uint64_t mTicket = 0;
    bool mQuit = false;
    bool mHeld = false;
    // Read by the running search: a newer position or the end has come.
    std::atomic<bool> mStop{false};
    uint64_t mMaxNodes = MAX_NODES;
};

}  // namespace game
