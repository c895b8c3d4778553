#include "Solver.h"

#include "DeadEnd.h"
#include "Deals.h"
#include "Position.h"
#include "VisitedSet.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace klondike_solver {
namespace {

constexpr int GLANCE_STALL = 16;  // moves without turning a card allowed in the first look
constexpr uint64_t GLANCE_NODES = 1'000;
// Rounds of a full search, in draw three also one in draw one, each round with four times the
// budget of the one before, and between rounds short searches with the moves shuffled.
constexpr uint64_t FIRST_ROUND_NODES = 5'000;
constexpr uint64_t ROUND_GROWTH = 4;
constexpr int RESTARTS = 32;  // per round
constexpr uint64_t RESTART_NODES = 500;
constexpr uint64_t RESTART_SEED = 0x5EED;
constexpr uint64_t DRAW_ONE_SHUFFLED_ROUND = 80'000;
// A draw-one search still open after its first look mostly ends in a loss, which it proves far
// sooner than the draw-three search, so its rounds are this many times as long.
constexpr uint64_t DRAW_ONE_ROUNDS = 4;
constexpr uint32_t JITTER = 1'000;  // as wide as the move scores, so a restart's order is near random
constexpr unsigned ALL_PILES = (1u << TABLEAU) - 1;  // a bit per tableau pile, as mTouched
// With several threads, a full search round at least this long runs on all of them; shorter ones
// would spend more on starting the threads than they gain.
constexpr uint64_t SHARED_ROUND = 60'000;
constexpr int64_t ALLOTMENT = 4'096;  // nodes a thread of several takes at a time
constexpr unsigned MAX_THREADS = 64;  // as many as a shared table can count for (see VisitedSet)
// Bytes the tables of seen positions may reach together; a search that needs more is undecided. A
// table grows only as a deal needs it. In draw three the draw-one search keeps its own table beside
// the draw-three one and takes three quarters: the hardest losses are proven there, and the draw-three
// search, paused when its quarter is full, gets the whole budget once the draw-one search is done.
// The rest of 256 MB is for the process itself.
constexpr size_t TABLE_BYTES = size_t(240) << 20;

enum class Kind : uint8_t { TabToFound, TalonToFound, TabToTab, TalonToTab, FoundToTab };

// One step of the search. Talon steps name the talon index of the card; the draws that bring it to
// the waste top are implied and only written out when a winning line is reported.
struct Step {
    Kind kind;
    uint8_t a;  // source pile, talon index or suit
    uint8_t b;  // destination tableau pile
    uint8_t count;
};

// A move of the search: one step, or a step that only prepares another (uncovering a card, emptying
// a pile, laying down a base) together with the step it prepares. Any winning line can be reordered
// so that such a step comes right before the step that makes use of it, so searching the pairs alone
// loses nothing and spares the search every order of preparations that are never used.
struct Macro {
    Step steps[2];
    uint8_t stepCount;
    int16_t score;
};

// Bit c of entry t: card c may lie on card t (other colour, one rank lower); entry 52: on an empty
// pile (a King).
constexpr std::array<uint64_t, 53> ACCEPTS = [] {
    std::array<uint64_t, 53> accepts{};
    for (int top = 0; top < 52; ++top) {
        for (int card = 0; card < 52; ++card) {
            if (ColourOf(top) != ColourOf(card) && RankOf(top) == RankOf(card) + 1)
                accepts[top] |= uint64_t(1) << card;
        }
    }
    for (int suit = 0; suit < 4; ++suit) accepts[52] |= uint64_t(1) << (suit * 13 + 12);
    return accepts;
}();

inline uint64_t AcceptedBy(const Pile& pile) {
    return ACCEPTS[pile.size == 0 ? 52 : pile.Top()];
}
inline bool Accepts(const Pile& pile, int card) {
    return (AcceptedBy(pile) >> card) & 1;
}
// The cards some tableau pile could take, so that a card no pile takes is passed over at once.
inline uint64_t AcceptedByAny(const State& s) {
    uint64_t onto = 0;
    for (const Pile& pile : s.tab) onto |= AcceptedBy(pile);
    return onto;
}

void TurnTop(Pile& pile) {
    if (pile.size > 0 && pile.down == pile.size) pile.down = pile.size - 1;
}

// Writes the real moves of a line while the search's moves are replayed; keeps which foundation pile
// holds which suit, since any empty foundation takes any Ace.
class Writer {
  public:
    Writer(int drawCount, const std::array<int8_t, 4>& suitOfPile) : mDraw(drawCount) {
        std::copy(suitOfPile.begin(), suitOfPile.end(), mSuitOfPile);
    }

    void Add(int from, int to, int count) {
        mMoves.push_back({static_cast<uint8_t>(from), static_cast<uint8_t>(to), static_cast<uint8_t>(count)});
    }
    int PlaceOnFoundation(int card) {
        int suit = SuitOf(card);
        for (int i = 0; i < 4; ++i) {
            if (mSuitOfPile[i] == suit) return FIRST_FOUNDATION + i;
        }
        for (int i = 0; i < 4; ++i) {
            if (mSuitOfPile[i] < 0) {
                mSuitOfPile[i] = suit;
                return FIRST_FOUNDATION + i;
            }
        }
        return FIRST_FOUNDATION;  // unreachable: four suits, four piles
    }
    int TakeFromFoundation(int card) {
        int suit = SuitOf(card);
        for (int i = 0; i < 4; ++i) {
            if (mSuitOfPile[i] == suit) {
                if (RankOf(card) == 1) mSuitOfPile[i] = -1;
                return FIRST_FOUNDATION + i;
            }
        }
        return FIRST_FOUNDATION;
    }
    // Draws and refills that take the waste from `pos` to `target` (target >= 1 and reachable).
    void DrawTo(int pos, int target, int size) {
        while (pos != target) {
            if (pos == size) {
                Add(WASTE, STOCK, size);
                pos = 0;
            } else {
                int n = std::min(mDraw, size - pos);
                Add(STOCK, WASTE, n);
                pos += n;
            }
        }
    }
    std::vector<Move> Take() { return std::move(mMoves); }

  private:
    int mDraw;
    int mSuitOfPile[4];
    std::vector<Move> mMoves;
};

inline uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

class Search {
  public:
    // `quarters`: the quarters of the table budget this search may use.
    Search(const State& start, const std::array<int8_t, 4>& suitOfPile, int drawCount, const Limits& limits,
           size_t quarters = 4)
        : mDraw(drawCount == 3 ? 3 : 1),
          mLimits(limits),
          mQuarters(mDraw == 3 ? 1 : quarters),
          mStart(start),
          mSuitOfPile(suitOfPile),
          mStartTime(std::chrono::steady_clock::now()) {
        std::fill(std::begin(mTalonIndex), std::end(mTalonIndex), 0xFF);
        for (int j = 0; j < mStart.talonSize; ++j) mTalonIndex[mStart.talon[j]] = static_cast<uint8_t>(j);
        for (int b = 0; b < 3; ++b) {
            mTalonCards[b][0] = 0;
            for (int m = 1; m < 256; ++m) {
                int j = b * 8 + std::countr_zero(static_cast<unsigned>(m));
                uint64_t card = j < mStart.talonSize ? uint64_t(1) << mStart.talon[j] : 0;
                mTalonCards[b][m] = mTalonCards[b][m & (m - 1)] | card;
            }
        }
        mOpening = mStart;
        AutoMoves(mOpening, nullptr);
    }

