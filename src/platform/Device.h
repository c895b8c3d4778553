#pragma once
// The device the app runs on: the long-lived services that outlive a run of the app (preference
// store, clock, Android services and the device settings). The desktop shell and each test make
// one Device before opening a RunContext and keep it across restarts; code inside the run reaches
// it through Device::Current(). The innermost live Device is current.
#include <memory>
#include <string>

#include "platform/AndroidServices.h"
#include "platform/Clock.h"
#include "platform/DeviceSettings.h"
#include "platform/PreferenceStore.h"

namespace platform {

class Device {
  public:
    // Opens the SQLite store in the data folder (or a memory store when settings ask for it, or
    // when the file cannot be opened, with a logged error).
    explicit Device(DeviceSettings settings = {});
    // Runs over a store made by the caller (a test double, a store shared by two Devices).
    Device(DeviceSettings settings, std::unique_ptr<PreferenceStore> store);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    static Device& Current();
    static bool HasCurrent();

    PreferenceStore& Store() { return *mStore; }
    Clock& GetClock() { return mClock; }
    AndroidServices& Android() { return *mAndroid; }
    const DeviceSettings& Settings() const { return mSettings; }
    // The next run reads the changed settings (a device whose language the player changed).
    DeviceSettings& MutableSettings() { return mSettings; }
    // The resolved private data folder (exists unless it could not be created).
    const std::string& DataDir() const { return mDataDir; }

    // The file the desktop store lives in, inside the data folder.
    static constexpr const char* kStoreFileName = "preferences.sqlite";

  private:
    void Register();

    DeviceSettings mSettings;
    std::string mDataDir;
    Clock mClock;
    std::unique_ptr<PreferenceStore> mStore;
    std::unique_ptr<AndroidServices> mAndroid;
    Device* mPrevious = nullptr;
};

}  // namespace platform
