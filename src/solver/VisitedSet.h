#pragma once
// Open-addressed table of the positions a search has seen. In draw three a position is a hash of
// everything but the waste position, plus a bit per waste position seen with it, since one waste
// position can stand for others (see Search::Seen); in draw one the hash alone.
#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace klondike_solver {

// Large tables straight from the system, so that each goes back to it when freed: through the heap
// the freed tables of one search stayed with the process and the next search's came on top.
template <typename T>
struct PageAllocator {
    using value_type = T;
    static constexpr size_t LARGE = size_t(4) << 20;

    PageAllocator() = default;
    template <typename U>
    PageAllocator(const PageAllocator<U>&) {}

    T* allocate(size_t n) {
        size_t bytes = n * sizeof(T);
        if (bytes < LARGE) return static_cast<T*>(::operator new(bytes));
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t n) {
        size_t bytes = n * sizeof(T);
        if (bytes < LARGE) {
            ::operator delete(p);
        } else {
            munmap(p, bytes);
        }
    }
    template <typename U>
    bool operator==(const PageAllocator<U>&) const {
        return true;
    }
};
template <typename T>
using Table = std::vector<T, PageAllocator<T>>;

class VisitedSet {
  public:
    // At most `maxSlots` slots (a power of two) of 8 bytes, 10 with `marks`.
    VisitedSet(size_t maxSlots, bool marks)
        : mMaxSlots(maxSlots), mKeys(START_SLOTS, 0), mSeen(marks ? START_SLOTS : 0, 0) {}

    // Records `bit` for `key` unless one of the bits in `covered` is already there; false then.
    // Without marks a key once there covers all.
    bool Insert(uint64_t key, uint16_t bit, uint16_t covered) {
        if (key == 0) key = 1;  // zero marks a free slot
        if ((mCount + 1) * 2 > mKeys.size() && mKeys.size() < mMaxSlots) Grow();
        size_t mask = mKeys.size() - 1;
        for (size_t i = key & mask;; i = (i + 1) & mask) {
            if (mKeys[i] == key) {
                if (mSeen.empty() || (mSeen[i] & covered)) return false;
                mSeen[i] |= bit;
                return true;
            }
            if (mKeys[i] == 0) {
                mKeys[i] = key;
                if (!mSeen.empty()) mSeen[i] = bit;
                ++mCount;
                return true;
            }
        }
    }

    // Brings the slot where `key` is looked up into the cache ahead of Insert.
    void Prefetch(uint64_t key) const {
        if (key == 0) key = 1;
        size_t i = key & (mKeys.size() - 1);
        __builtin_prefetch(&mKeys[i]);
        if (!mSeen.empty()) __builtin_prefetch(&mSeen[i]);
    }

    // Lets the table grow further, up to `maxSlots` slots.
    void Allow(size_t maxSlots) { mMaxSlots = std::max(mMaxSlots, maxSlots); }

    // At the size limit and three quarters used: probing would only get slower from here.
    bool Full() const { return mKeys.size() >= mMaxSlots && mCount * 4 >= mKeys.size() * 3; }

  private:
    void Grow() {
        Table<uint64_t> keys(mKeys.size() * 2, 0);
        Table<uint16_t> seen(mSeen.empty() ? 0 : keys.size(), 0);
        keys.swap(mKeys);
        seen.swap(mSeen);
        size_t mask = mKeys.size() - 1;
        for (size_t j = 0; j < keys.size(); ++j) {
            if (keys[j] == 0) continue;
            size_t i = keys[j] & mask;
            while (mKeys[i] != 0) i = (i + 1) & mask;
            mKeys[i] = keys[j];
            if (!seen.empty()) mSeen[i] = seen[j];
        }
    }

    static constexpr size_t START_SLOTS = size_t(1) << 12;
    size_t mMaxSlots;
    Table<uint64_t> mKeys;
    Table<uint16_t> mSeen;
    size_t mCount = 0;
};

}  // namespace klondike_solver
