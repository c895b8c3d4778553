#pragma once
// Rounds of the real binary killed with SIGKILL over one data folder. Each round drives the game
// to one screen (start-up, table, menu, win dialog, calendar, options, theme picker) with a
// script, and the kill comes from the game's own progress: the script dumps the scene at a frame
// drawn from the seed, and the kill follows a sub-frame delay drawn from the seed too, so a round
// means the same on a slow machine. The dump of the frame before names the screen the kill hit.
// After each kill:
//   - the store opens and every record in it parses;
//   - nothing the game had saved when it was killed is gone: every key read just before the kill
//     is still there and no counter went down;
//   - the next start logs no error, and it resumes the stored table (it saves it back unchanged at
//     its end) or, when none was stored, deals a new one;
//   - no file was set aside as damaged or unreadable.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/model/GamePlayingState.h"
#include "game/model/SavedTableCheck.h"
#include "platform/Json.h"

extern char** environ;

namespace killtest {

namespace fs = std::filesystem;

enum class Aim { Startup, Table, Menu, Win, Calendar, Options, Theme };
inline constexpr Aim kAims[] = {Aim::Startup,  Aim::Table,   Aim::Menu, Aim::Win,
                                Aim::Calendar, Aim::Options, Aim::Theme};

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Starts the binary with its output in `log`; the pid.
inline pid_t Spawn(const std::vector<std::string>& args, const std::string& log) {
    std::vector<std::string> all = {KLONDIKE_BUILD_DIR "/klondike"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The exit code, or minus the signal that ended it.
inline int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

using Store = std::map<std::string, std::string>;

// Every row of the store, read-only (the game may be running); `opened` says whether it could be.
inline Store ReadStore(const std::string& path, bool* opened = nullptr) {
    Store values;
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    sqlite3_stmt* stmt = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr) == SQLITE_OK;
    int step = SQLITE_DONE;
    while (ok && (step = sqlite3_step(stmt)) == SQLITE_ROW) {
        values[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    }
    ok = ok && step == SQLITE_DONE;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (opened) *opened = ok;
    return values;
}

// The counters that only grow, by "Key.member".
inline std::map<std::string, long long> Counters(const Store& store) {
    static const std::pair<const char*, const char*> kCounters[] = {
        {"DataStatistics", "playtimes"},  {"DataStatistics", "wintimes"}, {"DataStatistics", "apptimes"},
        {"DrawModeOne", "gamePlayTime"},  {"DrawModeOne", "gameWinTime"}, {"DrawModeThree", "gamePlayTime"},
        {"DrawModeThree", "gameWinTime"}, {"DrawModeOne", "mAllScore"},   {"DrawModeThree", "mAllScore"},
    };
    std::map<std::string, long long> out;
    for (auto [key, member] : kCounters) {
        long long value = 0;
        if (auto it = store.find(key); it != store.end()) {
            platform::Json json = platform::ParseRecordText(it->second);
            if (json.contains(member) && json[member].is_number_integer())
                value = json[member].get<long long>();
        }
        out[std::string(key) + "." + member] = value;
    }
    return out;
}

inline game::GamePlayingState Table(const Store& store) {
    auto it = store.find(game::GAME_PLAYING_STATE_KEY);
    if (it == store.end()) return {};
    return platform::FromJsonText<game::GamePlayingState>(it->second);
}

// A stored game one tap from the win: queens on the foundations, a king on each of four piles.
inline void StoreNearlyWonTable(const std::string& path) {
    Store store = ReadStore(path);
    platform::Json state = platform::ParseRecordText(store[game::GAME_PLAYING_STATE_KEY]);
    platform::Json lists = platform::Json::array();
    for (int i = 0; i < game::SAVED_LIST_COUNT; ++i) lists.push_back(platform::Json::array());
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 12; ++rank)
            lists[game::SAVED_FIRST_WIN_LIST + suit].push_back(suit * 13 + rank);
        lists[game::SAVED_FIRST_PLAY_LIST + suit].push_back(suit * 13 + 12);
    }
    state["mAllCardIDList"] = lists;
    state["mAllCardFlipList"] = platform::Json::parse("[[true],[true],[true],[true],[],[],[]]");
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?, ?)", -1, &stmt, nullptr);
    const std::string text = state.dump();
    sqlite3_bind_text(stmt, 1, game::GAME_PLAYING_STATE_KEY, -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, text.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// The screen open in a scene dump: the last active dialog under the main scene, or the table.
inline std::string ScreenOf(const std::string& dumpText) {
    nlohmann::json dump = nlohmann::json::parse(dumpText, nullptr, false);
    if (dump.is_discarded()) return "unreadable dump";
    std::string screen = "nothing";
    for (const auto& child : dump["root"]["children"]) {
        if (child.value("name", "") != "UIMain") continue;
        for (const auto& node : child["children"]) {
            if (!node.value("active", false)) continue;
            const std::string name = node.value("name", "");
            if (name == "UIGame") screen = "table";
            if (name.rfind("UI", 0) == 0 && name != "UIGame") screen = name;
        }
    }
    return screen;
}

// A round's script: play from the dealt table (stock draws, taps on the piles, now and then the
// menu's new game), then the way to the aimed screen, then the marks at the kill frame.
inline std::string RoundScript(Aim aim, std::mt19937& random, const fs::path& dir, int& killFrame) {
    auto draw = [&](int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); };
    std::string script;
    auto add = [&](int frame, const std::string& command) {
        script += std::to_string(frame) + " " + command + "\n";
    };
    int frame = 300;  // the table is dealt and takes taps
    if (aim == Aim::Startup) {
        killFrame = draw(2, 125);  // the loading screen gives way to the deal at about 120
    } else {
        const int plays = aim == Aim::Win ? 0 : draw(0, 6);
        for (int p = 0; p < plays; ++p, frame += 120) {
            for (int i = 0; i < 3; ++i) add(frame + i * 12, "tap 666 1035");
            for (int i = 0; i < 4; ++i)
                add(frame + 40 + i * 10, "tap " + std::to_string(60 + draw(0, 6) * 100) + " 700");
            if (draw(0, 3) == 0) {
                add(frame + 85, "tap-node UIMain/UIGame/Safe/Top/BtnMenu");
                add(frame + 110, "tap-node UIMain/UIMenu/Panel/BtnPlay");
            }
        }
        switch (aim) {
            case Aim::Menu:
                add(frame, "tap-node UIMain/UIGame/Safe/Top/BtnMenu");
                break;
            case Aim::Win:
                add(frame, "tap-node UIMain/UIGame/Safe/BtnAutoPlay");
                break;
            case Aim::Calendar:
                add(frame, "tap-node UIMain/UIGame/Safe/Top/BtnMenu");
                add(frame += 60, "tap-node UIMain/UIMenu/Panel/BtnDaily");
                break;
            case Aim::Options:
                add(frame, "tap-node UIMain/UIGame/Safe/Top/BtnOption");
                break;
            case Aim::Theme:
                add(frame, "tap-node UIMain/UIGame/Safe/Top/BtnTheme");
                break;
            default:
                break;
        }
        // The table: anywhere in the play; a screen: while it opens or after; the win: during
        // the automatic finish too, while the result is saved.
        killFrame = aim == Aim::Table ? draw(300, frame + 60)
                                      : draw(frame + 2, frame + (aim == Aim::Win ? 600 : 240));
    }
    add(killFrame - 1, "dump " + (dir / "before-kill.json").string());
    add(killFrame, "dump " + (dir / "kill-mark.json").string());
    return script;
}

struct Tally {
    std::map<std::string, int> screens;  // kills by the screen they hit
    int kills = 0;
    int resumed = 0;  // tables stored at the kill and resumed by the next start
    int dealt = 0;    // starts that found no table and dealt one
};

// One round; false when the round could not go on (a failure is reported already).
inline bool KillRound(Aim aim, std::mt19937& random, const fs::path& dir, Tally& tally) {
    const std::string data = (dir / "data").string();
    const std::string store = data + "/preferences.sqlite";
    fs::remove(dir / "before-kill.json");
    fs::remove(dir / "kill-mark.json");
    if (aim == Aim::Win) StoreNearlyWonTable(store);
    int killFrame = 0;
    std::ofstream(dir / "round.txt") << RoundScript(aim, random, dir, killFrame);
    const int delayMicros = static_cast<int>(random() % 3000);
    SCOPED_TRACE("kill frame " + std::to_string(killFrame) + " + " + std::to_string(delayMicros) + " us");

    const Store saved = ReadStore(store);
    const pid_t pid = Spawn({"--headless", "--size", "180x320", "--data-dir", data, "--frames", "10000000",
                             "--script", (dir / "round.txt").string()},
                            (dir / "play.log").string());
    EXPECT_GT(pid, 0);
    if (pid <= 0) return false;
    // Only a guard against a game that stopped: the kill itself waits for the game's frame.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    bool marked = false;
    while (!(marked = fs::exists(dir / "kill-mark.json")) && std::chrono::steady_clock::now() < giveUp) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) break;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const Store beforeKill = marked ? ReadStore(store) : Store();
    if (marked) std::this_thread::sleep_for(std::chrono::microseconds(delayMicros));
    kill(pid, SIGKILL);
    const int end = Wait(pid);
    EXPECT_TRUE(marked) << "the game never reached its kill frame:\n" << ReadFile(dir / "play.log");
    EXPECT_EQ(end, -SIGKILL) << ReadFile(dir / "play.log");
    if (!marked) return false;
    ++tally.kills;
    ++tally.screens[ScreenOf(ReadFile(dir / "before-kill.json"))];