    Result Run() {
        Result result;
        if (CannotBeWon(mOpening, mDraw)) {
            result.outcome = Outcome::Unwinnable;
            return result;
        }
        // A short look along lines that keep turning cards finds most wins at once. Only a full
        // depth-first search, with no cut, can prove that no line wins, but one that picks badly early
        // can spend ages below that pick, where a search with the moves shuffled that gives up soon
        // often finds a win at once. So full searches with growing budgets take turns with a few such
        // short ones. The full search goes on in each round where it stopped in the one before, so a
        // hard proof costs no more than alone and an easy one comes soon. In draw three a draw-one
        // search, also going on from round to round, proves most losses far sooner.
        if (Ends(result, Explore(result, GLANCE_STALL, Upto(result, GLANCE_NODES, 8)))) return result;
        Outcome inDrawOne = mDraw == 3 ? Outcome::Undecided : Outcome::Won;  // Won: nothing to ask there
        std::unique_ptr<Search> drawOne;
        if (mDraw == 3) {
            Limits limits = mLimits;
            limits.maxNodes = UINT64_MAX;  // its rounds are counted here
            drawOne = std::make_unique<Search>(mStart, mSuitOfPile, 1, limits, 3);
            // Most deals are won in draw one at a glance, and such a win settles that the draw-one
            // search can prove nothing here, so it spends no more time or table.
            uint64_t before = drawOne->mOwn.nodes;
            uint64_t upto = Upto(result, GLANCE_NODES, 8);
            inDrawOne = drawOne->Glance(upto > result.nodes ? upto - result.nodes : 0);
            result.nodes += drawOne->mOwn.nodes - before;
            if (Ends(result, LossOnly(inDrawOne))) return result;
            if (inDrawOne != Outcome::Undecided) Settled(drawOne);
        }
        for (uint64_t budget = FIRST_ROUND_NODES;;
             budget = std::min(budget * ROUND_GROWTH, uint64_t(1) << 60)) {
            if (drawOne) {
                uint64_t before = drawOne->mOwn.nodes;
                inDrawOne = drawOne->ProveLoss(Upto(result, budget * DRAW_ONE_ROUNDS, 1) - result.nodes);
                result.nodes += drawOne->mOwn.nodes - before;
                // A draw-one win ends the draw-one rounds, and shuffled searches find one far sooner
                // than the full search, once the rounds are long enough for them to be worth it.
                if (inDrawOne == Outcome::Undecided && budget >= DRAW_ONE_SHUFFLED_ROUND) {
                    before = drawOne->mOwn.nodes;
                    inDrawOne = drawOne->Shuffled(drawOne->mOwn, drawOne->mOwn.nodes + Left(result));
                    result.nodes += drawOne->mOwn.nodes - before;
                }
                if (Ends(result, LossOnly(inDrawOne))) return result;
                // A full table ends it as well, since it can only go on where it stopped; but first,
                // as the hardest losses are proven there, it takes the whole budget.
                if (inDrawOne != Outcome::Undecided || (drawOne->mMain.full && drawOne->mQuarters == 4)) {
                    Settled(drawOne);
                } else if (drawOne->mMain.full) {
                    Yield(*drawOne);
                }
            }
            if (!mMain.full && !(drawOne && drawOne->mQuarters == 4)) {
                result.outcome = Continue(result, Upto(result, budget, 1));
                if (result.outcome != Outcome::Undecided) return result;
            }
            if (Spent(result) || (mMain.full && !drawOne)) return result;
            if (Ends(result, Shuffled(result, mLimits.maxNodes))) return result;
        }
    }

  private:
    // The draw-one search of a draw-three deal has said all it can: its table goes back, and the
    // draw-three one may grow into the whole budget.
    void Settled(std::unique_ptr<Search>& drawOne) {
        drawOne.reset();
        TakeWholeBudget();
    }

    // The draw-one search of a draw-three deal has filled its part of the budget: the draw-three
    // full search gives its table up and waits, to start afresh with the whole budget should the
    // draw-one search fill that as well.
    void Yield(Search& drawOne) {
        mMain = Resumable();
        drawOne.TakeWholeBudget();
    }

    // Lets this search's full search use the whole table budget, going on where it stopped.
    void TakeWholeBudget() {
        mQuarters = 4;
        mMain.visited.Allow(MaxBytes());
        mMain.full = mMain.started && mMain.visited.Full();
    }

    // A round's short searches with the moves shuffled, each with its own seed, until the node count
    // `upto`; one that runs out of positions before its limit proves a loss as well as the full one.
    Outcome Shuffled(Result& result, uint64_t upto) {
        if (mLimits.threads > 1 && upto >= result.nodes + RESTARTS * RESTART_NODES)
            return ShuffledTogether(result);
        for (int i = 0; i < RESTARTS; ++i, ++mRestart) {
            mJitter = Random(RESTART_SEED + mRestart);
            Outcome outcome = Explore(result, 0, std::min(upto, result.nodes + RESTART_NODES));
            mJitter.reset();
            if (Ends(result, outcome)) return outcome;
        }
        return Outcome::Undecided;
    }

    // The same spread over the threads, each short search with the seed it has on one thread; the
    // first to settle the deal ends the others.
    Outcome ShuffledTogether(Result& result) {
        const unsigned threads = std::min(mLimits.threads, MAX_THREADS);
        while (mRestarters.size() + 1 < threads) {
            mRestarters.push_back(std::make_unique<Search>(mStart, mSuitOfPile, mDraw, mLimits, mQuarters));
            mRestarters.back()->mStartTime = mStartTime;
        }
        std::atomic<bool> settled{false};
        std::mutex mutex;
        Result answer;  // of the first to settle the deal
        auto run = [&](Search& search, unsigned first) {
            Result own;
            for (unsigned i = first; i < RESTARTS && !settled.load(std::memory_order_relaxed); i += threads) {
                search.mJitter = Random(RESTART_SEED + mRestart + i);
                Outcome outcome = search.Explore(own, 0, own.nodes + RESTART_NODES);
                search.mJitter.reset();
                search.mVisited = search.NewTable();
                if (outcome == Outcome::Undecided) continue;
                std::lock_guard<std::mutex> lock(mutex);
                if (!settled.exchange(true)) {
                    answer.outcome = outcome;
                    answer.moves = std::move(own.moves);
                }
            }
            std::lock_guard<std::mutex> lock(mutex);
            answer.nodes += own.nodes;
        };
        std::vector<std::thread> running;
        for (unsigned t = 1; t < threads; ++t) running.emplace_back(run, std::ref(*mRestarters[t - 1]), t);
        run(*this, 0);
        for (std::thread& thread : running) thread.join();
        mRestart += RESTARTS;
        result.nodes += answer.nodes;
        if (answer.outcome == Outcome::Undecided) return Outcome::Undecided;
        result.outcome = answer.outcome;
        result.moves = std::move(answer.moves);
        return answer.outcome;
    }

    // Nodes the budget has left, no more than can be added to any count.
    uint64_t Left(const Result& result) const {
        return result.nodes >= mLimits.maxNodes ? 0
                                                : std::min(mLimits.maxNodes - result.nodes, UINT64_MAX / 2);
    }

    bool Spent(const Result& result) const {
        if (result.nodes >= mLimits.maxNodes) return true;
        if (mLimits.stop && mLimits.stop->load(std::memory_order_relaxed)) return true;
        if (mLimits.maxSeconds <= 0) return false;
        std::chrono::duration<double> spent = std::chrono::steady_clock::now() - mStartTime;
        return spent.count() > mLimits.maxSeconds;
    }

    struct Frame {
        State state;
        std::vector<Macro> moves;
        // After each move and the safe moves that follow it, and their hashes; never shrunk, so that
        // a frame used again constructs no positions.
        std::vector<State> children;
        std::vector<uint64_t> keys;
        std::vector<uint8_t> touched;  // the piles each child's moves changed (see mTouched)
        // The hashes of the position's piles and their sum; a child's frame takes them over and
        // hashes again only the piles its moves changed.
        uint64_t piles[TABLEAU];
        uint64_t sum = 0;
        bool hashed = false;
        size_t next = 0;
        int stall = 0;
        bool offered = false;  // given to an idle thread of the crew
    };

    // A depth-first search that cuts no move, kept from round to round. Its own table and stack are
    // swapped in while it runs.
    struct Resumable {
        VisitedSet visited{0, false};
        std::vector<Frame> frames;
        size_t depth = 0;
        bool started = false;
        bool full = false;
        // The other threads' searches, each with its own stack, once rounds run on several threads;
        // from then on every round does, since their stacks are part of the search.
        std::vector<std::unique_ptr<Search>> helpers;
    };

    // A position on one thread's stack that an idle thread searches too, with the line to it.
    struct Gift {
        State state;
        std::vector<Macro> path;
    };

    // The threads of one round of a full search on several threads. They share one table: a
    // position goes in once, and the thread that put it there expands it fully unless the round
    // stops short. So when every thread has run out of its stack and none stopped short, every
    // position reachable from the deal has been expanded and none is won: the deal is lost. Two
    // threads that both find a position new only both search below it. A thread that runs out of
    // its own stack waits for a position from another thread's stack (a Gift) and searches it as
    // well, its moves shared with the giver through the table. Every thread takes the moves in the
    // same order: the positions taken already are in the table, so each one goes down the first
    // branch nearest the deal that no other has taken, the largest part left as a rule. Shuffled
    // orders kept them apart no better and searched worse moves first (810 draw one: 6 % more
    // nodes).
    struct Crew {
        explicit Crew(unsigned threads) : busy(threads) {}
        std::atomic<bool> halt{false};  // a win: all leave
        std::atomic<int> hungry{0};     // threads waiting for a gift
        std::atomic<int64_t> left{0};   // nodes of the round not yet handed out
        std::mutex mutex;               // guards what follows
        std::condition_variable wake;
        unsigned busy;         // threads still searching
        bool stopped = false;  // one stopped short: no proof of loss this round
        Search* winner = nullptr;
        std::optional<Gift> gift;
    };

    // Runs the full search until the node count `upto`; undecided when it stops short.
    Outcome Continue(Result& result, uint64_t upto) {
        if (!mMain.started) {
            mMain.visited = NewTable();
            mMain.started = true;
        }
        std::swap(mVisited, mMain.visited);
        std::swap(mFrames, mMain.frames);
        Outcome outcome;
        if (!mMain.helpers.empty() ||
            (mLimits.threads > 1 && upto >= result.nodes + SHARED_ROUND && mVisited.Shareable())) {
            outcome = Together(result, upto);
        } else {
            outcome = Explore(result, 0, upto, &mMain.depth);
        }
        mMain.full = mVisited.Full();
        std::swap(mVisited, mMain.visited);
        std::swap(mFrames, mMain.frames);
        return outcome;
    }

