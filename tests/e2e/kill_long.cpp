// The real binary killed with SIGKILL at random frames of scripted play, a hundred times over one
// data folder: every start after a kill succeeds, the stored table is always one that can be
// resumed, no counter goes down, and the play counters never fall behind the per-mode ones. Each
// round then starts the game again to its table and quits it, which saves the game in progress.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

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

namespace {

namespace fs = std::filesystem;

// Starts the binary with its output in `log`; the pid.
pid_t Spawn(const std::vector<std::string>& args, const std::string& log) {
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
    posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::map<std::string, std::string> ReadStore(const std::string& path) {
    std::map<std::string, std::string> values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                values[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return values;
}

// Play: draws, taps on the table (cards move where they fit), and the menu's new game, which counts
// the game given up as lost.
std::string Script() {
    std::string script;
    for (int frame = 300; frame < 60000; frame += 200) {
        for (int i = 0; i < 4; ++i) script += std::to_string(frame + i * 12) + " tap 666 1035\n";
        for (int i = 0; i < 5; ++i)
            script += std::to_string(frame + 50 + i * 10) + " tap " + std::to_string(60 + i * 100) + " 700\n";
        script += std::to_string(frame + 110) + " tap-node UIMain/UIGame/Safe/Top/BtnMenu\n";
        script += std::to_string(frame + 150) + " tap-node UIMain/UIMenu/Panel/BtnPlay\n";
    }
    return script;
}

TEST(KillTest, HundredKillsLoseNothing) {
    const fs::path dir = fs::path(KLONDIKE_BUILD_DIR) / "test_tmp" / "kill";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string data = (dir / "data").string();
    const std::string store = data + "/preferences.sqlite";
    std::ofstream(dir / "play.txt") << Script();
    const std::vector<std::string> common = {"--headless", "--size", "180x320", "--data-dir", data};

    std::mt19937 random(20261224);
    std::map<std::string, long long> last;
    int killedInPlay = 0;
    int tables = 0;  // rounds that left a table to resume
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<std::string> play = common;
        play.insert(play.end(), {"--script", (dir / "play.txt").string()});
        const pid_t pid = Spawn(play, (dir / "play.log").string());
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 600));
        kill(pid, SIGKILL);
        killedInPlay += Wait(pid) == -SIGKILL;

        // The next start succeeds and reads everything back without complaint.
        std::vector<std::string> check = common;
        check.insert(check.end(), {"--frames", "150"});
        const pid_t checker = Spawn(check, (dir / "check.log").string());
        ASSERT_EQ(Wait(checker), 0) << ReadFile((dir / "check.log").string());
        const std::string log = ReadFile((dir / "check.log").string());
        EXPECT_EQ(log.find("unreadable"), std::string::npos) << log;
        EXPECT_EQ(log.find("damaged"), std::string::npos) << log;

        auto values = ReadStore(store);
        ASSERT_TRUE(values.count("DataStatistics"));
        auto number = [&](const std::string& key, const char* member) -> long long {
            if (!values.count(key)) return 0;
            auto json = platform::ParseRecordText(values[key]);
            return json.contains(member) ? json[member].get<long long>() : 0;
        };
        std::map<std::string, long long> now = {
            {"playtimes", number("DataStatistics", "playtimes")},
            {"wintimes", number("DataStatistics", "wintimes")},
            {"apptimes", number("DataStatistics", "apptimes")},
            {"one.play", number("DrawModeOne", "gamePlayTime")},
            {"three.play", number("DrawModeThree", "gamePlayTime")},
            {"one.win", number("DrawModeOne", "gameWinTime")},
            {"three.win", number("DrawModeThree", "gameWinTime")},
        };
        for (const auto& [name, value] : now) EXPECT_GE(value, last[name]) << name;
        EXPECT_GE(now["playtimes"], now["one.play"] + now["three.play"]);
        EXPECT_GE(now["wintimes"], now["one.win"] + now["three.win"]);
        last = now;

        ASSERT_TRUE(values.count(game::GAME_PLAYING_STATE_KEY));
        auto state = platform::FromJsonText<game::GamePlayingState>(values[game::GAME_PLAYING_STATE_KEY]);
        std::string repaired;
        EXPECT_EQ(game::CheckSavedTable(state, &repaired), "");
        EXPECT_EQ(repaired, "");
        tables += state.HasTable();
    }
    std::printf(
        "kill test: %d of 100 runs killed in play, %d stored tables checked; playtimes %lld, apptimes %lld\n",
        killedInPlay, tables, last["playtimes"], last["apptimes"]);
    // Kills come at wall-clock moments, so how far play got depends on the machine's load: these
    // floors only show the rounds reached play, saves and results at all.
    EXPECT_GT(killedInPlay, 50) << "most runs were still playing when killed";
    EXPECT_GE(last["apptimes"], 100) << "every start was counted";
    EXPECT_GT(last["playtimes"], 20) << "the play reached game results";
    EXPECT_GT(tables, 20) << "rounds left games to resume";
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find("unreadable"), std::string::npos) << name;
        EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
    }
}

}  // namespace
