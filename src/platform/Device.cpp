/*
 * Builds the device's services and tracks which device is current. Construction resolves the data
 * folder, then the store, then the Android services, and finally registers the device. Live
 * devices form a chain through mPrevious, with gCurrent at its innermost end.
 */
#include "platform/Device.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"

namespace platform {

using engine::Log;

namespace {

Device* gCurrent = nullptr;

// A variable that is set but empty counts as unset; with neither usable, the folder is relative to
// the working directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/klondike";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/klondike";
    return "klondike-data";
}

// Does not return null: a failed folder or database falls through to a memory store.
std::unique_ptr<PreferenceStore> OpenStore(const DeviceSettings& settings, const std::string& dataDir) {
    if (settings.memoryStore) return std::make_unique<MemoryPreferenceStore>();
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (!error) {
        if (auto store = SqlitePreferenceStore::Open(dataDir + "/" + Device::kStoreFileName)) return store;
    } else {
        Log::Errorf("Device cannot create data folder ", dataDir, ": ", error.message());
    }
    // Leaves the unreadable file as it is; this run keeps its records in memory only.
    Log::Error("Device preference store unavailable, records of this run will not be kept");
    return std::make_unique<MemoryPreferenceStore>();
}

}  // namespace

Device::Device(DeviceSettings settings) : Device(settings, nullptr) {}

// Members initialise in declaration order, and mDataDir and mStore read mSettings, so it must stay
// declared first.
Device::Device(DeviceSettings settings, std::unique_ptr<PreferenceStore> store)
    : mSettings(std::move(settings)),
      mDataDir(mSettings.dataDir.empty() ? DefaultDataDir() : mSettings.dataDir),
      mStore(store ? std::move(store) : OpenStore(mSettings, mDataDir)),
      mAndroid(std::make_unique<AndroidServices>(mSettings, mDataDir)) {
    Register();
}

// Restores the outer device only when this one is current, so nested devices should be destroyed
// innermost first.
Device::~Device() {
    if (gCurrent == this) gCurrent = mPrevious;
}

void Device::Register() {
    mPrevious = gCurrent;
    gCurrent = this;
}

Device& Device::Current() {
    if (!gCurrent) throw std::logic_error("platform::Device used before the shell made one");
    return *gCurrent;
}

bool Device::HasCurrent() {
    return gCurrent != nullptr;
}

}  // namespace platform
