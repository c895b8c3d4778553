#include "sound/SoundSwitches.h"

#include <string>

#include "platform/Json.h"
#include "records/GameSaveData.h"

namespace sound {
namespace {

// Until the settings record's owner is in place, the two members are read and written in its
// stored text directly, leaving every other member as it is.
constexpr const char* kSettingKey = "DataSettingSave";

platform::Json LoadSetting() {
    std::string text = records::GameSaveData::Instance().Load(std::string(kSettingKey));
    if (text.empty()) return platform::Json::object();
    platform::Json json = platform::Json::parse(text, nullptr, false);
    if (!json.is_object()) {
        engine::Log::Errorf("DataSetting unreadable ", kSettingKey, ": sound and music use their defaults");
        return platform::Json::object();
    }
    return json;
}

bool ReadSwitch(const char* member, bool fallback) {
    platform::Json json = LoadSetting();
    auto found = json.find(member);
    return found != json.end() && found->is_boolean() ? found->get<bool>() : fallback;
}

void StoreSwitch(const char* member, bool isOn) {
    platform::Json json = LoadSetting();
    json[member] = isOn;
    records::GameSaveData::Instance().Save(kSettingKey, json);
}

}  // namespace

bool ReadSoundSwitch() {
    return ReadSwitch("mSound", true);
}
bool ReadMusicSwitch() {
    return ReadSwitch("mMusic", false);
}
void StoreSoundSwitch(bool isOn) {
    StoreSwitch("mSound", isOn);
}
void StoreMusicSwitch(bool isOn) {
    StoreSwitch("mMusic", isOn);
}

}  // namespace sound
