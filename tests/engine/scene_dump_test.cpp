/*
 * Checks that scene nodes can be looked up by slash-separated paths and that the scene can be
 * dumped as JSON. The fixture builds a small menu in its constructor and steps one frame, so both
 * tests start from the same finished tree. One test queries nodes and their centres; the other
 * checks the dump in memory, then writes it to disk and reads it back.
 */
#include "engine/shell/SceneDump.h"

#include <filesystem>
#include <fstream>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene_fixture.h"

namespace {

class SceneDumpTest : public scenetest::SceneTest {
  protected:
    SceneDumpTest() {
        engine::Node* menu = Box(root(), "Menu", {360, 640}, {400, 300});
        engine::Node* play = Box(menu, "BtnPlay", {360, 600}, {200, 80});
        engine::Sprite sprite;
        sprite.name = "UI/btn_play";
        play->AddComponent<engine::Image>()->SetSprite(sprite);
        engine::Node* label = Box(play, "Label", {360, 600}, {200, 80});
        label->AddComponent<engine::Text>()->SetText("<color=#ff0000>Play</color> now");
        engine::Node* hidden = Box(menu, "Hidden", {100, 100}, {10, 10});
        // The node stays in the tree as Menu's second child, so the dump still lists it.
        hidden->SetActive(false);
        Frame();
    }
};

TEST_F(SceneDumpTest, FindsNodesByPathWithOrWithoutTheRootName) {
    EXPECT_EQ(engine::FindNodeByPath("Menu/BtnPlay")->Name(), "BtnPlay");
    EXPECT_EQ(engine::FindNodeByPath("Canvas/Menu/BtnPlay/Label")->Name(), "Label");
    EXPECT_EQ(engine::FindNodeByPath("Menu/Nope"), nullptr);
    auto centre = engine::NodeCentreByPath("Menu/BtnPlay");
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 360, 0.01);
    EXPECT_NEAR(centre->y, 600, 0.01);
    EXPECT_FALSE(engine::NodeCentreByPath("Menu/Hidden"));  // inactive: not tappable
}

TEST_F(SceneDumpTest, DumpShowsPathsRectsTextsAndSprites) {
    auto dump = engine::DumpScene();
    EXPECT_EQ(dump["canvas"][0], 720);
    const auto& menu = dump["root"]["children"][0];
    EXPECT_EQ(menu["path"], "Menu");
    const auto& play = menu["children"][0];
    EXPECT_EQ(play["path"], "Menu/BtnPlay");
    EXPECT_EQ(play["sprite"], "UI/btn_play");
    // Lower-left corner, then size: the centre (360, 600) less half of 200 x 80 gives (260, 560).
    EXPECT_EQ(play["rect"], (nlohmann::ordered_json{260.0, 560.0, 200.0, 80.0}));
    EXPECT_EQ(play["children"][0]["text"], "Play now");
    const auto& hidden = menu["children"][1];
    EXPECT_EQ(hidden["active"], false);
    EXPECT_EQ(hidden["activeSelf"], false);

    std::filesystem::path file = std::filesystem::path(KLONDIKE_BUILD_DIR) / "test_tmp" / "scene_dump.json";
    std::filesystem::create_directories(file.parent_path());
    // Nothing changes the scene after the first dump, so the file must parse back to the same
    // JSON.
    ASSERT_TRUE(engine::WriteSceneDump(file.string()));
    std::ifstream in(file);
    EXPECT_EQ(nlohmann::ordered_json::parse(in), dump);
    EXPECT_FALSE(engine::WriteSceneDump("/nonexistent/dir/scene.json"));
}

}  // namespace
