#include "engine/core/Singleton.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
RunContext* gCurrent = nullptr;
}

RunContext::RunContext() : mPrevious(gCurrent) {
    gCurrent = this;
}

RunContext::~RunContext() {
    End();
    if (gCurrent == this) gCurrent = mPrevious;
}

RunContext& RunContext::Current() {
    if (!gCurrent) throw std::logic_error("RunContext no run context is open");
    return *gCurrent;
}

bool RunContext::HasCurrent() {
    return gCurrent != nullptr;
}

void RunContext::End() {
    if (mEnding) return;
    mEnding = true;
    // Pop one at a time: a destructor may still look up an older singleton.
    while (!mInstances.empty()) {
        auto last = std::move(mInstances.back());
        mInstances.pop_back();
        last.second.reset();
    }
    mEnding = false;
}

}  // namespace engine
