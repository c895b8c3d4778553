#pragma once
// What every fuzz target shares: one device over a memory store and a scratch data folder, and a
// silent log that counts error lines.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "platform/Device.h"
#include "platform/MemoryPreferenceStore.h"

namespace fuzzsupport {

inline int& ErrorCount() {
    static int count = 0;
    return count;
}

struct Harness {
    platform::MemoryPreferenceStore* store = new platform::MemoryPreferenceStore;
    std::string dataDir;
    std::unique_ptr<platform::Device> device;

    Harness() {
        std::string pattern = (std::filesystem::temp_directory_path() / "klondike-fuzz-XXXXXX").string();
        dataDir = mkdtemp(pattern.data());
        platform::DeviceSettings settings;
        settings.dataDir = dataDir;
        settings.assetsDir = KLONDIKE_SOURCE_ASSETS_DIR;
        settings.lang = "en";
        device =
            std::make_unique<platform::Device>(settings, std::unique_ptr<platform::PreferenceStore>(store));
        device->GetClock().Set(2026, 3, 15);
        // KLONDIKE_FUZZ_LOG=1 shows the lines, to see why an input failed.
        static const bool show = std::getenv("KLONDIKE_FUZZ_LOG") != nullptr;
        engine::Log::SetSink([](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) ++ErrorCount();
            if (show) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        });
    }
    ~Harness() {
        device.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    static Harness& Instance() {
        static Harness harness;
        return harness;
    }

    // Set-aside copies would fill the disk over millions of inputs.
    void ClearDataDir() {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir, ignored))
            std::filesystem::remove_all(entry.path(), ignored);
    }
};

// A property the target checks was broken: report it as a crash, so libFuzzer keeps the input.
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz property broken: %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzzsupport
