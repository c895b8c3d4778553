// The worked example of assets/Prefabs/README.md, instantiated from the real assets tree, so the
// documentation stays true.
#include "engine/assets/Assets.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/ScrollGrid.h"
#include "engine/ui/TemplateReader.h"
#include "engine/ui/Templates.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TweenAnimation.h"
#include "scene_fixture.h"

namespace scenetest {
using namespace engine;

namespace {

// The behaviour attached to the example template. LoadFields takes its settings from the
// template's JSON, and Awake looks up the child widgets by path and connects them. The members are
// public so the test can inspect what was found.
class UIExample : public Behaviour {
  public:
    void LoadFields(const nlohmann::json& fields, TemplateReader& reader) override {
        reader.Read(fields, "audio", mAudioName);
    }
    std::string mAudioName;
    Button* mPlay = nullptr;
    Text* mTitle = nullptr;
    ScrollGrid* mGrid = nullptr;
    TweenAnimation* mOpen = nullptr;
    int plays = 0;

  protected:
    // Paths start at this behaviour's node and must match the node names in the template. The play
    // button is used directly after its lookup, so a wrong path fails here at the latest.
    void Awake() override {
        mPlay = GetWidget<Button>("Panel/Play");
        mTitle = GetWidget<Text>("Panel/Title");
        mGrid = GetWidget<ScrollGrid>("Panel/Grid");
        mOpen = TweenAnimation::Find(*GetWidget<Node>("Panel"), "open");
        mPlay->OnClick().AddListener([this] { ++plays; });
        // The source is set before the count, so it is in place when the grid learns how many
        // items to fill.
        mGrid->SetItemSource([](ScrollGrid& grid, int index) -> Node* {
            Node* item = grid.Spawn("Examples/UIExampleItem");
            // Sets the mark on or off for each item, not only for index 0, because the grid reuses
            // items: one that stood for index 0 would otherwise keep its mark when it returns as
            // another.
            if (item) item->Find("Mark")->SetActive(index == 0);
            return item;
        });
        mGrid->SetItemCount(36);
    }
};

}  // namespace

// Order matters: the assets root and the UIExample type must be set before Instantiate, which
// reads the template and creates the behaviour by its registered name. The renderer records draw
// calls without a screen, so the last part can check what was drawn.
TEST_F(SceneTest, WorkedExampleTemplateInstantiatesAndWorks) {
    Assets::Instance().SetRoot(KLONDIKE_ASSETS_DIR);
    Templates::Instance().Register<UIExample>("UIExample");
    NullRenderer renderer(720, 1280);
    SceneRenderer::Instance().SetRenderer(&renderer);

    auto* ui = Templates::Instance().Instantiate<UIExample>("Prefabs/Examples/UIExample", root());
    ASSERT_NE(ui, nullptr);
    // The message is evaluated only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(ui->mAudioName, "btn_click.mp3");
    EXPECT_EQ(ui->mTitle->ShownText(), "CLASSIC");    // no translation installed: the term itself
    EXPECT_EQ(ui->mGrid->ShownIndices().size(), 9u);  // three rows of three in view
    ASSERT_NE(ui->mOpen, nullptr);

    ui->mOpen->PlayForward();
    // Half a second of frames lets the opening animation finish. The scale is then compared
    // exactly, so the animation has to land on its end value.
    for (int i = 0; i < 30; ++i) Frame(1.0 / 60);
    EXPECT_EQ(ui->GetNode()->Find("Panel")->LocalScale(), (Vec3{1, 1, 1}));

    // Presses the label, a child of the button, so the click has to travel up from the node that
    // was hit to the button above it.
    Vec2 play = ui->mPlay->GetNode()->Find("Label")->WorldRect().Center();
    input().InjectPointerDown(play, PointerSpace::Canvas);
    input().InjectPointerUp(play, PointerSpace::Canvas);
    EXPECT_EQ(ui->plays, 1);

    // Choosing the Backs tab must also switch Faces off, so the two toggles have to work as a
    // group, and the chosen tab's "On" node has to become active.
    Vec2 backs = ui->GetNode()->Find("Panel/Tabs/Backs")->WorldRect().Center();
    input().InjectPointerDown(backs, PointerSpace::Canvas);
    input().InjectPointerUp(backs, PointerSpace::Canvas);
    Frame();
    EXPECT_FALSE(ui->GetNode()->Find("Panel/Tabs/Faces")->GetComponent<Toggle>()->IsOn());
    EXPECT_TRUE(ui->GetNode()->Find("Panel/Tabs/Backs/On")->ActiveSelf());

    bool panelDrawn = false;
    // Looks through the recorded sprites for the panel's picture, which shows that the template's
    // image reached the renderer and was not merely loaded.
    for (auto& call : renderer.Sprites()) panelDrawn = panelDrawn || call.spriteName == "UI/panel_dialog";
    EXPECT_TRUE(panelDrawn);
    // Checked again at the end, since the frames and presses above could log errors that loading
    // did not.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace scenetest
