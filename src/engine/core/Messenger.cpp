/*
 * Keeps a list of callbacks per message name and calls them in the order they were added. Removal
 * only empties a callback; the entry itself is erased at the end of the next Broadcast of that
 * name.
 */
#include "engine/core/Messenger.h"

#include <algorithm>

namespace engine {

Messenger::ListenerId Messenger::AddListener(const std::string& message, std::function<void()> listener) {
    // One counter serves all names, so an id alone identifies a listener and RemoveListener has to
    // search every list.
    ListenerId id = mNextId++;
    mListeners[message].push_back({id, std::move(listener)});
    return id;
}

void Messenger::RemoveListener(ListenerId id) {
    for (auto& [name, list] : mListeners) {
        for (auto& e : list) {
            if (e.id == id) e.fn = nullptr;  // erased lazily, so a broadcast in progress stays valid
        }
    }
}

void Messenger::RemoveAll(const std::string& message) {
    auto it = mListeners.find(message);
    if (it == mListeners.end()) return;
    for (auto& e : it->second) e.fn = nullptr;
}

void Messenger::Broadcast(const std::string& message) {
    auto it = mListeners.find(message);
    if (it == mListeners.end()) return;
    // The ids are a snapshot: listeners added meanwhile are not in it, and the lookup per id
    // survives the list being reallocated.
    std::vector<ListenerId> ids;
    for (auto& e : it->second) ids.push_back(e.id);
    for (ListenerId id : ids) {
        auto& list = mListeners[message];
        auto e = std::find_if(list.begin(), list.end(), [&](const Entry& x) { return x.id == id; });
        if (e != list.end() && e->fn) {
            auto fn = e->fn;  // a listener may remove itself while running
            fn();
        }
    }
    auto& list = mListeners[message];
    std::erase_if(list, [](const Entry& x) { return !x.fn; });
}

int Messenger::ListenerCount(const std::string& message) const {
    auto it = mListeners.find(message);
    if (it == mListeners.end()) return 0;
    // Removed entries may still be in the list, so only those with a callback count.
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                          [](const Entry& e) { return static_cast<bool>(e.fn); }));
}

}  // namespace engine
