/*
 * Filters each line by the global flag, then hands it to the installed sink or, without one, to
 * stderr.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
bool gEnabled = true;
Log::Sink gSink;
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    if (!gEnabled && level != LogLevel::Error) return;
    if (gSink) {
        gSink(level, line);
        return;
    }
    const char* tag = level == LogLevel::Error ? "E " : level == LogLevel::Warning ? "W " : "";
    // A string_view need not end in a zero byte, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(line.size()), line.data());
}

void Log::SetEnabled(bool enabled) {
    gEnabled = enabled;
}
bool Log::Enabled() {
    return gEnabled;
}
void Log::SetSink(Sink sink) {
    gSink = std::move(sink);
}

}  // namespace engine
