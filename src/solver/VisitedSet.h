#pragma once
// Open-addressed table of the positions a search has seen. In draw three a position is a hash of
// everything but the waste position, plus a bit per waste position seen with it, since one waste
// position can stand for others (see Search::Seen); in draw one the hash alone.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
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
// table touches none of its pages; each is cleared by the system when first used. A large table
// starts at a huge page's border and asks for huge pages: far fewer misses of the address cache.
template <typename T>
struct PageAllocator {
    using value_type = T;
    static constexpr size_t LARGE = size_t(64) << 10;
    static constexpr size_t HUGE_PAGE = size_t(2) << 20;

    PageAllocator() = default;
    template <typename U>
    PageAllocator(const PageAllocator<U>&) {}

    T* allocate(size_t n) {
        size_t bytes = n * sizeof(T);
        if (bytes < LARGE) return static_cast<T*>(std::memset(::operator new(bytes), 0, bytes));
        const bool huge = bytes >= HUGE_PAGE;
        size_t mapped = RoundUp(bytes) + (huge ? HUGE_PAGE : 0);
        void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        if (!huge) return static_cast<T*>(p);
        char* begin = static_cast<char*>(p);
        char* at = begin + (HUGE_PAGE - reinterpret_cast<uintptr_t>(begin) % HUGE_PAGE) % HUGE_PAGE;
        char* end = at + RoundUp(bytes);
        if (at > begin) munmap(begin, at - begin);
        if (begin + mapped > end) munmap(end, begin + mapped - end);
#ifdef MADV_HUGEPAGE
        madvise(at, bytes, MADV_HUGEPAGE);
#endif
        return reinterpret_cast<T*>(at);
    }
    void deallocate(T* p, size_t n) {
        size_t bytes = n * sizeof(T);
        if (bytes < LARGE) {
            ::operator delete(p);
        } else {
            munmap(p, RoundUp(bytes));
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

  private:
    static size_t RoundUp(size_t bytes) {
        static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        return (bytes + page - 1) / page * page;
    }
};
template <typename T>
using Table = std::vector<T, PageAllocator<T>>;

// Shards picked by the top bits of the hash, each an open-addressed table that grows on its own:
// while one grows it holds its old slots beside the new ones, a small part of the whole, so the
// table can take nearly all of its budget, where a table doubling at once needs one and a half
// times its size. Sizes need not be powers of two, so the last growth takes what the budget has
// left, and a shard there fills to TOP_LOAD before the table is full. Whole keys are kept.
class VisitedSet {
  public:
    VisitedSet() = default;  // holds nothing: a stand-in until a real table or a view is given
    // Slots of 8 bytes, 10 with `marks`, up to `maxBytes` together.
    VisitedSet(size_t maxBytes, bool marks)
        : mMarks(marks),
          mOwned(std::make_unique<Shard[]>(SHARDS)),
          mStartKeys(SHARDS * START_SLOTS),
          mStartSeen(marks ? SHARDS * START_SLOTS : 0) {
        mShard = mOwned.get();
        mMaxSlots = MaxSlotsFor(maxBytes);
        for (size_t s = 0; s < SHARDS; ++s) {
            Shard& shard = mShard[s];
            shard.keyAt = mStartKeys.data() + s * START_SLOTS;
            shard.seenAt = marks ? mStartSeen.data() + s * START_SLOTS : nullptr;
            shard.slots = START_SLOTS;
            shard.limit = Limit(START_SLOTS);
        }
    }
    VisitedSet(VisitedSet&&) = default;
    VisitedSet& operator=(VisitedSet&&) = default;

    // Records `bit` for `key` unless one of the bits in `covered` is already there; false then.
    // Without marks a key once there covers all.
    bool Insert(uint64_t key, uint16_t bit, uint16_t covered) {
        if (key == 0) key = 1;  // zero marks a free slot
        if (mShared) return InsertShared(key, bit, covered);
        Shard& shard = mShard[ShardOf(key)];
        size_t i = Home(key, shard.slots);
        for (size_t n = 0; n < shard.slots; ++n, i = Next(i, shard.slots)) {
            if (shard.keyAt[i] == key) {
                if (!shard.seenAt || (shard.seenAt[i] & covered)) return false;
                shard.seenAt[i] |= bit;
                return true;
            }
            if (shard.keyAt[i] == 0) {
                // The last free slot is kept, since it ends every probe; a key not recorded is
                // only searched again.
                if (shard.count + 2 > shard.slots) return true;
                shard.keyAt[i] = key;
                if (shard.seenAt) shard.seenAt[i] = bit;
                if (++shard.count >= shard.limit) Crowded(shard);
                return true;
            }
        }
        return true;  // filled up while shared
    }

    // Whether `key` is there, with any bit.
    bool Contains(uint64_t key) const {
        if (key == 0) key = 1;
        const Shard& shard = mShard[ShardOf(key)];
        size_t i = Home(key, shard.slots);
        for (size_t n = 0; n < shard.slots; ++n, i = Next(i, shard.slots)) {
            uint64_t there = mShared
                                 ? std::atomic_ref<uint64_t>(shard.keyAt[i]).load(std::memory_order_relaxed)
                                 : shard.keyAt[i];
            if (there == key) return true;
            if (there == 0) return false;
        }
        return false;
    }

    // Brings the slot where `key` is looked up into the cache ahead of Insert. Inlined by force: GCC 12
    // takes a call to it for one without effect and drops it, prefetches and all.
    [[gnu::always_inline]] void Prefetch(uint64_t key) const {
        if (key == 0) key = 1;
        const Shard& shard = mShard[ShardOf(key)];
        size_t i = Home(key, shard.slots);
        __builtin_prefetch(&shard.keyAt[i]);
        if (shard.seenAt) __builtin_prefetch(&shard.seenAt[i]);
    }

    // Lets the table grow further, up to `maxBytes`.
    void Allow(size_t maxBytes) {
        mMaxSlots = std::max(mMaxSlots, MaxSlotsFor(maxBytes));
        mFull = false;
        for (size_t s = 0; s < SHARDS; ++s) {
            Shard& shard = mShard[s];
            shard.limit = Limit(shard.slots);
            if (shard.count >= shard.limit && shard.slots >= mMaxSlots) mFull = true;
        }
    }

    // A shard at the size limit is TOP_LOAD used: probing would only get slower from here. Shared:
    // when a shard should grow, which it cannot until the threads leave the table.
    bool Full() const {
        if (mShared) return mCrowdOf->crowded.load(std::memory_order_relaxed);
        return mFull;
    }

    // Keys held (not while shared).
    size_t Count() const {
        size_t count = 0;
        for (size_t s = 0; s < SHARDS; ++s) count += mShard[s].count;
        return count;
    }

    // Whether the table may be shared: large enough for the keys the threads insert before they
    // count them.
    bool Shareable() const { return mMaxSlots * SHARDS >= size_t(1) << 18; }

    // Makes the table ready for `threads` threads at once to insert through views of it: each shard
    // grown first (by as many threads) as far as it could need before it is told to grow, and the
    // threads count their keys only in batches.
    void Share(unsigned threads) {
        const size_t slack = size_t(threads) * COUNT_BATCH;
        std::vector<std::pair<Shard*, size_t>> growing;
        for (size_t s = 0; s < SHARDS; ++s) {
            Shard& shard = mShard[s];
            size_t slots = shard.slots;
            // Grown a little early, so that shards about to grow do so together, not one a stop; and
            // twice as far as they need, since each growth of a shared table stops every thread.
            while (slots < mMaxSlots && (shard.count + 2 * slack) * 5 > slots * 2)
                slots = std::min(slots * 2, mMaxSlots);
            if (slots > shard.slots) growing.emplace_back(&shard, std::min(slots * 2, mMaxSlots));
        }
        GrowAll(growing, threads);
        if (!mCrowd) mCrowd = std::make_unique<Crowd>();
        mCrowdOf = mCrowd.get();
        bool crowded = false;
        for (size_t s = 0; s < SHARDS; ++s) {
            const Shard& shard = mShard[s];
            mCrowd->room[s] = shard.limit > shard.count ? shard.limit - shard.count : 0;
            mCrowd->added[s].store(0, std::memory_order_relaxed);
            crowded = crowded || mCrowd->room[s] == 0;
        }
        mCrowd->crowded.store(crowded, std::memory_order_relaxed);
        mPending.fill(0);
        mShared = true;
    }
    // A view of a shared table: inserts go to the same slots. Valid until Unshare.
    VisitedSet View() const {
        VisitedSet view;
        view.mMarks = mMarks;
        view.mMaxSlots = mMaxSlots;
        view.mShard = mShard;
        view.mShared = true;
        view.mCrowdOf = mCrowdOf;
        return view;
    }
    // Counts into the shared table the keys this view (or the table itself) has added and not yet
    // counted; called by the thread that used it, once it is done.
    void Flush() {
        for (size_t s = 0; s < SHARDS; ++s) {
            mCrowdOf->added[s].fetch_add(mPending[s], std::memory_order_relaxed);
            mPending[s] = 0;
        }
    }
    // Ends sharing once every view is flushed and no longer used.
    void Unshare() {
        mShared = false;
        mFull = false;
        for (size_t s = 0; s < SHARDS; ++s) {
            Shard& shard = mShard[s];
            shard.count += mCrowd->added[s].load(std::memory_order_relaxed);
            if (shard.count >= shard.limit && shard.slots >= mMaxSlots) mFull = true;
        }
    }

  private:
    struct Shard {
        Table<uint64_t> keys;  // empty while the shard is in the table's first block
        Table<uint16_t> seen;
        uint64_t* keyAt = nullptr;
        uint16_t* seenAt = nullptr;
        size_t slots = 0;
        size_t count = 0;
        size_t limit = 0;  // the count at which it grows, or at the size limit the table is full
    };

    static size_t ShardOf(uint64_t key) { return key >> (64 - SHARD_BITS); }
    // The low half of the key, which the shard's bits are not part of, scaled to the shard's size.
    static size_t Home(uint64_t key, size_t slots) { return ((key & 0xFFFFFFFF) * slots) >> 32; }
    static size_t Next(size_t i, size_t slots) { return i + 1 == slots ? 0 : i + 1; }

    // A shard's largest size: the budget holds every shard at it and one more, for the old slots of
    // a shard while it grows.
    size_t MaxSlotsFor(size_t maxBytes) const {
        size_t slotBytes = mMarks ? sizeof(uint64_t) + sizeof(uint16_t) : sizeof(uint64_t);
        return std::max(START_SLOTS, maxBytes / slotBytes / (SHARDS + 1));
    }
    size_t Limit(size_t slots) const {
        return slots < mMaxSlots ? slots / 2 : slots * TOP_LOAD_PERCENT / 100;
    }

    void Crowded(Shard& shard) {
        if (shard.slots < mMaxSlots) {
            Grow(shard, std::min(shard.slots * 2, mMaxSlots));
        } else {
            mFull = true;
        }
    }

    // Two threads may find the same slot free, or the same key there, at once. The compare-exchange
    // lets one key in per slot; of two threads inserting one key both may think it new, which only
    // doubles the work below it.
    bool InsertShared(uint64_t key, uint16_t bit, uint16_t covered) {
        const size_t s = ShardOf(key);
        const Shard& shard = mShard[s];
        size_t i = Home(key, shard.slots);
        for (size_t n = 0; n < shard.slots; ++n, i = Next(i, shard.slots)) {
            std::atomic_ref<uint64_t> slot(shard.keyAt[i]);
            uint64_t there = slot.load(std::memory_order_relaxed);
            if (there == 0 && slot.compare_exchange_strong(there, key, std::memory_order_relaxed)) {
                if (shard.seenAt)
                    std::atomic_ref<uint16_t>(shard.seenAt[i]).fetch_or(bit, std::memory_order_relaxed);
                if (++mPending[s] == COUNT_BATCH) Count(s);
                return true;
            }
            if (there != key) continue;
            if (!shard.seenAt) return false;
            // A covering bit set meanwhile by another thread is harmless: the bit recorded here is
            // covered by it.
            uint16_t had =
                std::atomic_ref<uint16_t>(shard.seenAt[i]).fetch_or(bit, std::memory_order_relaxed);
            return (had & covered) == 0;
        }
        // No free slot left, which the counts should have kept from happening: searched as new.
        mCrowdOf->crowded.store(true, std::memory_order_relaxed);
        return true;
    }

    void Count(size_t s) {
        Crowd& crowd = *mCrowdOf;
        mPending[s] = 0;
        if (crowd.added[s].fetch_add(COUNT_BATCH, std::memory_order_relaxed) + COUNT_BATCH >= crowd.room[s])
            crowd.crowded.store(true, std::memory_order_relaxed);
    }

    // The new slots of a growth are written all over at once: their pages are taken first, so that
    // no first read maps the zero page, which the write after it must replace, each time flushing
    // the address caches of every thread.
    template <typename T>
    static void Populate(Table<T>& table) {
#ifdef MADV_POPULATE_WRITE
        const size_t bytes = table.size() * sizeof(T);
        if (bytes >= PageAllocator<T>::LARGE) madvise(table.data(), bytes, MADV_POPULATE_WRITE);
#endif
    }
    void Grow(Shard& shard, size_t slots) {
        Table<uint64_t> keys(slots);
        Table<uint16_t> seen(shard.seenAt ? slots : 0);
        Populate(keys);
        Populate(seen);
        for (size_t j = 0; j < shard.slots; ++j) {
            if (shard.keyAt[j] == 0) continue;
            size_t i = Home(shard.keyAt[j], slots);
            while (keys[i] != 0) i = Next(i, slots);
            keys[i] = shard.keyAt[j];
            if (shard.seenAt) seen[i] = shard.seenAt[j];
        }
        keys.swap(shard.keys);
        seen.swap(shard.seen);
        shard.keyAt = shard.keys.data();
        shard.seenAt = shard.seen.empty() ? nullptr : shard.seen.data();
        shard.slots = slots;
        shard.limit = Limit(slots);
    }
    // The shards' growths, spread over `threads` threads when they are many slots and the budget
    // holds a shard's old slots for each thread.
    void GrowAll(const std::vector<std::pair<Shard*, size_t>>& growing, unsigned threads) {
        size_t old = 0, widest = 0, after = 0;
        for (const auto& [shard, slots] : growing) {
            old += shard->slots;
            widest = std::max(widest, shard->slots);
        }
        for (size_t s = 0; s < SHARDS; ++s) after += mShard[s].slots;
        for (const auto& [shard, slots] : growing) after += slots - shard->slots;
        if (threads < 2 || old < PARALLEL_GROWTH || after + threads * widest > mMaxSlots * (SHARDS + 1))
            threads = 1;
        threads = static_cast<unsigned>(std::min<size_t>(threads, growing.size()));
        std::vector<std::thread> running;
        auto part = [&](unsigned t) {
            for (size_t k = t; k < growing.size(); k += threads) Grow(*growing[k].first, growing[k].second);
        };
        for (unsigned t = 1; t < threads; ++t) running.emplace_back(part, t);
        if (threads > 0) part(0);
        for (std::thread& thread : running) thread.join();
    }

    static constexpr size_t SHARD_BITS = 6;
    static constexpr size_t SHARDS = size_t(1) << SHARD_BITS;
    static constexpr size_t START_SLOTS = 64;  // a shard's; all start in one block
    static constexpr size_t TOP_LOAD_PERCENT = 90;
    static constexpr size_t PARALLEL_GROWTH = size_t(1) << 20;  // old slots worth growing on threads
    // Each thread counts its new keys of a shard into the shared count in batches, so that the
    // threads seldom write to one place; a shard's count misses at most this many a thread.
    static constexpr size_t COUNT_BATCH = 64;
    // Of a shared table: the keys the threads have counted in each shard, and whether one should
    // grow.
    struct Crowd {
        std::array<std::atomic<size_t>, SHARDS> added{};
        std::atomic<bool> crowded{false};
        std::array<size_t, SHARDS> room{};  // keys a shard may take before it should
    };
    bool mMarks = false;
    size_t mMaxSlots = 0;             // of a shard
    std::unique_ptr<Shard[]> mOwned;  // empty in a view
    Table<uint64_t> mStartKeys;
    Table<uint16_t> mStartSeen;
    Shard* mShard = nullptr;  // this table's shards, or in a view the table's
    bool mFull = false;
    bool mShared = false;
    std::array<uint16_t, SHARDS> mPending{};  // keys added while shared and not yet counted, a shard
    std::unique_ptr<Crowd> mCrowd;            // once shared
    Crowd* mCrowdOf = nullptr;                // this table's, or in a view the table's
};

}  // namespace klondike_solver