    // What the kill left: the store opens, every record parses, nothing read before it is gone.
    bool opened = false;
    const Store left = ReadStore(store, &opened);
    EXPECT_TRUE(opened) << "the store does not open after the kill";
    for (const auto& [key, text] : left) {
        EXPECT_NO_THROW(platform::ParseRecordText(text)) << key << ": " << text.substr(0, 200);
    }
    for (const Store* earlier : {&saved, &beforeKill}) {
        for (const auto& [key, text] : *earlier) EXPECT_TRUE(left.count(key)) << key << " was lost";
        const auto was = Counters(*earlier);
        const auto now = Counters(left);
        for (const auto& [name, value] : was) EXPECT_GE(now.at(name), value) << name << " went down";
    }
    game::GamePlayingState table = Table(left);
    std::string repaired;
    EXPECT_EQ(game::CheckSavedTable(table, &repaired), "") << left.at(game::GAME_PLAYING_STATE_KEY);
    EXPECT_EQ(repaired, "");

    // The next start: no error, the stored table resumed (saved back as it was) or a new deal.
    const pid_t checker = Spawn({"--headless", "--size", "180x320", "--data-dir", data, "--frames", "300"},
                                (dir / "check.log").string());
    const int checked = Wait(checker);
    const std::string log = ReadFile(dir / "check.log");
    EXPECT_EQ(checked, 0) << log;
    EXPECT_EQ(log.find("E "), std::string::npos) << log;
    const Store after = ReadStore(store, &opened);
    EXPECT_TRUE(opened);
    const game::GamePlayingState resumed = Table(after);
    EXPECT_TRUE(resumed.HasTable()) << "the next start left no game";
    if (table.HasTable()) {
        ++tally.resumed;
        EXPECT_EQ(resumed.mAllCardIDList, table.mAllCardIDList) << "the stored table was not resumed";
        EXPECT_EQ(resumed.mAllCardFlipList, table.mAllCardFlipList);
    } else {
        ++tally.dealt;
    }
    const auto was = Counters(left);
    auto now = Counters(after);
    for (const auto& [name, value] : was) EXPECT_GE(now.at(name), value) << name << " went down at the start";
    EXPECT_EQ(now["DataStatistics.apptimes"], was.at("DataStatistics.apptimes") + 1)
        << "the start was not counted";
    EXPECT_GE(now["DataStatistics.playtimes"],
              now["DrawModeOne.gamePlayTime"] + now["DrawModeThree.gamePlayTime"]);
    EXPECT_GE(now["DataStatistics.wintimes"],
              now["DrawModeOne.gameWinTime"] + now["DrawModeThree.gameWinTime"]);
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find("unreadable"), std::string::npos) << name;
        EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
    }
    return !::testing::Test::HasFailure();
}

