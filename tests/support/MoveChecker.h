#pragma once
// A plain table that checks moves one by one against the rules, written apart from the solver so
// that a fault in the solver's search cannot hide in both. Piles by the game's ids: 0 stock, 1 waste,
// 2-5 foundations, 6-12 tableau. A draw (0 -> 1) and a refill (1 -> 0) given with count 0 take the
// count the table implies.
#include <array>
#include <string>
#include <vector>

namespace levelgen_test {

class MoveChecker {
  public:
    MoveChecker(const std::vector<int>& deal, int drawCount) : mDraw(drawCount) {
        size_t next = 0;
        for (int k = 0; k < 7; ++k) {
            for (int i = 0; i <= k; ++i) mPiles[6 + k].push_back({deal[next++], i == k});
        }
        while (next < deal.size()) mPiles[0].push_back({deal[next++], false});  // last id on top
    }

    // Applies the move when it is legal; otherwise leaves the table and says why.
    bool Apply(int from, int to, int count, std::string& why) {
        if (from < 0 || from > 12 || to < 0 || to > 12 || from == to) return Fail(why, "no such piles");
        auto& source = mPiles[from];
        auto& target = mPiles[to];
        if (from == 0) {
            if (to != 1 || source.empty()) return Fail(why, "draw from an empty stock");
            int n = std::min<int>(mDraw, static_cast<int>(source.size()));
            if (count != 0 && count != n) return Fail(why, "draw of the wrong count");
            for (int i = 0; i < n; ++i) {
                target.push_back({source.back().card, true});
                source.pop_back();
            }
            return true;
        }
        if (to == 0) {
            if (from != 1 || !target.empty() || source.empty()) return Fail(why, "refill not allowed");
            if (count != 0 && count != static_cast<int>(source.size()))
                return Fail(why, "refill of the wrong count");
            while (!source.empty()) {
                target.push_back({source.back().card, false});
                source.pop_back();
            }
            return true;
        }
        if (to == 1) return Fail(why, "nothing goes onto the waste");
        if (from == 1 || (from >= 2 && from <= 5)) {
            if (count != 1) return Fail(why, "one card at a time from the waste or a foundation");
        }
        if (count < 1 || count > static_cast<int>(source.size())) return Fail(why, "not that many cards");
        const Card& first = source[source.size() - count];
        for (size_t i = source.size() - count; i < source.size(); ++i) {
            if (!source[i].up) return Fail(why, "moving a face-down card");
        }
        if (to >= 2 && to <= 5) {
            if (count != 1) return Fail(why, "one card at a time to a foundation");
            bool fits = target.empty() ? Rank(first.card) == 1
                                       : Suit(target.back().card) == Suit(first.card) &&
                                             Rank(target.back().card) + 1 == Rank(first.card);
            if (!fits) return Fail(why, "foundation does not take the card");
        } else {
            bool fits = target.empty() ? Rank(first.card) == 13
                                       : Red(target.back().card) != Red(first.card) &&
                                             Rank(target.back().card) == Rank(first.card) + 1;
            if (!fits) return Fail(why, "tableau pile does not take the card");
        }
        target.insert(target.end(), source.end() - count, source.end());
        source.erase(source.end() - count, source.end());
        if (from >= 6 && !source.empty()) source.back().up = true;
        return true;
    }

    // The top card of a pile, or -1 when it is empty.
    int Top(int pile) const { return mPiles[pile].empty() ? -1 : mPiles[pile].back().card; }

    bool AllOnFoundations() const {
        for (int f = 2; f <= 5; ++f) {
            if (mPiles[f].size() != 13) return false;
        }
        return true;
    }

    struct Card {
        int card;
        bool up;
    };
    const std::vector<Card>& Pile(int pile) const { return mPiles[pile]; }

  private:
    static int Suit(int card) { return card / 13; }
    static int Rank(int card) { return card % 13 + 1; }
    static bool Red(int card) { return Suit(card) == 1 || Suit(card) == 3; }
    static bool Fail(std::string& why, const char* text) {
        why = text;
        return false;
    }

    int mDraw;
    std::array<std::vector<Card>, 13> mPiles;
};

}  // namespace levelgen_test
