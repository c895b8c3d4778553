#pragma once
// A headless world to build the game screen in: a device over a memory store, a run context, the
// reference screen size, the game's components and its big sprites, with the log quiet while it
// lives (a benchmark's figures are its only output).
#include <filesystem>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/scene/Canvas.h"
#include "game/GameTemplates.h"
#include "game/ManagerSprite.h"
#include "platform/Device.h"

struct GameScreenWorld {
    // `scratch`: the data folder's name under the temporary folder.
    explicit GameScreenWorld(const std::string& scratch) : device(Settings(scratch)) {
        engine::Screen::Instance().SetSize(1080, 1920);
        engine::Assets::Instance().SetRoot(KLONDIKE_ASSETS_DIR);
        game::RegisterGameComponents();
        game::ManagerSprite::Instance().LoadBigSprites();
    }
    ~GameScreenWorld() { engine::Log::SetEnabled(true); }

    // Quiet before the device opens, so its start-up lines stay out of the figures.
    struct QuietLog {
        QuietLog() { engine::Log::SetEnabled(false); }
    } quiet;
    platform::Device device;
    engine::RunContext run;

  private:
    static platform::DeviceSettings Settings(const std::string& scratch) {
        platform::DeviceSettings settings;
        settings.memoryStore = true;
        settings.dataDir = (std::filesystem::temp_directory_path() / scratch).string();
        settings.assetsDir = KLONDIKE_ASSETS_DIR;
        return settings;
    }
};
