// Any template file: the loader builds it under the scene's root or refuses it with a logged error,
// never leaving half an instance; what it builds lives through a few frames and is destroyed. A
// template may nest the game's own templates, whose classes are unknown here and fail cleanly.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/core/Loop.h"
#include "engine/core/Singleton.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Templates.h"
#include "fuzz_support.h"

namespace fs = std::filesystem;

namespace {

// An assets root whose Prefabs folder holds the delivered templates beside the fuzzer's one.
const std::string& AssetsRoot(const std::string& dir) {
    static const std::string root = [&] {
        const fs::path assets = fs::path(dir).parent_path() / (fs::path(dir).filename().string() + "-assets");
        fs::create_directories(assets / "Prefabs");
        for (const auto& entry : fs::directory_iterator(KLONDIKE_SOURCE_ASSETS_DIR)) {
            if (entry.path().filename() != "Prefabs")
                fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
        }
        for (const auto& entry : fs::directory_iterator(fs::path(KLONDIKE_SOURCE_ASSETS_DIR) / "Prefabs")) {
            const fs::path to = assets / "Prefabs" / entry.path().filename();
            if (entry.is_directory()) {
                fs::create_directory_symlink(entry.path(), to);
            } else {
                fs::create_symlink(entry.path(), to);
            }
        }
        return assets.string();
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& harness = fuzzsupport::Harness::Instance();
    const std::string& root = AssetsRoot(harness.dataDir);
    std::ofstream(root + "/Prefabs/Fuzz.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::RunContext run;
    engine::Assets::Instance().SetRoot(root);
    engine::Screen::Instance().SetSize(720, 1280);
    engine::Scene& scene = engine::Scene::Instance();
    fuzzsupport::ErrorCount() = 0;
    engine::Node* built = engine::Templates::Instance().Instantiate("Prefabs/Fuzz", scene.Root());
    if (!built) {
        if (fuzzsupport::ErrorCount() == 0) fuzzsupport::Fail("a template refused without an error");
        if (scene.Root()->ChildCount() != 0) fuzzsupport::Fail("a refused template left nodes behind");
        return 0;
    }
    if (built->Parent() != scene.Root()) fuzzsupport::Fail("the instance is not under its parent");
    for (int frame = 0; frame < 5; ++frame) engine::Loop::Instance().Step(0.05);
    built->Destroy();
    engine::Loop::Instance().Step(0.05);
    return 0;
}
