// The real binary in a window on a virtual X display, per device: seconds from process start to a
// dealt table that takes taps (the game makes its --ready-file), the CPU share of an untouched
// dealt table over 20 s, and the peak resident memory with every image list filled (start-up
// fills them all). Then a second run plays for 30 s through a script (stock, waste and tableau
// taps, drags, undos and hints every 12 frames) and reads the main thread's busy time per frame
// back from --frame-times, with the window's own renderer and again with SDL's OpenGL renderer
// (under Xvfb: Mesa's software GL). Targets: start under 3.93 s (the 3.63 s timeline plus 0.3 s),
// idle under 5 % of a core, peak under 200 MB, busy time per frame of play under 16.7 ms at the
// 99th percentile. Run by hand: build/bench/bench_window_play [--idle] [phone|tall|tablet...]
// (--idle: the start, idle and peak figures alone, without the play runs, for repeated runs).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Own display, so other windows on the machine do not share its X server.
struct VirtualDisplay {
    VirtualDisplay() {
        number = 300 + getpid() % 200;
        std::string cmd = "Xvfb :" + std::to_string(number) +
                          " -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 & echo $!";
        FILE* p = popen(cmd.c_str(), "r");
        if (!p || std::fscanf(p, "%ld", &pid) != 1) pid = 0;
        if (p) pclose(p);
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        for (int i = 0; i < 50 && !fs::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ready = pid > 0 && fs::exists(socket);
    }
    ~VirtualDisplay() {
        if (pid > 0) kill(static_cast<pid_t>(pid), SIGTERM);
    }
    int number = 0;
    long pid = 0;
    bool ready = false;
};

long CpuTicks(pid_t pid) {
    std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream in(stat.substr(close + 2));
    std::string field;
    long utime = 0;
    long stime = 0;
    for (int i = 3; i <= 15 && in >> field; ++i) {
        if (i == 14) utime = std::atol(field.c_str());
        if (i == 15) stime = std::atol(field.c_str());
    }
    return utime + stime;
}

long PeakKb(pid_t pid) {
    std::istringstream in(ReadFile("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

double LoadAverage() {
    double load = 0;
    std::sscanf(ReadFile("/proc/loadavg").c_str(), "%lf", &load);
    return load;
}

// Starts the game in a window on `display`, its output in `log`; -1 when it cannot start.
pid_t Launch(const std::vector<std::string>& gameArgs, int display, const std::string& log,
             const std::string& renderDriver) {
    std::vector<std::string> args = {KLONDIKE_BUILD_DIR "/klondike"};
    args.insert(args.end(), gameArgs.begin(), gameArgs.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("SDL_VIDEODRIVER=", 0) == 0 ||
            v.rfind("SDL_RENDER_DRIVER=", 0) == 0)
            continue;
        envStore.push_back(v);
    }
    envStore.push_back("DISPLAY=:" + std::to_string(display));
    if (!renderDriver.empty()) envStore.push_back("SDL_RENDER_DRIVER=" + renderDriver);
    std::vector<char*> envp;
    for (std::string& v : envStore) envp.push_back(v.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

fs::path FreshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("klondike-bench-window-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void RunDevice(const std::string& device, int display) {
    const fs::path dir = FreshDir(device);
    const std::string log = (dir / "log.txt").string();
    const auto start = Clock::now();
    const fs::path readyFile = dir / "ready";
    const pid_t pid = Launch(
        {"--device", device, "--data-dir", (dir / "data").string(), "--ready-file", readyFile.string()},
        display, log, "");
    if (pid <= 0) {
        std::printf("%-7s cannot start the game\n", device.c_str());
        return;
    }
    double ready = -1;
    while (Clock::now() - start < std::chrono::seconds(15)) {
        if (fs::exists(readyFile)) {
            ready = std::chrono::duration<double>(Clock::now() - start).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The idle table: after the deal and its sparkle of arrival have settled.
    std::this_thread::sleep_until(start + std::chrono::seconds(8));
    const long t0 = CpuTicks(pid);
    const auto idleStart = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(20));
    const long t1 = CpuTicks(pid);
    const double idleSeconds = std::chrono::duration<double>(Clock::now() - idleStart).count();
    const long peak = PeakKb(pid);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    const double idle = 100.0 * static_cast<double>(t1 - t0) / sysconf(_SC_CLK_TCK) / idleSeconds;
    const double load = LoadAverage();
    std::printf(
        "%-7s start to dealt table %s s   idle %.1f %% of a core over 20 s   peak RSS %.1f MB   load %.1f\n",
        device.c_str(), ready < 0 ? "n/a" : std::to_string(ready).substr(0, 5).c_str(), idle, peak / 1024.0,
        load);
    std::fflush(stdout);
}

// A script of play for frames [kPlayFrom, kPlayTo): an action every 12 frames, cycling through the
// stock, the waste, each tableau pile's top card as dealt (tap to move), a waste-to-tableau drag,
// an undo and a hint, so cards fly, flip and shake while the clock and the counters change.
constexpr int kPlayFrom = 420;
constexpr int kPlayTo = kPlayFrom + 1800;

std::string PlayScript(const std::string& doneFile) {
    std::ostringstream out;
    int frame = kPlayFrom;
    for (int cycle = 0; frame + 12 < kPlayTo; ++cycle) {
        for (int action = 0; action < 12 && frame + 12 < kPlayTo; ++action, frame += 12) {
            if (action == 0 || action == 9) {
                out << frame << " tap 666 1034\n";  // the stock (or its refill)
            } else if (action == 1) {
                out << frame << " tap 564 1034\n";  // the waste's top card
            } else if (action <= 8) {
                const int pile = (action - 2 + cycle) % 7;
                out << frame << " tap " << 54 + 102 * pile << " " << 872 - 20 * pile << "\n";
            } else if (action == 10) {
                out << frame << " drag 564 1034 " << 54 + 102 * (cycle % 7) << " 700 8\n";
            } else {
                out << frame
                    << (cycle % 2 ? " tap-node UIMain/UIGame/Safe/Top/BtnUndo\n"
                                  : " tap-node UIMain/UIGame/Safe/Top/BtnHint\n");
            }
        }
    }
    out << kPlayTo << " dump " << doneFile << "\n";
    return out.str();
}

// Busy time per frame while the script plays, with the given SDL render driver ("" = the window's own).
void PlayDevice(const std::string& device, int display, const std::string& renderDriver) {
    const std::string label = renderDriver.empty() ? "window's renderer" : "SDL " + renderDriver;
    const fs::path dir = FreshDir(device + "-play" + renderDriver);
    const fs::path done = dir / "done.json";
    const fs::path times = dir / "frames.txt";
    std::ofstream(dir / "play.txt") << PlayScript(done.string());
    const std::string log = (dir / "log.txt").string();
    const pid_t pid = Launch({"--device", device, "--data-dir", (dir / "data").string(), "--script",
                              (dir / "play.txt").string(), "--frame-times", times.string()},
                             display, log, renderDriver);
    if (pid <= 0) {
        std::printf("%-7s cannot start the game\n", device.c_str());
        return;
    }
    const auto start = Clock::now();
    while (!fs::exists(done) && Clock::now() - start < std::chrono::seconds(180))
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const bool finished = fs::exists(done);
    const long peak = PeakKb(pid);
    kill(pid, SIGTERM);  // SDL turns it into a quit, and the run writes its frame times
    int status = 0;
    waitpid(pid, &status, 0);
    std::vector<double> busy;
    std::istringstream in(ReadFile(times.string()));
    int frame = 1;
    for (long us; in >> us; ++frame)
        if (frame >= kPlayFrom && frame < kPlayTo) busy.push_back(us / 1000.0);
    const std::string output = ReadFile(log);
    // The game's own error lines (sound libraries may add their complaints about a missing card).
    const bool errors = output.rfind("E ", 0) == 0 || output.find("\nE ") != std::string::npos;
    if (!finished || busy.empty()) {
        std::printf("%-7s play with the %s: the script did not finish (see %s)\n", device.c_str(),
                    label.c_str(), log.c_str());
        return;
    }
    std::sort(busy.begin(), busy.end());
    auto at = [&busy](double q) {
        return busy[std::min(busy.size() - 1, static_cast<size_t>(q * busy.size()))];
    };
    std::printf(
        "%-7s play with the %s: busy per frame median %.2f ms, p99 %.2f ms, worst %.1f ms over %zu frames   "
        "peak RSS %.1f MB   load %.1f%s\n",
        device.c_str(), label.c_str(), at(0.5), at(0.99), busy.back(), busy.size(), peak / 1024.0,
        LoadAverage(), errors ? ("   (errors in the log: " + log + ")").c_str() : "");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> devices(argv + 1, argv + argc);
    const bool idleOnly = std::erase(devices, "--idle") > 0;
    if (devices.empty()) devices = {"phone", "tall", "tablet"};
    if (!fs::exists("/usr/bin/Xvfb")) {
        std::puts("bench_window_play: needs Xvfb (apt-get install xvfb)");
        return 1;
    }
    VirtualDisplay display;
    if (!display.ready) {
        std::puts("bench_window_play: the virtual display did not start");
        return 1;
    }
    for (const std::string& device : devices) {
        RunDevice(device, display.number);
        if (idleOnly) continue;
        PlayDevice(device, display.number, "");
        PlayDevice(device, display.number, "opengl");
    }
    return 0;
}
