#pragma once
// What routines and tweens are bound to. An owner (a scene node, a service) holds the state; bound
// work keeps a weak reference and ends itself once the owner is gone, or, where the work asked for
// it, once the owner has been made inactive. Nothing bound to an owner ever runs after the owner died.
//
// `active` means "active in the hierarchy": the scene layer keeps it current through SetOwnerActive.
// Every switch from active to inactive is counted, so work that ends on deactivation notices a
// hide-and-show that happened between two of its checks.
#include <cstdint>
#include <memory>

namespace engine {

struct OwnerState {
    bool active = true;
    // Destroyed, and gone at the end of the frame; bound work should not run from here on.
    bool destroyed = false;
    std::uint32_t deactivations = 0;
};

class Owner {
  public:
    Owner() : mState(std::make_shared<OwnerState>()) {}
    virtual ~Owner() = default;
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;

    std::weak_ptr<OwnerState> Watch() const { return mState; }
    void SetOwnerActive(bool active) {
        if (mState->active && !active) ++mState->deactivations;
        mState->active = active;
    }
    bool OwnerActive() const { return mState->active; }
    void MarkOwnerDestroyed() { mState->destroyed = true; }
    std::uint32_t Deactivations() const { return mState->deactivations; }

  private:
    std::shared_ptr<OwnerState> mState;
};

}  // namespace engine