// `rounds` rounds from `seed` over a fresh data folder named `name`; each aim in turn, in an order
// the seed shuffles.
inline Tally KillRounds(const std::string& name, unsigned seed, int rounds) {
    const fs::path dir = fs::path(KLONDIKE_BUILD_DIR) / "test_tmp" / name;
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::mt19937 random(seed);
    std::vector<Aim> order(std::begin(kAims), std::end(kAims));
    Tally tally;
    // The first start makes the store the rounds build on.
    EXPECT_EQ(Wait(Spawn({"--headless", "--size", "180x320", "--data-dir", (dir / "data").string(),
                          "--frames", "300"},
                         (dir / "first.log").string())),
              0);
    for (int round = 0; round < rounds; ++round) {
        if (round % order.size() == 0) std::shuffle(order.begin(), order.end(), random);
        SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round));
        if (!KillRound(order[round % order.size()], random, dir, tally)) break;
    }
    std::printf("kill rounds (seed %u): %d kills;", seed, tally.kills);
    for (const auto& [screen, count] : tally.screens) std::printf(" %s %d,", screen.c_str(), count);
    const auto final = Counters(ReadStore((dir / "data/preferences.sqlite").string()));
    std::printf(" %d tables resumed, %d new deals; playtimes %lld, wintimes %lld, apptimes %lld\n",
                tally.resumed, tally.dealt, final.at("DataStatistics.playtimes"),
                final.at("DataStatistics.wintimes"), final.at("DataStatistics.apptimes"));
    return tally;
}

}  // namespace killtest
