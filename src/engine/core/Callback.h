#pragma once
// Completion callbacks. An empty Callback is simply not called, so callers never test for null.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Callback {
    static_assert(sizeof...(Args) <= 5, "callbacks take zero to five arguments");

  public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, Callback>>>
    Callback(F&& f) : mFn(std::forward<F>(f)) {}

    void operator()(Args... args) const {
        if (mFn) mFn(args...);
    }
    explicit operator bool() const { return static_cast<bool>(mFn); }
    void Reset() { mFn = nullptr; }

  private:
    std::function<void(Args...)> mFn;
};

// Callbacks that chain: each Add appends; Fire calls them once, in order of adding, and empties the
// slot first, so a callback that adds a new one schedules it for the next Fire, not this one.
template <class... Args>
class CallbackSlot {
  public:
    void Add(Callback<Args...> cb) {
        if (cb) mList.push_back(std::move(cb));
    }
    void Fire(Args... args) {
        auto list = std::exchange(mList, {});
        for (auto& cb : list) cb(args...);
    }
    void Clear() { mList.clear(); }
    bool Empty() const { return mList.empty(); }

  private:
    std::vector<Callback<Args...>> mList;
};

}  // namespace engine
