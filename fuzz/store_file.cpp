// Any preference store file, mostly a sound one with bytes changed or its end cut: the store always
// opens, and what it could read then is kept: a value saved after the open and every value read at
// the open read back at the next open, which logs no error (damage is set aside once).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "file_damage.h"
#include "fuzz_support.h"
#include "platform/SqlitePreferenceStore.h"

namespace {

std::string KeyName(int i) {
    return "key" + std::to_string(i);
}

std::string Value(int i) {
    return "{\"n\":" + std::to_string(i) + ",\"text\":\"" + std::string(40 + i * 7 % 300, 'a' + i % 26) +
           "\"}";
}

constexpr int kKeys = 60;

// A store of several pages (leaves under an interior page), written by the store itself.
const std::string& SoundFile(const std::string& dir) {
    static const std::string file = [&] {
        const std::string path = dir + "/seed.sqlite";
        {
            auto store = platform::SqlitePreferenceStore::Open(path);
            if (!store) fuzzsupport::Fail("the seed store does not open");
            for (int i = 0; i < kKeys; ++i) store->SetString(KeyName(i), Value(i));
            store->Flush();
        }
        std::string bytes = fuzzsupport::ReadBytes(path);
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return bytes;
    }();
    return file;
}

std::map<std::string, std::string> Held(const platform::SqlitePreferenceStore& store) {
    std::map<std::string, std::string> held;
    for (int i = 0; i < kKeys; ++i) {
        if (store.HasKey(KeyName(i))) held[KeyName(i)] = store.GetString(KeyName(i));
    }
    return held;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& harness = fuzzsupport::Harness::Instance();
    const std::string sound = SoundFile(harness.dataDir);
    harness.ClearDataDir();
    const std::string path = harness.dataDir + "/preferences.sqlite";
    std::ofstream(path, std::ios::binary) << fuzzsupport::Damage(sound, data, size);

    std::map<std::string, std::string> before;
    {
        auto store = platform::SqlitePreferenceStore::Open(path);
        if (!store) fuzzsupport::Fail("the store did not open");
        before = Held(*store);
        store->SetString("saved", "after the open");
        store->Flush();
    }
    fuzzsupport::ErrorCount() = 0;
    auto store = platform::SqlitePreferenceStore::Open(path);
    if (!store) fuzzsupport::Fail("the store did not open again");
    if (fuzzsupport::ErrorCount() != 0) fuzzsupport::Fail("the second open logged errors");
    if (store->GetString("saved") != "after the open")
        fuzzsupport::Fail("a value saved after the open is lost");
    if (Held(*store) != before) fuzzsupport::Fail("values read at the open are lost");
    return 0;
}
