#pragma once
// A message bus keyed by name. Messages carry no arguments. A listener removed during a broadcast
// is not called afterwards; one added during a broadcast waits for the next.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Messenger {
  public:
    using ListenerId = int;

    ListenerId AddListener(const std::string& message, std::function<void()> listener);
    void RemoveListener(ListenerId id);
    void RemoveAll(const std::string& message);
    void Broadcast(const std::string& message);
    int ListenerCount(const std::string& message) const;

  private:
    struct Entry {
        ListenerId id;
        std::function<void()> fn;
    };
    std::map<std::string, std::vector<Entry>> mListeners;
    ListenerId mNextId = 1;
};

}  // namespace engine
