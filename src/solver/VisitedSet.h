#pragma once
// Open-addressed table of the positions a search has seen. In draw three a position is a hash of
// everything but the waste position, plus a bit per waste position seen with it, since one waste
// position can stand for others (see Search::Seen); in draw one the hash alone.
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <thread>
#include <utility>
#include <vector>

namespace klondike_solver {

// Tables straight from the system when large, so that each goes back to it when freed: through the
// heap the freed tables of one search stayed with the process and the next search's came on top.
// They are made at their full size and never resized, and their slots start zero without being
// written: pages fresh from the system are zero, and a small block is cleared at once. So making a
// table touches none of its pages; each is cleared by the system when first used.
template <typename T>
struct PageAllocator {
    using value_type = T;
    static constexpr size_t LARGE = size_t(4) << 20;

    PageAllocator() = default;
    template <typename U>
    PageAllocator(const PageAllocator<U>&) {}

    T* allocate(size_t n) {
        size_t bytes = n * sizeof(T);
        if (bytes < LARGE) return static_cast<T*>(std::memset(::operator new(bytes), 0, bytes));
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        // Every look-up lands on a page of its own: with small pages nearly each one misses the TLB.
        madvise(p, bytes, MADV_HUGEPAGE);
#endif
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
    void construct(U*) noexcept {}  // left zero
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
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
    VisitedSet() = default;  // holds nothing: a stand-in until a real table or a view is given
    // At most `maxSlots` slots (a power of two) of 8 bytes, 10 with `marks`.
    VisitedSet(size_t maxSlots, bool marks)
        : mMaxSlots(maxSlots), mKeys(START_SLOTS), mSeen(marks ? START_SLOTS : 0) {
        Point();
    }
    VisitedSet(VisitedSet&&) = default;
    VisitedSet& operator=(VisitedSet&&) = default;

    // Records `bit` for `key` unless one of the bits in `covered` is already there; false then.
    // Without marks a key once there covers all.
    bool Insert(uint64_t key, uint16_t bit, uint16_t covered) {
        if (key == 0) key = 1;  // zero marks a free slot
        if (mShared) return InsertShared(key, bit, covered);
        if ((mCount + 1) * 2 > mSlots && mSlots < mMaxSlots) Grow(mSlots * 2);
        for (size_t i = key & mMask;; i = (i + 1) & mMask) {
            if (mKeyAt[i] == key) {
                if (!mSeenAt || (mSeenAt[i] & covered)) return false;
                mSeenAt[i] |= bit;
                return true;
            }
            if (mKeyAt[i] == 0) {
                mKeyAt[i] = key;
                if (mSeenAt) mSeenAt[i] = bit;
                ++mCount;
                return true;
            }
        }
    }

    // Whether `key` is there, with any bit.
    bool Contains(uint64_t key) const {
        if (key == 0) key = 1;
        for (size_t i = key & mMask;; i = (i + 1) & mMask) {
            uint64_t there =
                mShared ? std::atomic_ref<uint64_t>(mKeyAt[i]).load(std::memory_order_relaxed) : mKeyAt[i];
            if (there == key) return true;
            if (there == 0) return false;
        }
    }

    // Brings the slot where `key` is looked up into the cache ahead of Insert. Inlined by force: GCC 12
    // takes a call to it for one without effect and drops it, prefetches and all.
    [[gnu::always_inline]] void Prefetch(uint64_t key) const {
        if (key == 0) key = 1;
        size_t i = key & mMask;
        __builtin_prefetch(&mKeyAt[i]);
        if (mSeenAt) __builtin_prefetch(&mSeenAt[i]);
    }

    // Lets the table grow further, up to `maxSlots` slots.
    void Allow(size_t maxSlots) { mMaxSlots = std::max(mMaxSlots, maxSlots); }

    // At the size limit and three quarters used: probing would only get slower from here. Shared:
    // when it should grow, which it cannot until the threads leave it.
    bool Full() const {
        if (mShared) return mCrowdOf->crowded.load(std::memory_order_relaxed);
        return mSlots >= mMaxSlots && mCount * 4 >= mSlots * 3;
    }

    // Whether the table may be shared: it can take the keys the threads insert before they count
    // them, SHARED_SLACK at most.
    bool Shareable() const { return mMaxSlots >= size_t(1) << 18; }

    // Makes the table ready for `threads` threads at once to insert through views of it: grown first
    // (by as many threads) as far as they could need before it is told to grow, and it counts their
    // keys only in batches.
    void Share(unsigned threads) {
        size_t slots = mSlots;
        while (slots < mMaxSlots && (mCount + 2 * SHARED_SLACK) * 2 > slots) slots *= 2;
        if (slots > mSlots) Grow(slots, threads);
        if (!mCrowd) mCrowd = std::make_unique<Crowd>();
        mCrowdOf = mCrowd.get();
        size_t limit = mSlots < mMaxSlots ? mSlots / 2 : mSlots / 4 * 3;
        mCrowd->room = limit > mCount ? limit - mCount : 0;
        mCrowd->added.store(0, std::memory_order_relaxed);
        mCrowd->crowded.store(mCrowd->room == 0, std::memory_order_relaxed);
        mShared = true;
        tNewKeys = 0;
    }
    // A view of a shared table: inserts go to the same slots. Valid until Unshare.
    VisitedSet View() const {
        VisitedSet view;
        view.mMaxSlots = mSlots;
        view.mSlots = mSlots;
        view.mMask = mMask;
        view.mKeyAt = mKeyAt;
        view.mSeenAt = mSeenAt;
        view.mShared = true;
        view.mCrowdOf = mCrowdOf;
        return view;
    }
    // Keys the calling thread has added to a shared table since it was shared or since the thread
    // last asked; the sum over the threads goes to Unshare.
    static size_t TakeNewKeys() { return std::exchange(tNewKeys, 0); }
    // Ends sharing once no view is used any longer; `newKeys`: the keys added meanwhile.
    void Unshare(size_t newKeys) {
        mShared = false;
        mCount += newKeys;
    }

  private:
    // Two threads may find the same slot free, or the same key there, at once. The compare-exchange
    // lets one key in per slot; of two threads inserting one key both may think it new, which only
    // doubles the work below it.
    bool InsertShared(uint64_t key, uint16_t bit, uint16_t covered) {
        for (size_t i = key & mMask;; i = (i + 1) & mMask) {
            std::atomic_ref<uint64_t> slot(mKeyAt[i]);
            uint64_t there = slot.load(std::memory_order_relaxed);
            if (there == 0 && slot.compare_exchange_strong(there, key, std::memory_order_relaxed)) {
                if (mSeenAt) std::atomic_ref<uint16_t>(mSeenAt[i]).fetch_or(bit, std::memory_order_relaxed);
                if ((++tNewKeys & (COUNT_BATCH - 1)) == 0) Count();
                return true;
            }
            if (there != key) continue;
            if (!mSeenAt) return false;
            // A covering bit set meanwhile by another thread is harmless: the bit recorded here is
            // covered by it.
            uint16_t had = std::atomic_ref<uint16_t>(mSeenAt[i]).fetch_or(bit, std::memory_order_relaxed);
            return (had & covered) == 0;
        }
    }

    void Count() {
        Crowd& crowd = *mCrowdOf;
        if (crowd.added.fetch_add(COUNT_BATCH, std::memory_order_relaxed) + COUNT_BATCH >= crowd.room)
            crowd.crowded.store(true, std::memory_order_relaxed);
    }

    // The marks move after the keys: each old key slot is left holding where its key went and its
    // marks, so that the old marks go back to the system before the new ones are made. With both
    // tables of marks beside both of keys a draw-three table at its largest came near the budget.
    void Grow(size_t slots, unsigned threads = 1) {
        Table<uint64_t> keys(slots);
        Table<uint16_t> seen;
        keys.swap(mKeys);
        seen.swap(mSeen);
        Point();
        const bool marks = !seen.empty();
        const bool together = threads > 1 && keys.size() >= PARALLEL_GROWTH;
        Spread(keys.size(), together ? threads : 1, [&](size_t begin, size_t end) {
            for (size_t j = begin; j < end; ++j) {
                if (keys[j] == 0) continue;
                size_t i = keys[j] & mMask;
                if (together) {
                    // A slot is claimed as in InsertShared; the keys are all different, so each goes
                    // in once.
                    for (uint64_t free = 0; !std::atomic_ref<uint64_t>(mKeyAt[i]).compare_exchange_strong(
                             free, keys[j], std::memory_order_relaxed);
                         free = 0) {
                        i = (i + 1) & mMask;
                    }
                } else {
                    while (mKeyAt[i] != 0) i = (i + 1) & mMask;
                    mKeyAt[i] = keys[j];
                }
                if (marks) keys[j] = MOVED | (uint64_t(i) << 16) | seen[j];
            }
        });
        if (!marks) return;
        Table<uint16_t>().swap(seen);
        mSeen = Table<uint16_t>(slots);
        Point();
        Spread(keys.size(), together ? threads : 1, [&](size_t begin, size_t end) {
            for (size_t j = begin; j < end; ++j) {
                if (keys[j] & MOVED) mSeenAt[(keys[j] & ~MOVED) >> 16] = static_cast<uint16_t>(keys[j]);
            }
        });
    }
    // Runs `part(begin, end)` over [0, size) split among `threads` threads.
    template <typename Part>
    static void Spread(size_t size, unsigned threads, Part part) {
        std::vector<std::thread> running;
        size_t share = size / threads;
        for (unsigned t = 1; t < threads; ++t)
            running.emplace_back(part, share * t, t + 1 == threads ? size : share * (t + 1));
        part(0, share);
        for (std::thread& thread : running) thread.join();
    }
    void Point() {
        mSlots = mKeys.size();
        mMask = mSlots - 1;
        mKeyAt = mKeys.data();
        mSeenAt = mSeen.empty() ? nullptr : mSeen.data();
    }

    static constexpr size_t START_SLOTS = size_t(1) << 12;
    static constexpr size_t PARALLEL_GROWTH = size_t(1) << 20;  // old slots worth growing on threads
    static constexpr uint64_t MOVED = uint64_t(1) << 63;        // an old slot that Grow has moved
    // Each thread counts its new keys into the shared count in batches, so that the threads seldom
    // write to one place. Up to 64 threads leave at most this many keys not counted.
    static constexpr size_t COUNT_BATCH = 256;
    static constexpr size_t SHARED_SLACK = 64 * COUNT_BATCH;
    static inline thread_local size_t tNewKeys = 0;
    // Of a shared table: the keys the threads have counted, and whether it should grow.
    struct Crowd {
        std::atomic<size_t> added{0};
        std::atomic<bool> crowded{false};
        size_t room = 0;  // keys it may take before it should
    };
    size_t mMaxSlots = 0;
    Table<uint64_t> mKeys;  // empty in a view
    Table<uint16_t> mSeen;
    // Where Insert looks: the tables above or, in a view, another table's.
    size_t mSlots = 0;
    size_t mMask = 0;
    uint64_t* mKeyAt = nullptr;
    uint16_t* mSeenAt = nullptr;
    size_t mCount = 0;
    bool mShared = false;
    std::unique_ptr<Crowd> mCrowd;  // once shared
    Crowd* mCrowdOf = nullptr;      // this table's, or in a view the table's
};

}  // namespace klondike_solver
