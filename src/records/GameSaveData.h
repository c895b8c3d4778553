#pragma once
// The only door to the preference store for the game's records. Save writes a record's JSON text
// under its key and flushes at once; the typed Load reads it back over a fresh record.
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "platform/Device.h"
#include "platform/Json.h"

namespace records {

class GameSaveData : public engine::Singleton<GameSaveData> {
  public:
    template <class T>
    void Save(const std::string& name, const T& data) {
        Store().SetString(name, platform::ToJsonText(data));
        if (mBatchDepth == 0) Store().Flush();
    }

    // Records that one event changes together (a game result: the play counters and the draw
    // mode's statistics) are saved in one transaction while a Batch lives, so a kill between them
    // cannot keep one and lose the other.
    class Batch {
      public:
        Batch() { ++Instance().mBatchDepth; }
        ~Batch() {
            if (--Instance().mBatchDepth == 0) Store().Flush();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // Empty or missing text gives none. Text that is not a readable T also gives none: it is
    // logged under its key and copied to a file in the data folder, so its owner starts from its
    // defaults (and overwrites it) instead of failing at every start.
    template <class T>
    std::optional<T> Load(const std::string& name) {
        std::string text = Store().GetString(name);
        if (text.empty()) return std::nullopt;
        try {
            return platform::FromJsonText<T>(text);
        } catch (const nlohmann::json::exception& error) {
            SetAside(name, text, error.what());
            return std::nullopt;
        }
    }
    // For a bare enumeration value: 0 when nothing (readable) is stored.
    template <class E>
    E LoadEnum(const std::string& name) {
        return Load<E>(name).value_or(E{});
    }

    std::string Load(const std::string& name) { return Store().GetString(name); }
    std::string GetData(const std::string& name) { return Load(name); }
    bool Exist(const std::string& name) { return Store().HasKey(name); }

    // For an owner that finds a parsed record unusable (lists that do not fit together): the
    // stored text is logged and copied aside as unreadable text is, and the owner starts anew.
    // `outcome` says what the owner does instead, for the log line.
    void Reject(const std::string& name, const std::string& reason,
                const std::string& outcome = "starting from defaults") {
        SetAside(name, Load(name), reason, outcome);
    }

    // Where an unreadable record under `name` was copied last; empty when none was.
    const std::string& LastSetAsideFile() const { return mLastSetAside; }

  private:
    static platform::PreferenceStore& Store() { return platform::Device::Current().Store(); }
    void SetAside(const std::string& name, const std::string& text, const std::string& reason,
                  const std::string& outcome = "starting from defaults");

    std::string mLastSetAside;
    int mBatchDepth = 0;
};

}  // namespace records
