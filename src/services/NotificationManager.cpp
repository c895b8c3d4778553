/*
 * Schedules local notifications from remotely configured options. Init loads the texts and starts
 * a routine that waits for the configuration, then hands its time span and user data to either the
 * one-time or the repeating scheduler. Both draw their text through PickText, so the texts must be
 * loaded before the routine runs.
 */
#include "services/NotificationManager.h"

#include "ads/AdConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/TextSplit.h"
#include "platform/Device.h"
#include "records/DataSetting.h"
#include "services/Utils.h"

namespace services {

using ads::AdConfig;
using engine::Log;
using Tarnwick::Utils;

NotificationManager::~NotificationManager() {
    // A routine still waiting for the configuration would go on using this object, so it is
    // stopped here. The check covers a loop that is already gone.
    if (engine::Loop::Exists()) engine::Loop::Current().ServiceRoutines().StopAll(*this);
}

void NotificationManager::Init() {
    // Clearing first keeps a second Init from doubling the texts.
    nofictionText.clear();
    for (const char* term : kTextTerms)
        nofictionText.push_back(records::DataSetting::Instance().GetTextByKey(term));
    auto& notifications = platform::LocalNotifications::Instance();
    if (!notifications.Initialize(true, 0, false)) return;
    notifications.SetBadge(0);
    engine::Loop::Current().ServiceRoutines().Start(*this, SetNotification());
}

engine::Routine NotificationManager::SetNotification() {
    while (!AdConfig::Instance().ready()) co_await engine::Wait::Seconds(0.1);

    ads::AdOptions opts = AdConfig::Instance().GetOpts("notification");
    // A missing option counts as 1, the one-time reminders. 0 ends the routine here, and a value
    // other than 1 or 2 matches neither branch below, so nothing is scheduled.
    int notifyType = AdConfig::GetOptAsInt(opts, "notify_type", 1);
    if (notifyType == 0) co_return;

    platform::NotificationUserData userData;
    std::string image = AdConfig::GetOptAsString(opts, "img_url", "");
    std::string open = AdConfig::GetOptAsString(opts, "open_url", "");
    if (!image.empty()) userData["image_url"] = image;
    if (!open.empty()) userData["open_url"] = open;

    std::string timeSpan = AdConfig::GetOptAsString(opts, "time_span", "");
    if (notifyType == 2) {
        SetRepeatNotification(timeSpan, userData);
    } else if (notifyType == 1) {
        SetOneTimeNotification(timeSpan, userData);
    }
    std::string topic = AdConfig::GetOptAsString(opts, "push_topic", "");
    (void)topic;
}

const std::string& NotificationManager::PickText() {
    // Needs at least one text, so Init has to come first.
    return nofictionText[Utils::GetRandomInt(static_cast<int>(nofictionText.size()))];
}

void NotificationManager::SetOneTimeNotification(const std::string& timeSpan,
                                                 const platform::NotificationUserData& userData) {
    std::string hours = timeSpan.empty() ? notificationStr : timeSpan;
    // A negative hour lies in the past: its reminder would post at once on every start. The whole
    // remote list is then not trusted.
    for (const std::string& part : engine::Split(hours, ',')) {
        // This pass runs before anything is scheduled, so a list such as "24,-1" leaves no
        // reminder for its valid first hour.
        if (auto hour = Utils::TryParserInt(part); hour && *hour < 0) {
            Log::Errorf("NotificationManager time span \"", timeSpan, "\" holds the negative hour ", *hour,
                        "; the built-in hours ", notificationStr, " are used");
            hours = notificationStr;
            break;
        }
    }
    // Picked once before the loop: the reminders of one start share the same text.
    const std::string text = PickText();
    const std::string& title = platform::Device::Current().Android().DisplayName();
    for (const std::string& part : engine::Split(hours, ',')) {
        auto hour = Utils::TryParserInt(part);
        if (!hour) continue;
        // The hour serves twice: "24" becomes a delay of 86400 seconds and is also passed on
        // unmultiplied. Widening to 64 bits before the multiplication keeps large hours from
        // overflowing. Parts that are no number were skipped above, so "24,x,72" schedules two
        // reminders.
        platform::LocalNotifications::Instance().ScheduleOnce(static_cast<std::int64_t>(*hour) * 3600, title,
                                                              text, *hour, userData, 1);
    }
}

void NotificationManager::SetRepeatNotification(const std::string& timeSpan,
                                                const platform::NotificationUserData& userData) {
    const std::string text = PickText();
    platform::LocalDateTime now = platform::Device::Current().GetClock().Now();
    platform::LocalDateTime first;
    if (!timeSpan.empty()) {
        // Only the first part counts: "20,22" gives 20. Unreadable text falls back to 18, and 24
        // or more becomes midnight.
        int hour = Utils::ParserInt(engine::Split(timeSpan, ',')[0], 18);
        if (hour >= 24) hour = 0;
        if (hour < 0) {
            Log::Infof("NotificationManager negative hour in time span ", timeSpan);
            return;
        }
        now.hour = hour;
        now.minute = 0;
        now.second = 0;
    }
    // Without a time span the current time of day is kept, so the first reminder comes one day
    // from now.
    first = platform::Clock::DaysLater(now, 1);
    platform::LocalNotifications::Instance().ScheduleRepeating(
        first, kRepeatInterval, platform::Device::Current().Android().DisplayName(), text, 1, userData, 1);
}

}  // namespace services