    // A round of the full search on mLimits.threads threads, which take the round's nodes in
    // batches. The table cannot grow while shared: when it should, the threads stop, it grows and
    // they go on.
    Outcome Together(Result& result, uint64_t upto) {
        const unsigned threads = std::min(mLimits.threads, MAX_THREADS);
        while (mMain.helpers.size() + 1 < threads) {
            auto helper = std::make_unique<Search>(mStart, mSuitOfPile, mDraw, mLimits, mQuarters);
            helper->mStartTime = mStartTime;
            mMain.helpers.push_back(std::move(helper));
        }
        for (;;) {
            mVisited.Share(threads);
            Crew crew(threads);
            uint64_t left = upto > result.nodes ? upto - result.nodes : 0;
            crew.left.store(static_cast<int64_t>(std::min<uint64_t>(left, INT64_MAX)));
            std::vector<std::thread> running;
            for (auto& helper : mMain.helpers) {
                Search& h = *helper;
                h.mVisited = mVisited.View();
                h.mCrew = &crew;
                running.emplace_back([&h] {
                    h.Work(h.mOwn);
                    h.mVisited.Flush();
                });
            }
            mCrew = &crew;
            Work(result);
            mVisited.Flush();
            for (std::thread& thread : running) thread.join();
            mCrew = nullptr;
            for (auto& helper : mMain.helpers) {
                result.nodes += helper->mOwn.nodes - helper->mCounted;
                helper->mCounted = helper->mOwn.nodes;
                helper->mVisited = VisitedSet();
                helper->mCrew = nullptr;
            }
            bool grow = mVisited.Full();
            mVisited.Unshare();
            if (crew.winner) {
                if (crew.winner != this) {
                    result.moves = std::move(crew.winner->mOwn.moves);
                    result.outcome = Outcome::Won;
                }
                return Outcome::Won;
            }
            if (!crew.stopped) return Outcome::Unwinnable;
            if (!grow || mVisited.Full() || Spent(result)) return Outcome::Undecided;
        }
    }

    // One thread's part of a round: its own stack, then gifts from the others' until all are idle.
    void Work(Result& result) {
        for (;;) {
            Outcome outcome = Explore(result, 0, result.nodes, &mMain.depth);
            if (outcome != Outcome::Unwinnable) return Leave(outcome);
            std::optional<Gift> gift = Wait();
            if (!gift) return;
            mPrefix = std::move(gift->path);
            if (mFrames.empty()) mFrames.resize(1);
            mFrames[0].state = gift->state;
            mFrames[0].stall = 0;
            mFrames[0].offered = false;
            mFrames[0].hashed = false;
            Expand(mFrames[0]);
            mMain.depth = 1;
        }
    }

    // Whether a thread of a crew may go on past its node count `limit`, which it moves on if so.
    bool Allot(const Result& result, uint64_t& limit) {
        if (!mCrew) return false;
        int64_t left = mCrew->left.fetch_sub(ALLOTMENT, std::memory_order_relaxed);
        if (left <= 0) return false;
        limit = result.nodes + std::min<uint64_t>(left, ALLOTMENT);
        return true;
    }

    void Leave(Outcome outcome) {
        std::lock_guard<std::mutex> lock(mCrew->mutex);
        --mCrew->busy;
        if (outcome == Outcome::Won && !mCrew->winner) {
            mCrew->winner = this;
            mCrew->halt.store(true, std::memory_order_relaxed);
        }
        if (outcome == Outcome::Undecided) mCrew->stopped = true;
        mCrew->wake.notify_all();
    }

    // Waits, its own stack spent, for a gift; none when every thread is waiting or the round is over.
    std::optional<Gift> Wait() {
        std::unique_lock<std::mutex> lock(mCrew->mutex);
        --mCrew->busy;
        mCrew->hungry.fetch_add(1, std::memory_order_relaxed);
        for (;;) {
            if (mCrew->gift) {
                std::optional<Gift> gift = std::move(mCrew->gift);
                mCrew->gift.reset();
                ++mCrew->busy;
                mCrew->hungry.fetch_sub(1, std::memory_order_relaxed);
                return gift;
            }
            if (mCrew->busy == 0 || mCrew->halt.load(std::memory_order_relaxed)) {
                mCrew->hungry.fetch_sub(1, std::memory_order_relaxed);
                mCrew->wake.notify_all();
                return std::nullopt;
            }
            mCrew->wake.wait(lock);
        }
    }

    // Gives a waiting thread the lowest position of the stack with moves not yet taken: the one
    // with the most left below it, as a rule. Each position is given once.
    void Offer(size_t depth) {
        for (size_t i = 0; i < depth; ++i) {
            Frame& frame = mFrames[i];
            if (frame.offered || frame.next >= frame.moves.size()) continue;
            std::lock_guard<std::mutex> lock(mCrew->mutex);
            if (mCrew->gift || mCrew->hungry.load(std::memory_order_relaxed) == 0) return;
            Gift gift{frame.state, mPrefix};
            for (size_t j = 0; j < i; ++j) gift.path.push_back(mFrames[j].moves[mFrames[j].next - 1]);
            mCrew->gift = std::move(gift);
            frame.offered = true;
            mCrew->wake.notify_one();
            return;
        }
    }

    // The first look of the draw-one search of a draw-three deal; its loss counts only when no line
    // was cut.
    Outcome Glance(uint64_t nodes) {
        Outcome outcome = Explore(mOwn, GLANCE_STALL, mOwn.nodes + nodes);
        Ends(mOwn, outcome);
        return outcome;
    }

    // For the draw-one search of a draw-three deal, where only a loss is of use: `nodes` more of the
    // full search.
    Outcome ProveLoss(uint64_t nodes) {
        if (!mMain.started && CannotBeWon(mOpening, mDraw)) return Outcome::Unwinnable;
        return Continue(mOwn, mOwn.nodes + nodes);
    }

    // The moves of the frame's position and the positions they lead to. The table slots of all of
    // them are fetched at once, so that looking each one up later seldom waits for memory.
    void Expand(Frame& frame) {
        Generate(frame);
        size_t n = frame.moves.size();
        if (frame.children.size() < n) {
            frame.children.resize(n);
            frame.keys.resize(n);
            frame.touched.resize(n);
        }
        if (!frame.hashed) {
            frame.sum = 0;
            for (int k = 0; k < TABLEAU; ++k) frame.sum += frame.piles[k] = PileHash(frame.state.tab[k]);
            frame.hashed = true;
        }
        for (size_t i = 0; i < n; ++i) {
            State& child = frame.children[i];
            child = frame.state;
            mTouched = 0;
            Apply(child, frame.moves[i], nullptr);
            AutoMoves(child, nullptr, !SendsUp(frame.moves[i]));  // every frame's position is settled
            frame.keys[i] = HashAfter(child, frame.piles, frame.sum);
            frame.touched[i] = mTouched;
            Fetch(child, frame.keys[i]);
        }
    }

