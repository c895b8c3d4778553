#include "PlainSearch.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "VisitedSet.h"

namespace klondike_solver {
namespace {

enum class From : uint8_t { Tableau, Talon, Foundation };

struct PlainMove {
    From from;
    uint8_t a;   // tableau pile, talon index or suit
    uint8_t at;  // for a tableau source, the index of the lowest card moved
    uint8_t to;  // tableau pile, or 0xFF for the foundation
};

constexpr uint8_t UP = 0xFF;

bool Fits(const Pile& pile, int card) {
    if (pile.size == 0) return RankOf(card) == 13;
    int top = pile.Top();
    return ColourOf(top) != ColourOf(card) && RankOf(top) == RankOf(card) + 1;
}

bool GoesUp(const State& s, int card) {
    return s.found[SuitOf(card)] == RankOf(card) - 1;
}

// Talon indexes the draws and refills bring to the waste top from where the waste stands.
int Reach(const State& s, int draw, uint8_t* index) {
    int n = s.talonSize, count = 0;
    if (draw == 1) {
        for (int i = 0; i < n; ++i) index[count++] = static_cast<uint8_t>(i);
        return count;
    }
    uint32_t seen = 0;
    for (int cur = s.pos; n > 0 && !(seen & (1u << cur));) {
        seen |= 1u << cur;
        if (cur > 0) index[count++] = static_cast<uint8_t>(cur - 1);
        cur = cur == n ? 0 : std::min(cur + draw, n);
    }
    return count;
}

void Moves(const State& s, int draw, std::vector<PlainMove>& moves) {
    moves.clear();
    int firstEmpty = -1;
    for (int k = 0; k < TABLEAU && firstEmpty < 0; ++k) {
        if (s.tab[k].size == 0) firstEmpty = k;
    }
    auto targets = [&](int card, int except, auto add) {
        for (int d = 0; d < TABLEAU; ++d) {
            if (d == except || (s.tab[d].size == 0 && d != firstEmpty)) continue;
            if (Fits(s.tab[d], card)) add(d);
        }
    };
    for (int k = 0; k < TABLEAU; ++k) {
        const Pile& pile = s.tab[k];
        if (pile.size == 0) continue;
        if (GoesUp(s, pile.Top())) moves.push_back({From::Tableau, uint8_t(k), uint8_t(pile.size - 1), UP});
        for (int i = pile.down; i < pile.size; ++i) {
            targets(pile.cards[i], k, [&](int d) {
                if (i == 0 && s.tab[d].size == 0) return;  // the whole pile to an empty one
                moves.push_back({From::Tableau, uint8_t(k), uint8_t(i), uint8_t(d)});
            });
        }
    }
    uint8_t index[TALON];
    int reach = Reach(s, draw, index);
    for (int r = 0; r < reach; ++r) {
        int card = s.talon[index[r]];
        if (GoesUp(s, card)) moves.push_back({From::Talon, index[r], 0, UP});
        targets(card, -1, [&](int d) { moves.push_back({From::Talon, index[r], 0, uint8_t(d)}); });
    }
    for (int suit = 0; suit < 4; ++suit) {
        if (s.found[suit] == 0) continue;
        int card = suit * 13 + s.found[suit] - 1;
        targets(card, -1, [&](int d) { moves.push_back({From::Foundation, uint8_t(suit), 0, uint8_t(d)}); });
    }
}

void Apply(State& s, const PlainMove& m) {
    int card = 0;
    switch (m.from) {
        case From::Tableau: {
            Pile& pile = s.tab[m.a];
            int count = pile.size - m.at;
            card = pile.cards[m.at];
            if (m.to != UP) {
                Pile& to = s.tab[m.to];
                std::memcpy(to.cards + to.size, pile.cards + m.at, count);
                to.size = static_cast<uint8_t>(to.size + count);
            }
            pile.size = m.at;
            if (pile.size > 0 && pile.down == pile.size) pile.down = pile.size - 1;
            if (m.to == UP) ++s.found[SuitOf(card)];
            return;
        }
        case From::Talon: {
            card = s.talon[m.a];
            std::memmove(s.talon + m.a, s.talon + m.a + 1, s.talonSize - m.a - 1);
            --s.talonSize;
            s.pos = m.a;
            break;
        }
        case From::Foundation:
            card = m.a * 13 + s.found[m.a] - 1;
            --s.found[m.a];
            break;
    }
    if (m.to == UP) {
        ++s.found[SuitOf(card)];
    } else {
        Pile& to = s.tab[m.to];
        to.cards[to.size++] = static_cast<uint8_t>(card);
    }
}

// Sends up every card that no card still to be played could need: a card c of rank r whose suit
// stands at r - 1, with both suits of the other colour up to r - 1 and the other suit of its colour
// up to r - 2. Then every card that could ever be laid on c (the other colour's r - 1), on those (its
// colour's r - 2), and so on down to the Aces, is up already; such a card would only come down to be
// laid on others of the same kind, which covers cards and frees none, so a winning line keeps
// winning when it leaves them all up and c with them. Only from the tableau, and in draw one from
// the talon too: in draw three taking a card out of the talon changes what the draws reach.
void SafeMovesUp(State& s, int draw) {
    auto safe = [&](int card) {
        int rank = RankOf(card), suit = SuitOf(card), other = suit ^ 2;
        if (s.found[suit] != rank - 1) return false;
        return rank <= 2 || (s.found[suit ^ 1] >= rank - 1 && s.found[other ^ 1] >= rank - 1 &&
                             s.found[other] >= rank - 2);
    };
    for (bool moved = true; moved;) {
        moved = false;
        for (Pile& pile : s.tab) {
            while (pile.size > 0 && safe(pile.Top())) {
                ++s.found[SuitOf(pile.Top())];
                --pile.size;
                if (pile.size > 0 && pile.down == pile.size) pile.down = pile.size - 1;
                moved = true;
            }
        }
        for (int i = 0; draw == 1 && i < s.talonSize; ++i) {
            if (!safe(s.talon[i])) continue;
            ++s.found[SuitOf(s.talon[i])];
            std::memmove(s.talon + i, s.talon + i + 1, s.talonSize - i - 1);
            --s.talonSize;
            s.pos = static_cast<uint8_t>(i);
            moved = true;
            --i;
        }
    }
}

uint64_t Mix(uint64_t x, uint64_t seed) {
    x += seed;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Two independent 64-bit hashes of the position with its tableau piles in a fixed order.
void Key(const State& s, int draw, uint64_t& a, uint64_t& b) {
    std::string piles[TABLEAU];
    for (int k = 0; k < TABLEAU; ++k) {
        const Pile& pile = s.tab[k];
        piles[k].assign(reinterpret_cast<const char*>(pile.cards), pile.size);
        piles[k].push_back(static_cast<char>(100 + pile.down));
    }
    std::sort(std::begin(piles), std::end(piles));
    std::string bytes;
    for (const std::string& pile : piles) bytes += pile;
    bytes.append(reinterpret_cast<const char*>(s.talon), s.talonSize);
    bytes.push_back(static_cast<char>(draw == 1 ? 0 : s.pos));
    a = 0x243F6A8885A308D3ull;
    b = 0x13198A2E03707344ull;
    for (size_t i = 0; i < bytes.size(); i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, std::min<size_t>(8, bytes.size() - i));
        a = Mix(a ^ word, 0x9E3779B97F4A7C15ull);
        b = Mix(b + word * 0x2545F4914F6CDD1Dull, 0xD1B54A32D192ED03ull);
    }
    a ^= bytes.size();
}

class PairSet {
  public:
    explicit PairSet(size_t maxSlots) : mMax(maxSlots), mKeys(size_t(1) << 12, {0, 0}) {}
    // False when the key was there already.
    bool Insert(uint64_t a, uint64_t b) {
        if (a == 0 && b == 0) a = 1;
        if ((mCount + 1) * 2 > mKeys.size() && mKeys.size() < mMax) Grow();
        size_t mask = mKeys.size() - 1;
        for (size_t i = a & mask;; i = (i + 1) & mask) {
            if (mKeys[i].a == a && mKeys[i].b == b) return false;
            if (mKeys[i].a == 0 && mKeys[i].b == 0) {
                mKeys[i] = {a, b};
                ++mCount;
                return true;
            }
        }
    }
    bool Full() const { return mKeys.size() >= mMax && mCount * 4 >= mKeys.size() * 3; }

