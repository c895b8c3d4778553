#pragma once
// Frame stepping for fixtures that talk to a local server: the network gets a moment between
// frames, so a request's answer can arrive without a busy loop of empty frames.
#include <functional>

#include "engine/core/Loop.h"
#include "platform/WebClient.h"

namespace testsupport {

// Steps frames until `done` holds (false if it never does within `maxFrames`).
inline bool FramesUntilWithNetwork(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (platform::WebClient::Exists()) platform::WebClient::Instance().WaitForActivity(20);
        engine::Loop::Current().Step(1.0 / 60);
    }
    return done();
}

}  // namespace testsupport