    // Depth-first search from the deal. With `stallLimit` > 0 a line is cut after that many moves
    // in a row that turn no card (the search is then no proof).
    // With `resume`, a search that stops short keeps its stack in mFrames and its depth in *resume,
    // and the next call goes on from there.
    Outcome Explore(Result& result, int stallLimit, uint64_t nodeLimit, size_t* resume = nullptr) {
        size_t depth = resume ? *resume : 0;
        if (depth == 0) {
            mPrefix.clear();
            if (Won(mOpening)) return Finish(result, 0);
            Seen(mOpening);
            if (mFrames.empty()) mFrames.resize(1);
            mFrames[0].state = mOpening;
            mFrames[0].stall = 0;
            mFrames[0].offered = false;
            mFrames[0].hashed = false;
            Expand(mFrames[0]);
            depth = 1;
        }
        auto stop = [&] {
            if (resume) *resume = depth;
            return Outcome::Undecided;
        };
        bool cut = false;
        while (depth > 0) {
            Frame& frame = mFrames[depth - 1];
            if (frame.next == frame.moves.size()) {
                --depth;
                continue;
            }
            if (result.nodes >= nodeLimit && !Allot(result, nodeLimit)) return stop();
            if (mCrew) {
                if (mCrew->halt.load(std::memory_order_relaxed)) return stop();
                if (mCrew->hungry.load(std::memory_order_relaxed) > 0 && (result.nodes & 63) == 0)
                    Offer(depth);
            }
            const size_t at = frame.next++;
            const State& child = frame.children[at];
            // The slots fetched in Expand are long gone when the search comes back from a subtree.
            if (at + 1 < frame.moves.size()) Fetch(frame.children[at + 1], frame.keys[at + 1]);
            ++result.nodes;
            if (Won(child)) {
                mPath = mPrefix;
                for (size_t i = 0; i < depth; ++i) mPath.push_back(mFrames[i].moves[mFrames[i].next - 1]);
                return Finish(result, mPath.size());
            }
            // Counted only where lines are cut by it.
            int stall = stallLimit > 0 && Progress(child) <= Progress(frame.state) ? frame.stall + 1 : 0;
            if (stallLimit > 0 && stall > stallLimit) {
                cut = true;
                continue;
            }
            if (!Seen(child, frame.keys[at], frame.state.waiting != NO_CARD,
                      !LaysOnlyStockCards(frame.moves[at])))
                continue;
            if (CannotBeWon(child, mDraw)) continue;  // so every position below it is lost too
            // Pushed before any stop, so that a search going on later expands every position it saw.
            if (mFrames.size() <= depth) mFrames.emplace_back();
            Frame& next = mFrames[depth];  // may move the frames, so `frame` and `child` are not used below
            const Frame& parent = mFrames[depth - 1];
            next.state = parent.children[at];
            next.stall = stall;
            next.offered = false;
            std::copy(std::begin(parent.piles), std::end(parent.piles), next.piles);
            next.sum = parent.sum;
            for (unsigned piles = parent.touched[at]; piles != 0; piles &= piles - 1) {
                int k = std::countr_zero(piles);
                uint64_t hash = PileHash(next.state.tab[k]);
                next.sum += hash - next.piles[k];
                next.piles[k] = hash;
            }
            next.hashed = true;
            Expand(next);
            ++depth;
            if ((result.nodes >= nodeLimit && !Allot(result, nodeLimit)) || mVisited.Full() ||
                OutOfTime(result.nodes))
                return stop();
        }
        return cut ? Outcome::Undecided : Outcome::Unwinnable;
    }

    static int Progress(const State& s) {
        int progress = 0;
        for (const Pile& pile : s.tab) progress -= pile.down;
        return progress;
    }

    size_t MaxBytes() const {
        return (mLimits.maxTableBytes ? mLimits.maxTableBytes : TABLE_BYTES) / 4 * mQuarters;
    }
    // An empty table of seen positions that may grow to this search's part of the budget; in draw
    // three with the waste marks.
    VisitedSet NewTable() const { return VisitedSet(MaxBytes(), mDraw == 3); }

    // Whether a phase settled the deal; starts the next phase afresh when not.
    bool Ends(Result& result, Outcome outcome) {
        result.outcome = outcome;
        if (outcome != Outcome::Undecided) return true;
        mVisited = NewTable();
        return false;
    }

    // The node count a phase may reach: `nodes` more, but no further than 1/`part` of the budget.
    uint64_t Upto(const Result& result, uint64_t nodes, uint64_t part) const {
        return std::min(mLimits.maxNodes / part, result.nodes + nodes);
    }

    // Draw one reaches every talon card that draw three does and more, so a deal lost in draw one is
    // lost in draw three; without the draw-three waste position there are far fewer positions to
    // rule out. Of a draw-one answer only a loss holds for draw three.
    static Outcome LossOnly(Outcome inDrawOne) {
        return inDrawOne == Outcome::Unwinnable ? inDrawOne : Outcome::Undecided;
    }

    bool OutOfTime(uint64_t nodes) const {
        if ((nodes & 1023) != 0) return false;
        if (mLimits.stop && mLimits.stop->load(std::memory_order_relaxed)) return true;
        if (mLimits.maxSeconds <= 0) return false;
        std::chrono::duration<double> spent = std::chrono::steady_clock::now() - mStartTime;
        return spent.count() > mLimits.maxSeconds;
    }

    Outcome Finish(Result& result, size_t depth) {
        // Replays the chosen moves from the deal, this time writing out every real move.
        Writer writer(mDraw, mSuitOfPile);
        State state = mStart;
        AutoMoves(state, &writer);
        for (size_t i = 0; i < depth; ++i) {
            Apply(state, mPath[i], &writer);
            AutoMoves(state, &writer);
        }
        result.outcome = Outcome::Won;
        result.moves = writer.Take();
        return Outcome::Won;
    }

    static bool Won(const State& s) { return s.found[0] + s.found[1] + s.found[2] + s.found[3] == 52; }

    static bool CanFound(const State& s, int card) { return s.found[SuitOf(card)] == RankOf(card) - 1; }

    // A card may go up at once when no card still in play could ever need it as a base: both suits
    // of the other colour are up to rank - 1 (so nothing can be laid on it) and the other suit of its
    // colour is up to rank - 2 (so nothing that could be laid on those needs them down). AutoMoves
    // counts on this and SafeFromTalon asking the foundations alone.
    static bool SafeToFound(const State& s, int card) {
        if (!CanFound(s, card)) return false;
        int rank = RankOf(card);
        if (rank <= 2) return true;
        int suit = SuitOf(card);
        int other = suit ^ 2;  // same colour
        return s.found[suit ^ 1] >= rank - 1 && s.found[other ^ 1] >= rank - 1 && s.found[other] >= rank - 2;
    }

    void RemoveFromTalon(State& s, int index) {
        int card = s.talon[index];
        s.talonMask &= ~(1u << mTalonIndex[card]);
        std::memmove(s.talon + index, s.talon + index + 1, s.talonSize - index - 1);
        --s.talonSize;
        s.pos = static_cast<uint8_t>(index);  // the card below becomes the waste top
    }

    // Sends up every card that is safe to send up, as long as there is one. Only the next card of each
    // suit can go, so that is all it looks at; mostly it lies buried, so the tops are asked first.
    // `settled`: `s` comes by a move that sent no card up from a position where none could go. Whether
    // a card may go up hangs only on the foundations and grows with them (SafeToFound, SafeFromTalon),
    // which that move did not raise, and the talon only shrank, so until a card goes up only the new
    // tops of the piles the move changed (mTouched) can.
    // In draw three the talon card that may go up (LastOnCycle) changes with the talon and the waste
    // position, which a move that sent no card up may have changed, so it is asked after every move.
    void AutoMoves(State& s, Writer* out, bool settled = false) {
        uint64_t tops = Tops(s, settled ? mTouched : ALL_PILES);
        if (settled && !((tops | LastOnCycle(s)) & NextCards(s))) return;
        bool talonToo = !settled;
        for (bool moved = true; moved;) {
            moved = false;
            for (int suit = 0; suit < 4; ++suit) {
                if (s.found[suit] == 13) continue;
                int card = suit * 13 + s.found[suit];
                bool talon = mDraw == 1 ? talonToo && InTalon(s, card) : (LastOnCycle(s) >> card) & 1;
                if (!((tops >> card) & 1) && !talon) continue;
                if (!(talon && mDraw == 1 ? SafeFromTalon(s, card) : SafeToFound(s, card))) continue;
                SendUp(s, card, out);
                moved = true;
                tops = Tops(s, ALL_PILES);
                talonToo = true;
            }
        }
    }

    // The top cards of the tableau piles in `piles`, a bit per card id.
    static uint64_t Tops(const State& s, unsigned piles) {
        uint64_t tops = 0;
        for (; piles != 0; piles &= piles - 1) {
            const Pile& pile = s.tab[std::countr_zero(piles)];
            if (pile.size > 0) tops |= uint64_t(1) << pile.Top();
        }
        return tops;
    }

    // The card each foundation takes next, a bit per card id.
    static uint64_t NextCards(const State& s) {
        // Spelt out, as the loop is not unrolled and this is asked for every child; none above a King.
        auto next = [&](int suit) { return ((uint64_t(1) << s.found[suit]) & 0x1FFF) << (suit * 13); };
        return next(0) | next(1) | next(2) | next(3);
    }

    // Whether each step of `m` lays a card from the stock.
    static bool LaysOnlyStockCards(const Macro& m) {
        for (int i = 0; i < m.stepCount; ++i) {
            if (m.steps[i].kind != Kind::TalonToTab) return false;
        }
        return true;
    }

    static bool SendsUp(const Macro& m) {
        for (int i = 0; i < m.stepCount; ++i) {
            if (m.steps[i].kind == Kind::TabToFound || m.steps[i].kind == Kind::TalonToFound) return true;
        }
        return false;
    }

    // Sends `card` up from the top of a tableau pile or, in draw one, from the talon; false when it
    // lies elsewhere.
    bool SendUp(State& s, int card, Writer* out) {
        for (int k = 0; k < TABLEAU; ++k) {
            const Pile& pile = s.tab[k];
            if (pile.size == 0 || pile.Top() != card) continue;
            ApplyStep(s, {Kind::TabToFound, static_cast<uint8_t>(k), 0, 1}, out);
            return true;
        }
        return SendUpFromTalon(s, card, out);
    }