  private:
    struct Slot {
        uint64_t a, b;
    };
    void Grow() {
        Table<Slot> keys(mKeys.size() * 2, {0, 0});
        keys.swap(mKeys);
        size_t mask = mKeys.size() - 1;
        for (const Slot& slot : keys) {
            if (slot.a == 0 && slot.b == 0) continue;
            size_t i = slot.a & mask;
            while (mKeys[i].a != 0 || mKeys[i].b != 0) i = (i + 1) & mask;
            mKeys[i] = slot;
        }
    }
    size_t mMax;
    Table<Slot> mKeys;
    size_t mCount = 0;
};

}  // namespace

PlainResult PlainSearch(const State& start, int drawCount, const PlainLimits& limits) {
    int draw = drawCount == 3 ? 3 : 1;
    auto began = std::chrono::steady_clock::now();
    PlainResult result;
    PairSet seen(limits.maxSlots);
    struct Frame {
        State state;
        std::vector<PlainMove> moves;
        size_t next = 0;
    };
    std::vector<Frame> frames(1);
    frames[0].state = start;
    SafeMovesUp(frames[0].state, draw);
    auto won = [](const State& s) { return s.found[0] + s.found[1] + s.found[2] + s.found[3] == 52; };
    if (won(frames[0].state)) {
        result.outcome = Outcome::Won;
        return result;
    }
    uint64_t a, b;
    Key(frames[0].state, draw, a, b);
    seen.Insert(a, b);
    Moves(frames[0].state, draw, frames[0].moves);
    size_t depth = 1;
    while (depth > 0) {
        Frame& frame = frames[depth - 1];
        if (frame.next == frame.moves.size()) {
            --depth;
            continue;
        }
        if (result.nodes >= limits.maxNodes || seen.Full()) return result;
        if (limits.maxSeconds > 0 && (result.nodes & 4095) == 0) {
            std::chrono::duration<double> spent = std::chrono::steady_clock::now() - began;
            if (spent.count() > limits.maxSeconds) return result;
        }
        State child = frame.state;
        Apply(child, frame.moves[frame.next++]);
        SafeMovesUp(child, draw);
        ++result.nodes;
        if (won(child)) {
            result.outcome = Outcome::Won;
            return result;
        }
        Key(child, draw, a, b);
        if (!seen.Insert(a, b)) continue;
        if (frames.size() <= depth) frames.emplace_back();
        frames[depth].state = child;
        frames[depth].next = 0;
        Moves(child, draw, frames[depth].moves);
        ++depth;
    }
    result.outcome = Outcome::Unwinnable;
    return result;
}

}  // namespace klondike_solver
