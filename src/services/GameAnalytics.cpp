/*
 * Keeps each event as text, then passes key and value to the listener, if set.
 */
#include "services/GameAnalytics.h"

namespace services {

void GameAnalytics::OnEvent(const std::string& key, const std::string& value) {
    mEvents.push_back(EventText(key, value));
    if (mListener) mListener(key, value);
}

}  // namespace services
