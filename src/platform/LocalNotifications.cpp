/*
 * Keeps the notification schedule and the badge number in one JSON file, with no copy in memory. A
 * change reads the whole file, edits that state and writes it all back; queries read the file
 * afresh. Both scheduling calls build an entry and pass it to Put, which, like SetBadge, changes
 * nothing until Initialize has succeeded. Reading does not need Initialize.
 */
#include "platform/LocalNotifications.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "platform/Device.h"
#include "platform/Json.h"

namespace platform {

using engine::Log;
namespace fs = std::filesystem;

namespace {

// Writes only the time fields of the entry's kind; FromJson picks the same ones by "kind", so the
// two must change together. FromJson reads with at(), so a new key read that way makes Read reject
// files written before it.
Json ToJson(const ScheduledNotification& n) {
    Json j;
    j["id"] = n.id;
    j["kind"] = n.repeating ? "repeating" : "once";
    if (n.repeating) {
        j["first"] = LocalNotifications::FormatLocal(n.firstTime);
        j["interval"] = n.intervalSeconds;
    } else {
        j["fireUnixTime"] = n.fireUnixTime;
    }
    j["title"] = n.title;
    j["text"] = n.text;
    // Set even when there is no user data, because FromJson throws if the key is missing.
    j["userData"] = Json::object();
    for (auto& [key, value] : n.userData) j["userData"][key] = value;
    j["badge"] = n.badge;
    return j;
}

// Reads back the form FormatLocal writes. All six numbers must be found: "2030-03-07 09:05" yields
// five and gives false, with `out` partly filled.
bool ParseLocal(const std::string& text, LocalDateTime& out) {
    return std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &out.year, &out.month, &out.day, &out.hour,
                       &out.minute, &out.second) == 6;
}

// Throws on a missing key or a value of the wrong type; Read catches it.
ScheduledNotification FromJson(const Json& j) {
    ScheduledNotification n;
    n.id = j.at("id").get<int>();
    n.repeating = j.at("kind").get<std::string>() == "repeating";
    if (n.repeating) {
        if (!ParseLocal(j.at("first").get<std::string>(), n.firstTime))
            throw std::runtime_error("bad first time");
        n.intervalSeconds = j.at("interval").get<std::int64_t>();
    } else {
        n.fireUnixTime = j.at("fireUnixTime").get<std::int64_t>();
    }
    n.title = j.at("title").get<std::string>();
    n.text = j.at("text").get<std::string>();
    for (auto& [key, value] : j.at("userData").items()) n.userData[key] = value.get<std::string>();
    n.badge = j.at("badge").get<int>();
    return n;
}

}  // namespace

std::string LocalNotifications::FilePath(const std::string& dataDir) {
    return dataDir + "/" + kFileName;
}

// Pads with zeros to a fixed form that ParseLocal reads back: 7 March 2030, 9:05 gives "2030-03-07
// 09:05:00".
std::string LocalNotifications::FormatLocal(const LocalDateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

// Returns the raw text without parsing it, so a file that Read would reject is still shown as it
// is.
std::string LocalNotifications::ListText(const std::string& dataDir) {
    std::ifstream in(FilePath(dataDir), std::ios::binary);
    if (!in) return "no notifications scheduled (" + FilePath(dataDir) + " does not exist)\n";
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

LocalNotifications::LocalNotifications() : mPath(FilePath(Device::Current().DataDir())) {}

bool LocalNotifications::Initialize(bool, int, bool) {
    std::error_code error;
    fs::create_directories(fs::path(mPath).parent_path(), error);
    // An existing folder is no error for create_directories, so later runs pass here too.
    mInitialized = !error && fs::is_directory(fs::path(mPath).parent_path(), error);
    if (!mInitialized) Log::Errorf("LocalNotifications cannot use ", mPath);
    return mInitialized;
}

// A missing file is an empty schedule with badge 0. One bad entry rejects the whole file, not just
// that entry.
LocalNotifications::State LocalNotifications::Read() const {
    State state;
    std::ifstream in(mPath, std::ios::binary);
    if (!in) return state;
    std::stringstream text;
    text << in.rdbuf();
    try {
        Json j = Json::parse(text.str());
        state.badge = j.at("badge").get<int>();
        for (const Json& entry : j.at("notifications")) state.list.push_back(FromJson(entry));
    } catch (const std::exception& error) {
        // The schedule starts over; the next write replaces the broken file.
        Log::Errorf("LocalNotifications unreadable schedule ", mPath, ": ", error.what());
        // The badge and the entries before the bad one are already in `state`; clearing it makes
        // the result whole or empty.
        state = {};
    }
    return state;
}

void LocalNotifications::Write(const State& state) const {
    Json j;
    j["badge"] = state.badge;
    // Makes an empty schedule come out as [], since Read needs the key to be there.
    j["notifications"] = Json::array();
    for (const auto& n : state.list) j["notifications"].push_back(ToJson(n));
    std::string temp = mPath + ".tmp";
    {
        // The inner scope closes the stream before the rename. Until that rename the old file is
        // untouched, so a failed write loses only the new change.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << j.dump(2) << "\n";
        if (!out.flush()) {
            Log::Errorf("LocalNotifications cannot write ", temp);
            return;
        }
    }
    std::error_code error;
    fs::rename(temp, mPath, error);
    if (error) Log::Errorf("LocalNotifications cannot write ", mPath, ": ", error.message());
}

void LocalNotifications::Put(ScheduledNotification notification) {
    if (!mInitialized) {
        Log::Errorf("LocalNotifications schedule before Initialize, id ", notification.id);
        return;
    }
    State state = Read();
    auto& list = state.list;
    // Removing the same id first keeps ids unique. With 1, 2, 3 on file, a new 2 leaves 1, 3, is
    // appended, and the sort gives 1, 2, 3.
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const auto& n) { return n.id == notification.id; }),
        list.end());
    list.push_back(std::move(notification));
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    Write(state);
}

void LocalNotifications::SetBadge(int badge) {
    if (!mInitialized) return;
    // Write replaces the whole file, so the list has to be read first or it would be lost.
    State state = Read();
    state.badge = badge;
    Write(state);
}

void LocalNotifications::ScheduleOnce(std::int64_t secondsFromNow, const std::string& title,
                                      const std::string& text, int id, const NotificationUserData& userData,
                                      int badge) {
    ScheduledNotification n;
    n.id = id;
    // The delay becomes an absolute time now, so it still holds after a restart: 60 seconds asked
    // for at 1000 is stored as 1060.
    n.fireUnixTime = Device::Current().GetClock().UnixTime() + secondsFromNow;
    n.title = title;
    n.text = text;
    n.userData = userData;
    n.badge = badge;
    Put(std::move(n));
}

void LocalNotifications::ScheduleRepeating(const LocalDateTime& firstTime, std::int64_t intervalSeconds,
                                           const std::string& title, const std::string& text, int id,
                                           const NotificationUserData& userData, int badge) {
    ScheduledNotification n;
    n.id = id;
    n.repeating = true;
    // Kept as local date and time; fireUnixTime stays 0 and is not written for this kind.
    n.firstTime = firstTime;
    n.intervalSeconds = intervalSeconds;
    n.title = title;
    n.text = text;
    n.userData = userData;
    n.badge = badge;
    Put(std::move(n));
}

std::vector<ScheduledNotification> LocalNotifications::Scheduled() const {
    return Read().list;
}

int LocalNotifications::Badge() const {
    return Read().badge;
}

}  // namespace platform
