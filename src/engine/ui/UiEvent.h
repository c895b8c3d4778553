#pragma once
// A list of listeners a widget calls when something happens (a click, a value change). Unlike a
// CallbackSlot it keeps its listeners after calling them. A listener added or removed while the
// event runs takes effect from the next call.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    ListenerId AddListener(Listener listener) {
        mListeners.push_back({mNextId, std::move(listener)});
        return mNextId++;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(mListeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { mListeners.clear(); }
    int ListenerCount() const { return static_cast<int>(mListeners.size()); }

    void Invoke(Args... args) const {
        auto snapshot = mListeners;
        for (auto& e : snapshot) {
            if (e.fn) e.fn(args...);
        }
    }

  private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    std::vector<Entry> mListeners;
    ListenerId mNextId = 1;
};

}  // namespace engine
