#pragma once
// A device (memory store, Android platform, a fixed day) and one run of the app over an assets
// root that holds the game's templates plus the test pop-ups of tests/fixtures/app. Frames are
// 1/60 s; `frame` counts them, so timings read as frame numbers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppComponents.h"
#include "app/UIDialog.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Singleton.h"
#include "engine/input/Input.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Scene.h"
#include "platform/Device.h"
#include "platform/MemoryPreferenceStore.h"
#include "support/error_log.h"

namespace apptest {

namespace fs = std::filesystem;

// The game's assets with the test templates added to its Prefabs folder.
class TestAssets {
  public:
    TestAssets() {
        std::string pattern = (fs::temp_directory_path() / "klondike-app-XXXXXX").string();
        mRoot = mkdtemp(pattern.data());
        for (const auto& entry : fs::directory_iterator(KLONDIKE_ASSETS_DIR)) {
            if (entry.path().filename() != "Prefabs")
                fs::create_symlink(entry.path(), mRoot / entry.path().filename());
        }
        fs::create_directories(mRoot / "Prefabs");
        for (const char* dir :
             {KLONDIKE_SOURCE_DIR "/assets/Prefabs", KLONDIKE_SOURCE_DIR "/tests/fixtures/app/Prefabs"}) {
            for (const auto& entry : fs::directory_iterator(dir)) {
                if (entry.path().extension() == ".json")
                    fs::copy_file(entry.path(), mRoot / "Prefabs" / entry.path().filename());
            }
        }
    }
    ~TestAssets() { fs::remove_all(mRoot); }
    std::string Root() const { return mRoot.string(); }

  private:
    fs::path mRoot;
};

class AppTest : public ::testing::Test {
  protected:
    AppTest()
        : mStore(new platform::MemoryPreferenceStore),
          mDevice(Settings(), std::unique_ptr<platform::PreferenceStore>(mStore)) {
        mDevice.GetClock().Set(2026, 3, 15);
        testsupport::CaptureErrors(errors);
        Begin();
    }
    ~AppTest() override {
        mContext.reset();
        engine::Log::SetSink(nullptr);
    }

    // Ends the run and starts the app again over the same store (and screen size).
    void Restart() {
        mContext.reset();
        Begin();
        RegisterTestComponents();
    }
    // Test classes for templates; fixtures call it in their constructor too.
    virtual void RegisterTestComponents() {}
    void SetScreen(int width, int height) {
        mWidth = width;
        mHeight = height;
        engine::Screen::Instance().SetSize(width, height);
    }

    void Frame() {
        ++frame;
        engine::Loop::Instance().Step(1.0 / 60);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Steps until the predicate holds (at most `limit` frames); false when it never did.
    template <class F>
    bool FramesUntil(F&& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) Frame();
        return done();
    }
    void PressBack() {
        engine::Input::Instance().InjectBackKey();
        Frame();
    }

    engine::Node* root() { return engine::Scene::Instance().Root(); }
    platform::Device& device() { return mDevice; }

    std::vector<std::string> errors;
    int frame = 0;

  private:
    platform::DeviceSettings Settings() {
        platform::DeviceSettings s;
        s.assetsDir = mAssets.Root();
        s.dataDir = mAssets.Root() + "/data";
        s.memoryStore = true;
        s.lang = "en";
        s.platform = "android";
        return s;
    }
    void Begin() {
        mContext = std::make_unique<engine::RunContext>();
        engine::Screen::Instance().SetSize(mWidth, mHeight);
        engine::Assets::Instance().SetRoot(mAssets.Root());
        engine::Scene::Instance();
        engine::Input::Instance();
        app::RegisterAppComponents();
    }

    TestAssets mAssets;
    platform::MemoryPreferenceStore* mStore;  // owned by mDevice
    platform::Device mDevice;
    std::unique_ptr<engine::RunContext> mContext;
    int mWidth = 1080;
    int mHeight = 1920;
};

}  // namespace apptest
