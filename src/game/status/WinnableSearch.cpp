#include "game/status/WinnableSearch.h"

#include <utility>

namespace game {

WinnableSearch::~WinnableSearch() {
    {
        std::lock_guard lock(mMutex);
        mQuit = true;
        mPending.reset();
        mStop = true;
    }
    mWake.notify_one();
    if (mWorker.joinable()) mWorker.join();
}

uint64_t WinnableSearch::Submit(const klondike_solver::Piles& piles, int drawCount) {
    uint64_t ticket;
    {
        std::lock_guard lock(mMutex);
        ticket = ++mTicket;
        mPending = piles;
        mPendingDraw = drawCount;
        mAnswer.reset();
        mStop = true;  // the running search, if any, ends at its next check
    }
    // Started on first use, so a player with the badge switched off never has the thread.
    if (!mWorker.joinable()) mWorker = std::thread([this] { Run(); });
    mWake.notify_one();
    return ticket;
}

void WinnableSearch::Cancel() {
    std::lock_guard lock(mMutex);
    ++mTicket;
    mPending.reset();
    mAnswer.reset();
    mStop = true;
}

void WinnableSearch::Hold(bool held) {
    {
        std::lock_guard lock(mMutex);
        if (mHeld == held) return;
        mHeld = held;
        if (held) mStop = true;
    }
    mWake.notify_one();
}

std::optional<SearchAnswer> WinnableSearch::Take() {
    std::lock_guard lock(mMutex);
    if (!mAnswer || mAnswer->mTicket != mTicket) return std::nullopt;
    return std::exchange(mAnswer, std::nullopt);
}

void WinnableSearch::Run() {
    std::unique_lock lock(mMutex);
    for (;;) {
        mWake.wait(lock, [this] { return mQuit || (mPending && !mHeld); });
        if (mQuit) return;
        klondike_solver::Piles piles = std::move(*mPending);
        mPending.reset();
        const int draw = mPendingDraw;
        const uint64_t ticket = mTicket;
        mStop = false;
        klondike_solver::Limits limits;
        limits.maxNodes = mMaxNodes;
        limits.stop = &mStop;
        limits.maxTableBytes = MAX_TABLE_BYTES;
        lock.unlock();

        klondike_solver::Result result = klondike_solver::SolvePosition(piles, draw, limits);

        lock.lock();
        // A newer position came meanwhile: this answer is of no use, even when it was finished.
        if (ticket != mTicket) continue;
        // Stopped by a hold: the position is searched again after the release.
        if (mHeld && result.outcome == klondike_solver::Outcome::Undecided) {
            mPending = std::move(piles);
            mPendingDraw = draw;
            continue;
        }
        SearchAnswer answer;
        answer.mTicket = ticket;
        answer.mNodes = result.nodes;
        answer.mVerdict = result.outcome == klondike_solver::Outcome::Won          ? Verdict::Winnable
                          : result.outcome == klondike_solver::Outcome::Unwinnable ? Verdict::Lost
                                                                                   : Verdict::Unknown;
        mAnswer = answer;
    }
}

}  // namespace game
