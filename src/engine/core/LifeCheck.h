#pragma once
// Game code reached from a node already destroyed: a tween's callback or a button press after the
// node's Destroy (the node itself is deleted only at the end of the frame, so nothing else would
// notice; once it is deleted, bound work ends by itself). Off unless switched on: then each place costs one
// flag read. Tests switch it on with a handler that fails the test; the game never does.
#include <functional>
#include <string>

namespace engine::LifeCheck {

// `onTrip` gets one line naming the work and its owner; null switches the check off.
void SetHandler(std::function<void(const std::string&)> onTrip);
bool Enabled();
void Trip(const std::string& what);

}  // namespace engine::LifeCheck
