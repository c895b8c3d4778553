#pragma once
// The device's local-notification facility. The desktop keeps the schedule in a JSON file in the
// data folder (what a phone's notification service would hold across runs); nothing pops up.
// A schedule with an id already in use replaces the earlier one.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Singleton.h"
#include "platform/Clock.h"

namespace platform {

using NotificationUserData = std::map<std::string, std::string>;

struct ScheduledNotification {
    int id = 0;
    bool repeating = false;
    // Once: Unix time it is due. Repeating: the first local date and time, then every interval.
    std::int64_t fireUnixTime = 0;
    LocalDateTime firstTime;
    std::int64_t intervalSeconds = 0;
    std::string title;
    std::string text;
    NotificationUserData userData;
    int badge = 0;

    bool operator==(const ScheduledNotification&) const = default;
};

class LocalNotifications : public engine::Singleton<LocalNotifications> {
  public:
    LocalNotifications();

    // True when notifications can be used: the data folder holds (or can hold) the schedule.
    bool Initialize(bool handleReceived, int firstId, bool incrementalIds);
    void SetBadge(int badge);
    void ScheduleOnce(std::int64_t secondsFromNow, const std::string& title, const std::string& text, int id,
                      const NotificationUserData& userData, int badge);
    void ScheduleRepeating(const LocalDateTime& firstTime, std::int64_t intervalSeconds,
                           const std::string& title, const std::string& text, int id,
                           const NotificationUserData& userData, int badge);

    // The schedule as the file holds it, by id.
    std::vector<ScheduledNotification> Scheduled() const;
    int Badge() const;

    static constexpr const char* kFileName = "notifications.json";
    static std::string FilePath(const std::string& dataDir);
    // The file's text for --list-notifications; a note when there is none.
    static std::string ListText(const std::string& dataDir);
    static std::string FormatLocal(const LocalDateTime& time);

  private:
    struct State {
        int badge = 0;
        std::vector<ScheduledNotification> list;
    };
    State Read() const;
    void Write(const State& state) const;
    void Put(ScheduledNotification notification);

    std::string mPath;
    bool mInitialized = false;
};

}  // namespace platform
