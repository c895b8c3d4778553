/*
 * Keeps one process-wide handler and a flag set together with it, so Trip calls a handler only
 * when there is one.
 */
#include "engine/core/LifeCheck.h"

namespace engine::LifeCheck {
namespace {

std::function<void(const std::string&)>& Handler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}
bool gEnabled = false;

}  // namespace

void SetHandler(std::function<void(const std::string&)> onTrip) {
    // Tested before the next line moves the callable away.
    gEnabled = static_cast<bool>(onTrip);
    Handler() = std::move(onTrip);
}

bool Enabled() {
    return gEnabled;
}

void Trip(const std::string& what) {
    if (gEnabled) Handler()("engine: " + what + " ran after its node was destroyed");
}

}  // namespace engine::LifeCheck
