#pragma once
// The single door for analytics events. An event is "key:value" (the key alone for an empty
// value). No analytics service is attached: the text is formed and kept for whoever listens.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Singleton.h"

namespace services {

class GameAnalytics : public engine::Singleton<GameAnalytics> {
  public:
    void Init() {}
    void OnEvent(const std::string& key, const std::string& value);

    static std::string EventText(const std::string& key, const std::string& value) {
        return value.empty() ? key : key + ":" + value;
    }

    // Every event of this run, oldest first: what an attached service would have received.
    const std::vector<std::string>& Events() const { return mEvents; }
    // Where an analytics service would hook in; none by default.
    void SetListener(std::function<void(const std::string& key, const std::string& value)> listener) {
        mListener = std::move(listener);
    }

  private:
    std::vector<std::string> mEvents;
    std::function<void(const std::string&, const std::string&)> mListener;
};

}  // namespace services
