// The real binary in a window on a virtual X display, per device: seconds from process start to a
// dealt table that takes taps (the game logs "UIGame table ready"), the CPU share of an untouched
// dealt table over 20 s, and the peak resident memory with every image list filled (start-up
// fills them all). Targets: start under 3.93 s (the 3.63 s timeline plus 0.3 s), idle under 5 %
// of a core, peak under 200 MB. Run by hand: build/bench/bench_window_play [phone|tall|tablet...]
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

void RunDevice(const std::string& device, int display) {
    const fs::path dir = fs::temp_directory_path() / ("klondike-bench-window-" + device);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string log = (dir / "log.txt").string();
    const std::string displayVar = "DISPLAY=:" + std::to_string(display);
    std::vector<std::string> args = {KLONDIKE_BUILD_DIR "/klondike", "--device", device, "--data-dir",
                                     (dir / "data").string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("SDL_VIDEODRIVER=", 0) == 0) continue;
        envStore.push_back(v);
    }
    envStore.push_back(displayVar);
    std::vector<char*> envp;
    for (std::string& v : envStore) envp.push_back(v.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const auto start = Clock::now();
    posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (pid <= 0) {
        std::printf("%-7s cannot start the game\n", device.c_str());
        return;
    }
    double ready = -1;
    while (Clock::now() - start < std::chrono::seconds(15)) {
        if (ReadFile(log).find("UIGame table ready") != std::string::npos) {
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
    double load = 0;
    std::sscanf(ReadFile("/proc/loadavg").c_str(), "%lf", &load);
    std::printf(
        "%-7s start to dealt table %s s   idle %.1f %% of a core over 20 s   peak RSS %.1f MB   load %.1f\n",
        device.c_str(), ready < 0 ? "n/a" : std::to_string(ready).substr(0, 5).c_str(), idle, peak / 1024.0,
        load);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> devices(argv + 1, argv + argc);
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
    for (const std::string& device : devices) RunDevice(device, display.number);
    return 0;
}
