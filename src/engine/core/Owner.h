#pragma once
// What routines and tweens are bound to. An owner (a scene node, a service) holds the state; bound
// work keeps a weak reference and ends itself once the owner is gone, or, where the work asked for
// it, while the owner is inactive. Nothing bound to an owner ever runs after the owner died.
#include <memory>

namespace engine {

struct OwnerState {
    bool active = true;
};

class Owner {
public:
    Owner() : mState(std::make_shared<OwnerState>()) {}
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;

    std::weak_ptr<OwnerState> Watch() const { return mState; }
    void SetOwnerActive(bool active) { mState->active = active; }
    bool OwnerActive() const { return mState->active; }

private:
    std::shared_ptr<OwnerState> mState;
};

}  // namespace engine
