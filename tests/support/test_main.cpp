// Test entry: dummy SDL drivers so no test needs a display or a sound card. Set here rather than in
// ctest's ENVIRONMENT, which keeps only the first variable on CMake 3.25. Work that runs on a
// destroyed node fails the test it runs in.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/LifeCheck.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::LifeCheck::SetHandler([](const std::string& what) { ADD_FAILURE() << what; });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
