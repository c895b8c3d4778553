#pragma once
// Local notifications that invite the player back: by default one-time reminders some hours after
// this start (the same ids every start, so a returning player pushes them further away), or, when
// the remote configuration asks, one daily reminder from tomorrow at a fixed hour.
#include <string>
#include <vector>

#include "engine/core/Owner.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "platform/LocalNotifications.h"

namespace services {

class NotificationManager : public engine::Singleton<NotificationManager>, public engine::Owner {
  public:
    // The localization terms of the notification texts, in their order.
    static constexpr const char* kTextTerms[] = {
        "NOTIFY_NEW_MODE", "NOTIFY_MISS_YOU", "NOTIFY_DAILY_CHALLENGE", "NOTIFY_DAILY_SPIN", "NOTIFY_RELAX"};
    static constexpr std::int64_t kRepeatInterval = 86400;

    ~NotificationManager() override;

    // Initialises the device's notifications and, when they can be used, schedules once the
    // remote configuration is ready.
    void Init();

    // The texts in the player's language, filled by Init.
    std::vector<std::string> nofictionText;

  private:
    engine::Routine SetNotification();
    void SetOneTimeNotification(const std::string& timeSpan, const platform::NotificationUserData& userData);
    void SetRepeatNotification(const std::string& timeSpan, const platform::NotificationUserData& userData);
    void SubscribeTopic(const std::string&) {}
    const std::string& PickText();

    std::string notificationStr = "24,72,120,360,480,600";
};

}  // namespace services
