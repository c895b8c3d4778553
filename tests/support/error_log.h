#pragma once
// Collects the log's error lines into `lines` until the sink is reset (the fixtures reset it when
// they end), so a test can show that bad input was reported.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

inline void CaptureErrors(std::vector<std::string>& lines) {
    engine::Log::SetSink([&lines](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) lines.emplace_back(line);
    });
}

}  // namespace testsupport