    // In draw one every talon card can be reached at any time and the order of the rest does not
    // matter, so a talon card is no base and hides nothing: only the cards of its suit under it on
    // the foundation may want it gone. When both suits of the other colour are up to rank - 2 and the
    // other suit of its colour to rank - 3, the cards up to those ranks (and its own suit's up to
    // rank - 1) take only each other, so a line that leaves them up wins as well as one that brings
    // them down. Along such a line the card sent up early stays its foundation's top until the line
    // sends it up (skipped then) or lays it down, which it may do from the foundation just as well.
    bool SafeFromTalon(const State& s, int card) const {
        int rank = RankOf(card);
        int suit = SuitOf(card);
        int other = suit ^ 2;  // same colour
        return CanFound(s, card) && s.found[suit ^ 1] >= rank - 2 && s.found[other ^ 1] >= rank - 2 &&
               s.found[other] >= rank - 3;
    }

    // In draw three, the last card of the talon, as a bit by card id, when the waste lies on the
    // cycle that draws from an empty waste go round (Seen); else 0. Taking out any other card shifts
    // which cards the draws reach, so that stays a choice of the search. Taking out the last one from
    // there leaves the waste on the cycle of the talon without it, and that talon with the waste at
    // any position p (a line without the card up may move the waste) reaches every card but that one
    // that the talon with it reaches from p: the cards before the last keep their places, the draws
    // from p meet the same ones, and where the longer talon's draws stop at its last card (or at the
    // one before it) the shorter one's stop at its own last card, the one before. Taking out another
    // card keeps that so at the same waste position, and taking out the last card as well leaves the
    // same talon. So when that card is safe to go up (SafeToFound: no card ever needs it down), it
    // goes up at once.
    uint64_t LastOnCycle(const State& s) const {
        int n = s.talonSize;
        if (mDraw != 3 || n == 0 || (s.pos % 3 != 0 && s.pos != n)) return 0;
        return uint64_t(1) << s.talon[n - 1];
    }

    // Sends up `card` from the talon in draw one, or from the end of the talon in draw three (see
    // LastOnCycle); false when it lies elsewhere.
    bool SendUpFromTalon(State& s, int card, Writer* out) {
        if (!InTalon(s, card) || (mDraw == 3 && s.talon[s.talonSize - 1] != card)) return false;
        int i = 0;
        while (s.talon[i] != card) ++i;
        ApplyStep(s, {Kind::TalonToFound, static_cast<uint8_t>(i), 0, 1}, out);
        return true;
    }

    void Apply(State& s, const Macro& m, Writer* out) {
        for (int i = 0; i < m.stepCount; ++i) ApplyStep(s, m.steps[i], out);
        s.waiting = WaitingAfter(s, m);
    }

    // In draw one a stock card comes down only to carry a card: moving it on, or the card under it
    // with it, could be done by laying it there then, and it could go up from the stock as well. So
    // a winning line can wait with laying it, and with the step that prepared it (see Macro), until
    // right before the card it carries comes: after a move whose last step lays it, the next move
    // lays a card on it, or is a foundation card coming down so that one under it can, which passes
    // the wait on. Nothing goes up in between, since such moves only lower the foundations.
    uint8_t WaitingAfter(const State& s, const Macro& m) const {
        const Step& last = m.steps[m.stepCount - 1];
        if (mDraw != 1) return NO_CARD;
        if (last.kind == Kind::TalonToTab) return static_cast<uint8_t>(s.tab[last.b].Top());
        bool passes = m.stepCount == 1 && last.kind == Kind::FoundToTab && s.waiting != NO_CARD &&
                      s.tab[last.b].size > 1 && s.tab[last.b].cards[s.tab[last.b].size - 2] != s.waiting;
        return passes ? s.waiting : NO_CARD;
    }

    // Whether `m` keeps to the wait for a card laid on the stock card `waiting` in pile `pile`.
    static bool KeepsWaiting(const Macro& m, int pile) {
        if (m.stepCount == 1 && m.steps[0].kind == Kind::FoundToTab) return true;
        for (int i = 0; i < m.stepCount; ++i) {
            const Step& step = m.steps[i];
            if (step.kind != Kind::TabToFound && step.kind != Kind::TalonToFound && step.b == pile)
                return true;
        }
        return false;
    }

    [[gnu::always_inline]] void ApplyStep(State& s, const Step& m, Writer* out) {
        switch (m.kind) {
            case Kind::TabToFound: {
                mTouched |= 1u << m.a;
                Pile& pile = s.tab[m.a];
                int card = pile.Top();
                if (out) out->Add(FIRST_TABLEAU + m.a, out->PlaceOnFoundation(card), 1);
                ++s.found[SuitOf(card)];
                --pile.size;
                TurnTop(pile);
                break;
            }
            case Kind::TalonToFound: {
                int card = s.talon[m.a];
                if (out) {
                    out->DrawTo(s.pos, m.a + 1, s.talonSize);
                    out->Add(WASTE, out->PlaceOnFoundation(card), 1);
                }
                ++s.found[SuitOf(card)];
                RemoveFromTalon(s, m.a);
                break;
            }
            case Kind::TabToTab: {
                mTouched |= (1u << m.a) | (1u << m.b);
                Pile& from = s.tab[m.a];
                Pile& to = s.tab[m.b];
                // Mostly a card or two, fewer than a call to copy them costs.
                uint8_t* into = to.cards + to.size;
                const uint8_t* run = from.cards + from.size - m.count;
                for (int i = 0; i < m.count; ++i) into[i] = run[i];
                to.size += m.count;
                from.size -= m.count;
                TurnTop(from);
                if (out) out->Add(FIRST_TABLEAU + m.a, FIRST_TABLEAU + m.b, m.count);
                break;
            }
            case Kind::TalonToTab: {
                mTouched |= 1u << m.b;
                int card = s.talon[m.a];
                if (out) {
                    out->DrawTo(s.pos, m.a + 1, s.talonSize);
                    out->Add(WASTE, FIRST_TABLEAU + m.b, 1);
                }
                Pile& to = s.tab[m.b];
                to.cards[to.size++] = static_cast<uint8_t>(card);
                RemoveFromTalon(s, m.a);
                break;
            }
            case Kind::FoundToTab: {
                mTouched |= 1u << m.b;
                int card = m.a * 13 + s.found[m.a] - 1;
                if (out) out->Add(out->TakeFromFoundation(card), FIRST_TABLEAU + m.b, 1);
                --s.found[m.a];
                Pile& to = s.tab[m.b];
                to.cards[to.size++] = static_cast<uint8_t>(card);
                break;
            }
        }
    }

