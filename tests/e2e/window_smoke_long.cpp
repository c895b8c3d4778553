// The real window, on a virtual X display: the binary opens a window of the phone's shape, draws
// through the window renderer and writes what the window showed.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

class VirtualDisplay {
  public:
    VirtualDisplay() {
        if (!fs::exists("/usr/bin/Xvfb")) return;
        number = 70 + getpid() % 200;
        pidFile =
            (fs::path(KLONDIKE_BUILD_DIR) / "test_tmp" / ("xvfb" + std::to_string(number) + ".pid")).string();
        fs::create_directories(fs::path(pidFile).parent_path());
        std::string command = "Xvfb :" + std::to_string(number) +
                              " -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & echo $! > " + pidFile;
        if (std::system(command.c_str()) != 0) return;
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        for (int i = 0; i < 50 && !fs::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ready = fs::exists(socket);
    }
    ~VirtualDisplay() {
        std::ifstream in(pidFile);
        long pid = 0;
        if (in >> pid && pid > 0) std::system(("kill " + std::to_string(pid)).c_str());
    }
    int number = 0;
    bool ready = false;
    std::string pidFile;
};

TEST(WindowSmoke, OpensAPhoneShapedWindowAndCapturesIt) {
    VirtualDisplay display;
    if (!display.ready) GTEST_SKIP() << "no Xvfb";
    fs::path dir = fs::path(KLONDIKE_BUILD_DIR) / "test_tmp" / "window_smoke";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path shot = dir / "window.png";
    std::string command = "env -u SDL_VIDEODRIVER DISPLAY=:" + std::to_string(display.number) +
                          " " KLONDIKE_BUILD_DIR "/klondike --device tall --frames 30 --screenshot " +
                          shot.string() + " --data-dir " + (dir / "data").string() + " > " +
                          (dir / "log.txt").string() + " 2>&1";
    int status = std::system(command.c_str());
    std::ifstream log(dir / "log.txt");
    std::string output((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    ASSERT_EQ(status, 0) << output;
    SDL_Surface* image = IMG_Load(shot.string().c_str());
    ASSERT_NE(image, nullptr) << output;
    // The window keeps the device's 1080 x 2340 shape and fits the 1024-pixel-high display.
    EXPECT_LE(image->h, 1024);
    EXPECT_NEAR(static_cast<double>(image->w) / image->h, 1080.0 / 2340.0, 0.01);
    // Something was drawn: not a single flat colour.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    const Uint32* px = static_cast<const Uint32*>(rgba->pixels);
    bool varied = false;
    for (int i = 1; i < rgba->w * rgba->h && !varied; ++i) varied = px[i] != px[0];
    EXPECT_TRUE(varied);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(image);
}

}  // namespace