    // The talon positions of those of `cards` that lie in the talon, a bit each. The talon keeps the
    // order it was dealt in, so a card lies behind the dealt cards before it that are still there.
    uint32_t TalonPlaces(const State& s, uint64_t cards) const {
        uint32_t places = 0;
        for (; cards != 0; cards &= cards - 1) {
            unsigned dealt = mTalonIndex[std::countr_zero(cards)];
            if (dealt < TALON && ((s.talonMask >> dealt) & 1))
                places |= 1u << Count(s.talonMask & ((1u << dealt) - 1));
        }
        return places;
    }
    // The bits set in `x`; std::popcount is a call where the target may lack the instruction.
    static int Count(uint32_t x) {
        x -= (x >> 1) & 0x55555555u;
        x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
        return static_cast<int>((((x + (x >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
    }
    static uint32_t AllPlaces(const State& s) { return (uint32_t(1) << s.talonSize) - 1; }

    // Talon positions of `places` whose card can be brought to the waste top by draws and refills
    // alone, in the order the draws reach them, with the number of such moves it takes.
    int Reachable(const State& s, uint32_t places, uint8_t* index, uint8_t* cost) const {
        int n = s.talonSize;
        int count = 0;
        if (places == 0) return 0;
        if (mDraw == 1) {
            for (; places != 0; places &= places - 1) {
                int q = std::countr_zero(places) + 1;
                index[count] = static_cast<uint8_t>(q - 1);
                cost[count++] = static_cast<uint8_t>(q >= s.pos ? q - s.pos : (n - s.pos) + 1 + q);
            }
            return count;
        }
        uint32_t seen = 0;
        int cur = s.pos;
        for (int steps = 0; !(seen & (1u << cur)); ++steps) {
            seen |= 1u << cur;
            if (cur > 0 && ((places >> (cur - 1)) & 1)) {
                index[count] = static_cast<uint8_t>(cur - 1);
                cost[count++] = static_cast<uint8_t>(steps);
            }
            cur = cur == n ? 0 : std::min(cur + mDraw, n);
        }
        return count;
    }

    void Generate(Frame& frame) {
        frame.next = 0;
        std::vector<Macro>& moves = frame.moves;
        moves.clear();
        const State& s = frame.state;
        Remember(0, s);
        auto single = [&](Kind kind, int a, int b, int count, int score) {
            Macro m{};
            m.steps[0] = {kind, static_cast<uint8_t>(a), static_cast<uint8_t>(b),
                          static_cast<uint8_t>(count)};
            m.stepCount = 1;
            m.score = static_cast<int16_t>(score);
            moves.push_back(m);
        };
        // A preparing step followed by every step that lays a card on `target` (or, for an uncovered
        // card, sends it up).
        auto prepared = [&](Step first, int target, bool foundationToo, int score) {
            State after = s;
            mTouched = 0;
            ApplyStep(after, first, nullptr);
            size_t begin = mSteps.size();
            Remember(1, after, mTouched);
            StepsOnto(after, target, foundationToo);
            mMemo[1].state = nullptr;
            for (size_t i = begin; i < mSteps.size(); ++i) {
                Macro m{};
                m.steps[0] = first;
                m.steps[1] = mSteps[i].step;
                m.stepCount = 2;
                m.score = static_cast<int16_t>(score + mSteps[i].score);
                moves.push_back(m);
            }
            mSteps.resize(begin);
        };
        int firstEmpty = FirstEmpty(s);
        const uint64_t onto = AcceptedByAny(s);
        // The cards each pile takes, none for an empty pile after the first.
        uint64_t takes[TABLEAU];
        for (int d = 0; d < TABLEAU; ++d)
            takes[d] = s.tab[d].size == 0 && d != firstEmpty ? 0 : AcceptedBy(s.tab[d]);
        const Memo& memo = Recall(s);

        for (int k = 0; k < TABLEAU; ++k) {
            const Pile& pile = s.tab[k];
            if (pile.size == 0) continue;
            if (CanFound(s, pile.Top())) {
                bool turns = pile.size - 1 == pile.down && pile.down > 0;
                single(Kind::TabToFound, k, 0, 1, turns ? 900 + pile.down : 600);
            }
            if (!(memo.inPile[k] & onto)) continue;
            for (int i = pile.down; i < pile.size; ++i) {
                int card = pile.cards[i];
                if (!((onto >> card) & 1)) continue;
                int count = pile.size - i;
                bool turns = i == pile.down && pile.down > 0;
                bool empties = i == 0;
                if (!turns && !empties && !PartialRunUseful(s, k, i)) continue;
                if (empties && !KingWaitingIn(s)) continue;
                for (int d = 0; d < TABLEAU; ++d) {
                    // A King alone in its pile gains nothing by changing piles; empty piles are alike.
                    if (d == k || !((takes[d] >> card) & 1) || (empties && s.tab[d].size == 0)) continue;
                    Step step{Kind::TabToTab, static_cast<uint8_t>(k), static_cast<uint8_t>(d),
                              static_cast<uint8_t>(count)};
                    if (turns) {
                        single(Kind::TabToTab, k, d, count, 800 + pile.down * 4 - count);
                    } else if (empties) {
                        prepared(step, k, false, 300);
                    } else {
                        prepared(step, k, true, 100);
                    }
                }
            }
        }

        uint8_t index[TALON + 1];
        uint8_t cost[TALON + 1];
        // Only a card that can go up or be laid on a pile has a move.
        int reach = Reachable(s, TalonPlaces(s, onto | NextCards(s)), index, cost);
        for (int r = 0; r < reach; ++r) {
            int card = s.talon[index[r]];
            if (CanFound(s, card)) single(Kind::TalonToFound, index[r], 0, 1, 700 - cost[r]);
            if (!((onto >> card) & 1)) continue;
            for (int d = 0; d < TABLEAU; ++d) {
                if (!((takes[d] >> card) & 1)) continue;
                // In draw one the talon order does not matter, so a talon card only goes down to
                // carry another card. In draw three taking it out also shifts what the draws reach.
                if (mDraw == 1) {
                    if (!Carries(s, card)) continue;
                    prepared({Kind::TalonToTab, index[r], static_cast<uint8_t>(d), 1}, d, false,
                             400 - cost[r]);
                } else if (!LeavesByFoundation(s, card)) {
                    single(Kind::TalonToTab, index[r], d, 1, 500 - cost[r]);
                }
            }
        }

        for (int suit = 0; suit < 4; ++suit) {
            if (s.found[suit] == 0) continue;
            // Coming down helps to carry another card, laid on this one right after, or to let a card
            // under it come down, which may take other moves first.
            int card = suit * 13 + s.found[suit] - 1;
            if (!((onto >> card) & 1)) continue;
            bool under = UnderComesDownUseful(s, suit);
            if (!under && !Carries(s, card)) continue;
            for (int d = 0; d < TABLEAU; ++d) {
                if (!((takes[d] >> card) & 1)) continue;
                Step step{Kind::FoundToTab, static_cast<uint8_t>(suit), static_cast<uint8_t>(d), 1};
                if (under) {
                    single(step.kind, step.a, step.b, 1, 0);
                } else {
                    prepared(step, d, false, 0);
                }
            }
        }
        if (s.waiting != NO_CARD) {
            int pile = -1;
            for (int k = 0; k < TABLEAU; ++k) {
                if (s.tab[k].size > 0 && s.tab[k].Top() == s.waiting) pile = k;
            }
            if (pile >= 0) {
                moves.erase(std::remove_if(moves.begin(), moves.end(),
                                           [&](const Macro& m) { return !KeepsWaiting(m, pile); }),
                            moves.end());
            }
        }
        if (mJitter) {
            for (Macro& m : moves) m.score = static_cast<int16_t>(m.score + mJitter->Below(JITTER));
        }
        SortByScore(moves);
    }

    // Best first, equal scores in the order generated. The lists are short, and std::stable_sort
    // would take a buffer from the heap for each.
    static void SortByScore(std::vector<Macro>& moves) {
        for (size_t i = 1; i < moves.size(); ++i) {
            Macro m = moves[i];
            size_t j = i;
            for (; j > 0 && moves[j - 1].score < m.score; --j) moves[j] = moves[j - 1];
            moves[j] = m;
        }
    }

    static int FirstEmpty(const State& s) {
        for (int k = 0; k < TABLEAU; ++k) {
            if (s.tab[k].size == 0) return k;
        }
        return -1;
    }

    struct ScoredStep {
        Step step;
        int score;
    };

    // Appends to mSteps every step that lays a card on tableau pile `target` and, when asked, the
    // step that sends its top card up.
    void StepsOnto(const State& s, int target, bool foundationToo) {
        const Pile& to = s.tab[target];
        const uint64_t accepts = AcceptedBy(to);
        if (foundationToo && to.size > 0 && CanFound(s, to.Top())) {
            mSteps.push_back({{Kind::TabToFound, static_cast<uint8_t>(target), 0, 1}, 200});
        }
        const Memo& memo = Recall(s);
        for (int k = 0; k < TABLEAU; ++k) {
            if (k == target || !(memo.inPile[k] & accepts)) continue;
            const Pile& pile = s.tab[k];
            for (int i = pile.down; i < pile.size; ++i) {
                int card = pile.cards[i];
                if (!((accepts >> card) & 1)) continue;
                if (to.size == 0 && i == 0) continue;  // a King-led pile moving to an empty pile
                bool turns = i == pile.down && pile.down > 0;
                // The laid card must itself gain by moving, or the pair could wait as a whole.
                if (!turns && !(i == 0 ? KingWaitingIn(s)
                                       : CanFound(s, pile.cards[i - 1]) || PartialRunUseful(s, k, i))) {
                    continue;
                }
                mSteps.push_back({{Kind::TabToTab, static_cast<uint8_t>(k), static_cast<uint8_t>(target),
                                   static_cast<uint8_t>(pile.size - i)},
                                  turns ? 400 + pile.down : 0});
            }
        }
        uint8_t index[TALON + 1];
        uint8_t cost[TALON + 1];
        // The pile takes at most four cards, mostly none of them in the talon.
        int reach = Reachable(s, TalonPlaces(s, accepts), index, cost);
        for (int r = 0; r < reach; ++r) {
            int card = s.talon[index[r]];
            if (mDraw == 3 || Carries(s, card)) {
                mSteps.push_back(
                    {{Kind::TalonToTab, index[r], static_cast<uint8_t>(target), 1}, 100 - cost[r]});
            }
        }
        for (int suit = 0; suit < 4; ++suit) {
            int card = suit * 13 + s.found[suit] - 1;
            if (s.found[suit] > 0 && ((accepts >> card) & 1) && ComesDownUseful(s, suit)) {
                mSteps.push_back(
                    {{Kind::FoundToTab, static_cast<uint8_t>(suit), static_cast<uint8_t>(target), 1}, -50});
            }
        }
    }

    // Moving only the upper part of a face-up run leaves everything where it was except the card it
    // uncovers, so it can only help if that card then goes up or takes the other card of the moved
    // card's colour and rank (see Answer).
    bool PartialRunUseful(const State& s, int pileIndex, int at) const {
        return (Answers(s).wanted >> s.tab[pileIndex].cards[at]) & 1;
    }

    // Whether laying `card` down could help: one of the two cards that go on it (other colour, one
    // rank lower) is free and gains by moving (see Answer).
    bool Carries(const State& s, int card) const { return (Answers(s).carries >> card) & 1; }

    // Whether a foundation's top card gains by coming down: it carries a card, or a card under it
    // does, which can only come down after it.
    bool ComesDownUseful(const State& s, int suit) const {
        return Answers(s).carries & (((uint64_t(1) << s.found[suit]) - 1) << (suit * 13));
    }
    bool UnderComesDownUseful(const State& s, int suit) const {
        return Answers(s).carries & (((uint64_t(1) << s.found[suit] >> 1) - 1) << (suit * 13));
    }

    // Whether a draw-three talon card the draws reach gains nothing by going down on the tableau
    // that going up would not give: it can go up and carries no card. Going up takes it out of the
    // talon just the same, so what the draws reach is the same; and while a line keeps it down it
    // stays the top of its foundation, as nothing of its suit goes up over it (a card that would go
    // up over it by itself would find it safe to go up as well, and it goes up from the top of its
    // pile by itself then too). So it can come down onto the same place when the line first lays
    // a card on it, which makes it carry, or moves it, or brings a card of its suit down, which it
    // could then follow. The same holds for the card a base was made of, from a foundation, to lay
    // it on: so no base is made for it either (see Answer).
    bool LeavesByFoundation(const State& s, int card) const { return CanFound(s, card) && !Carries(s, card); }

    // Whether draws and refills alone bring the talon card `card` to the waste top.
    bool DrawsReach(const State& s, int card) const { return (Recall(s).reach >> card) & 1; }
    uint64_t ReachMask(const State& s) const {
        uint8_t index[TALON + 1];
        uint8_t cost[TALON + 1];
        int reach = Reachable(s, AllPlaces(s), index, cost);
        uint64_t mask = 0;
        for (int r = 0; r < reach; ++r) mask |= uint64_t(1) << s.talon[index[r]];
        return mask;
    }

    // Answers kept for the position being expanded (0) and the one after its preparing step (1), the
    // only positions the move generation asks about; found at the first question, since many a
    // preparing step leads to none.
    struct Memo {
        const State* state = nullptr;
        bool filled = false;
        uint8_t touched = 0;       // of 1: the piles its preparing step changed
        bool answered;             // carries and wanted are set
        uint64_t carries;          // the cards Carries is true of
        uint64_t wanted;           // the free cards that gain by moving (see Answer)
        uint64_t faceUp;           // the face-up tableau cards
        uint64_t bases;            // the lowest of them in each pile
        uint64_t turners;          // those of them that lie on a face-down card
        uint64_t inPile[TABLEAU];  // the same by pile
        uint8_t at[52];            // the place of each of them in its pile, pile times 32 plus index
        uint64_t reach;            // talon cards the draws reach
        bool kingWaiting;
    };
    void Remember(int slot, const State& s, uint8_t touched = 0) {
        mMemo[slot].state = &s;
        mMemo[slot].filled = false;
        mMemo[slot].touched = touched;
    }
    // The position after a preparing step differs only in the piles the step changed, so its places
    // are those of the position before with these piles read again.
    void Fill(Memo& memo) const {
        static_assert(MAX_PILE <= 32);
        const State& s = *memo.state;
        unsigned piles = ALL_PILES;
        uint64_t faceUp = 0, bases = 0, turners = 0;
        if (&memo == &mMemo[1]) {
            const Memo& before = Recall(*mMemo[0].state);
            std::memcpy(memo.inPile, before.inPile, sizeof memo.inPile);
            std::memcpy(memo.at, before.at, sizeof memo.at);
            piles = memo.touched;
            uint64_t kept = ~uint64_t(0);
            for (unsigned p = piles; p != 0; p &= p - 1) kept &= ~before.inPile[std::countr_zero(p)];
            faceUp = before.faceUp & kept;
            bases = before.bases & kept;
            turners = before.turners & kept;
        }
        for (; piles != 0; piles &= piles - 1) {
            int k = std::countr_zero(piles);
            const Pile& pile = s.tab[k];
            uint64_t cards = 0;
            for (int i = pile.down; i < pile.size; ++i) {
                cards |= uint64_t(1) << pile.cards[i];
                memo.at[pile.cards[i]] = static_cast<uint8_t>(k << 5 | i);
            }
            memo.inPile[k] = cards;
            faceUp |= cards;
            uint64_t base = pile.size > 0 ? uint64_t(1) << pile.cards[pile.down] : 0;
            bases |= base;
            turners |= pile.down > 0 ? base : 0;
        }
        memo.faceUp = faceUp;
        memo.bases = bases;
        memo.turners = turners;
        memo.answered = false;
        memo.reach = mDraw == 3 ? ReachMask(s) : 0;
        memo.kingWaiting =
            KingWaiting(s, [&](int king) { return (faceUp >> king) & 1 ? memo.at[king] & 31 : -1; });
        memo.filled = true;
    }
    bool InTalon(const State& s, int card) const {
        return mTalonIndex[card] != 0xFF && (s.talonMask & (1u << mTalonIndex[card]));
    }
    Memo& Recall(const State& s) const {
        Memo& memo = mMemo[&s == mMemo[0].state ? 0 : 1];
        if (!memo.filled) Fill(memo);
        return memo;
    }
    bool KingWaitingIn(const State& s) const { return Recall(s).kingWaiting; }

    // Whether a free card gains something by moving (`wanted`): in the tableau it turns a card,
    // empties a pile for a King or uncovers a card that can go up or take the moved card's twin
    // (same colour and rank), which then must gain by moving itself without that last way (the
    // twin's twin is the moved card again, so a second hop would only swap the two); on a
    // foundation it carries another card; in the talon it carries another card and, in draw three,
    // taking it out shifts what the draws reach, which may be all it is for, so there any card the
    // draws reach now counts, unless it can go up (see LeavesByFoundation). A card carries
    // (`carries`) when a card of the other colour one rank lower is wanted. The rank falls along
    // every chain of these questions, so they are answered for all cards at once as masks, each
    // round settling at least one more rank from the Aces up, until nothing changes.
    void Answer(Memo& memo) const {
        const State& s = *memo.state;
        constexpr uint64_t ALL = (uint64_t(1) << 52) - 1;
        constexpr uint64_t SUIT = 0x1FFF;
        // On a foundation: below each suit's next card, summed rather than or-ed, as a full suit's
        // next place is the following suit's first.
        const uint64_t up = (uint64_t(1) << s.found[0]) + (uint64_t(1) << (13 + s.found[1])) +
                            (uint64_t(1) << (26 + s.found[2])) + (uint64_t(1) << (39 + s.found[3])) -
                            0x0008004002001ull;
        const uint64_t next = NextCards(s);
        uint64_t fixed = memo.kingWaiting ? memo.bases : memo.turners;  // the tableau's answers
        for (uint64_t n = next & memo.faceUp; n != 0; n &= n - 1) {
            int at = memo.at[std::countr_zero(n)];
            const Pile& pile = s.tab[at >> 5];
            if ((at & 31) + 1 < pile.size) fixed |= uint64_t(1) << pile.cards[(at & 31) + 1];
        }
        const uint64_t talon = mTalonCards[0][s.talonMask & 0xFF] |
                               mTalonCards[1][(s.talonMask >> 8) & 0xFF] |
                               mTalonCards[2][(s.talonMask >> 16) & 0xFF];
        const uint64_t away = up | talon;  // wanted when they carry
        if (mDraw == 3) fixed |= memo.reach & ~next;
        const uint64_t runs = memo.faceUp & ~memo.bases;
        uint64_t carries = 0, wanted;
        for (;;) {
            uint64_t alone = (away & carries) | fixed;
            wanted = alone | (runs & (((alone >> 26) | (alone << 26)) & ALL));
            uint64_t even = ((wanted | (wanted >> 26)) << 1) & SUIT;
            uint64_t odd = (((wanted >> 13) | (wanted >> 39)) << 1) & SUIT;
            uint64_t more = odd | (odd << 26) | (even << 13) | (even << 39);
            if (more == carries) break;
            carries = more;
        }
        memo.carries = carries;
        memo.wanted = wanted;
        memo.answered = true;
    }
    const Memo& Answers(const State& s) const {
        Memo& memo = Recall(s);
        if (!memo.answered) Answer(memo);
        return memo;
    }

    // Whether a King could fill an emptied pile: free and not already at the bottom of a pile.
    // `faceUpAt(king)` is the King's place in its tableau pile when it lies face up there, else -1.
    template <typename FaceUpAt>
    bool KingWaiting(const State& s, FaceUpAt faceUpAt) const {
        for (int suit = 0; suit < 4; ++suit) {
            int king = suit * 13 + 12;
            if (s.found[suit] == 13 || InTalon(s, king) || faceUpAt(king) >= 1) return true;
        }
        return false;
    }

    // Records a position; false when it, or one that can do all it can, was seen before. In draw
    // three the waste position p reaches by draws every position on its way to the end of the
    // stock (p + 3, p + 6, ...) and, after the refill, those on the cycle from an empty waste, where
    // every position reaches all the others. So a position whose waste sits on that cycle is covered
    // by the same table with any waste position, and one off the cycle by the same table with the
    // waste 3, 6, ... cards lower.
    bool Seen(const State& s) { return Seen(s, Hash(s), false, false); }
    // Brings the table slots Seen will look at into the cache (inlined by force, as Prefetch is).
    [[gnu::always_inline]] void Fetch(const State& s, uint64_t key) const {
        mVisited.Prefetch(key);
        if (mDraw == 1 && s.waiting != NO_CARD) mVisited.Prefetch(key - WaitingHash(s));
    }
    // `parentWaited`: the position it was reached from waited for a card. `coverable`: it may be
    // covered by the same one with its lone stock cards still in the stock (see LaidBackSeen).
    bool Seen(const State& s, uint64_t key, bool parentWaited, bool coverable) {
        if (mDraw == 1) {
            // Most children were seen as they are, which needs no other look.
            if (mVisited.Contains(key)) return false;
            // The same position without the wait was searched for all the moves waiting allows.
            if (s.waiting != NO_CARD && mVisited.Contains(key - WaitingHash(s))) return false;
            if (coverable && LaidBackSeen(s, key - WaitingHash(s))) return false;
            // A waiting position is reached by the move that laid its stock card, from a position in
            // the table, which is expanded once; so it is seldom reached twice and stays out of the
            // table, where it took a third of the slots of the hardest losses. Searching it again costs
            // little: its children are mostly seen. One whose parent waited too goes in: a wait passed
            // on by a foundation card coming down comes back to the same position if that card goes up
            // again, and such a loop must meet the table.
            if (s.waiting != NO_CARD && !parentWaited) return true;
            return mVisited.Insert(key, 0, 0);
        }
        int p = s.pos;
        if (p % 3 == 0 || p == s.talonSize) return mVisited.Insert(key, 1, 0xFFFF);
        // Off the cycle the waste lies below the last card taken out, so p <= 22 and one of the 15
        // bits 1..15 names it.
        uint16_t covered = 0;
        for (int q = p; q > 0; q -= 3) covered |= WasteBit(q);
        return mVisited.Insert(key, WasteBit(p), covered);
    }
    // In draw one a stock card on top of a pile, with nothing on it, is no base for anything and
    // covers only the card it was laid on. The same position with that card still in the stock does
    // all a line from here does with it, in as many moves: sends it up from the stock, lays it
    // wherever the line moves it, or lays it back right before a card goes on it (one move of the
    // search, as a stock card always comes down with the card it carries). Between, the card lies
    // still and the card under it stays covered, so every other move is the same. So this position
    // is skipped when that one was searched; likewise with a stack of such cards laid back top first,
    // or those of several piles at once. The card a move waits to be carried is left out: the
    // position without it is where that move began, which is still being searched through it.
    // Why no win is lost, though laying a card back can cost a step: take the winnable searched
    // position P least in (d + s, d), d the fewest card moves that win from it and s its stock cards
    // on the tableau, and its move m of k steps on a shortest win, to C. Then d(C) <= d(P) - k and
    // s(C) <= s(P) + k, so d + s does not grow and d falls: C is no searched position. Skipped for Y
    // with j cards laid back, d(Y) <= d(C) + j and s(Y) = s(C) - j, so Y would be less than P unless
    // every step of m laid a stock card: such moves are not covered (LaysOnlyStockCards).
    // `key`: the position's hash without the wait.
    bool LaidBackSeen(const State& s, uint64_t key) const {
        const uint64_t piles = key - Mix(s.talonMask);  // the sum of the pile hashes
        uint64_t all = piles;
        uint32_t allMask = s.talonMask;
        int stacks = 0;
        for (int k = 0; k < TABLEAU; ++k) {
            const Pile& pile = s.tab[k];
            Pile less = pile;
            uint32_t mask = s.talonMask;
            const uint64_t others = piles - PileHash(pile);
            while (less.size > 0 && mTalonIndex[less.Top()] != 0xFF && less.Top() != s.waiting) {
                mask |= 1u << mTalonIndex[less.Top()];
                --less.size;
                if (mVisited.Contains(others + PileHash(less) + Mix(mask))) return true;
            }
            if (less.size == pile.size) continue;
            all += PileHash(less) - PileHash(pile);
            allMask |= mask;
            ++stacks;
        }
        return stacks > 1 && mVisited.Contains(all + Mix(allMask));
    }

    static uint16_t WasteBit(int p) { return static_cast<uint16_t>(1u << (p - p / 3)); }

    // Tableau piles are interchangeable, so their hashes are summed, which ignores their order. The
    // waste position is left out: Seen keeps it apart.
    uint64_t Hash(const State& s) const {
        uint64_t sum = 0;
        for (const Pile& pile : s.tab) sum += PileHash(pile);
        return Mix(s.talonMask) + sum + WaitingHash(s);
    }
    // The same for a position one move from a parent whose pile hashes and their sum are known: a
    // move changes only the piles in mTouched.
    uint64_t HashAfter(const State& s, const uint64_t* parentPiles, uint64_t sum) const {
        for (unsigned piles = mTouched; piles != 0; piles &= piles - 1) {
            int k = std::countr_zero(piles);
            sum += PileHash(s.tab[k]) - parentPiles[k];
        }
        return Mix(s.talonMask) + sum + WaitingHash(s);
    }
    // A position waiting for a card on a stock card is searched for fewer moves than the same one
    // without, so the two are kept apart.
    static uint64_t WaitingHash(const State& s) {
        return s.waiting == NO_CARD ? 0 : Mix(~uint64_t(s.waiting));
    }
    // A pile's bytes, its size and face-down count first and then its cards, eight at a time; the
    // bytes above its top, left by cards that went away, are masked off.
    static uint64_t PileHash(const Pile& pile) {
        static_assert(sizeof(Pile) == 2 + MAX_PILE);
        const int used = 2 + pile.size;
        uint64_t h = Word(pile, 0, used);
        if (used <= 8) return Mix(h);
        uint64_t upper = Word(pile, 8, used) + 0x632BE59BD9B4E019ull;
        if (used > 16) upper ^= Mix(Word(pile, 16, used) + 0x8CB92BA72F3D8DD7ull);
        return Mix(h ^ Mix(upper));
    }
    // Bytes [from, from + 8) of `pile` below `used` as a number, the first byte lowest.
    static uint64_t Word(const Pile& pile, int from, int used) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&pile);
        int n = std::min(used - from, static_cast<int>(sizeof(Pile)) - from);
        uint64_t word = 0;
        if constexpr (std::endian::native == std::endian::little) {
            if (n >= 8) {
                std::memcpy(&word, bytes + from, 8);
                return word;
            }
            if (from + 8 <= static_cast<int>(sizeof(Pile))) {
                std::memcpy(&word, bytes + from, 8);
                return word & ((uint64_t(1) << (8 * n)) - 1);
            }
        }
        for (int i = 0; i < n; ++i) word |= uint64_t(bytes[from + i]) << (8 * i);
        return word;
    }

    std::optional<Random> mJitter;  // shuffles the move order in a restart
    int mDraw;
    Limits mLimits;
    size_t mQuarters;  // of the table budget, for this search
    State mStart;
    std::array<int8_t, 4> mSuitOfPile;  // which suit each foundation pile holds at the start, -1 none
    State mOpening;                     // the start after the safe moves to the foundations
    uint8_t mTalonIndex[52];
    uint64_t mTalonCards[3][256];  // the cards of each byte of a talon mask
    VisitedSet mVisited = NewTable();
    std::vector<Frame> mFrames;
    Resumable mMain;
    Result mOwn;       // the node count of the draw-one search of a draw-three deal
    int mRestart = 0;  // shuffled searches so far, each seeded afresh
    std::vector<Macro> mPath;
    std::vector<Macro> mPrefix;  // the line to the bottom of the stack, when it holds a gift
    Crew* mCrew = nullptr;       // while a round runs on several threads
    std::vector<std::unique_ptr<Search>> mRestarters;  // run shuffled searches beside this one
    uint64_t mCounted = 0;  // of a helper's node count, what the round's total already holds
    uint8_t mTouched = 0;   // tableau piles the moves applied since it was cleared have changed
    std::vector<ScoredStep> mSteps;
    std::chrono::steady_clock::time_point mStartTime;
    mutable Memo mMemo[2];
};

}  // namespace

Result Solve(const std::array<int, 52>& deal, int drawCount, const Limits& limits) {
    bool seen[52] = {};
    for (int card : deal) {
        if (card < 0 || card >= 52 || seen[card]) return {};
        seen[card] = true;
    }
    return Search(StartOf(deal), {-1, -1, -1, -1}, drawCount, limits).Run();
}

Result SolvePosition(const Piles& piles, int drawCount, const Limits& limits) {
    State start;
    std::array<int8_t, 4> suitOfPile;
    if (!PositionOf(piles, start, suitOfPile).empty()) return {};
    return Search(start, suitOfPile, drawCount, limits).Run();
}

}  // namespace klondike_solver
