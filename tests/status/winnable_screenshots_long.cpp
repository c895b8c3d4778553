// Headless pictures of the winnable badge in each of its states on the phone, and of the lost
// game's two dialogs, written to build/screenshots for review.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/AppComponents.h"
#include "app/UIConfirm.h"
#include "engine/ui/Image.h"
#include "engine/ui/Terms.h"
#include "engine/ui/Text.h"
#include "game/status/WinnableBadge.h"
#include "game/table_fixture.h"
#include "platform/Localization.h"
#include "records/DataSetting.h"
#include "status/losing_line.h"
#include "support/scene_shot.h"

namespace {

// Plays one known deal through a real table screen and writes a picture at each stage, checking
// the badge's label term on the way. The single test depends on its order: each stage continues
// from the table and search budget left by the one before. The helpers step frames until the table
// or the search has settled, so that a picture shows a finished state.
class WinnableShots : public table_test::TableTest {
  protected:
    void Shoot(const std::string& name) {
        testsupport::ShootScene(mSize.width, mSize.height, name, {18, 84, 52, 255});
    }
    // Gives the key, not the translated text, so comparisons hold after the English lookup is set.
    std::string Term() { return badge->GetNode()->Find("Label")->GetComponent<engine::Text>()->Term(); }
    // The first frame lets the badge notice the latest move; without it the previous position's
    // verdict could end the wait at once.
    void AwaitVerdict() {
        Frame();
        while (badge->GetVerdict() == game::Verdict::Thinking) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frame();
        }
    }
    void Tap(std::pair<int, int> tap) {
        if (tap.first < 0) {
            board().TapStock();
        } else {
            board().TapCard(tap.first, tap.second);
        }
        ASSERT_TRUE(Settle());
    }
    game::WinnableBadge* badge = nullptr;
};

TEST_F(WinnableShots, EachStateAndTheDialogs) {
    mNextDeal = status_test::LOSING_DEAL;
    Start(table_test::PHONE);
    engine::Node* bg = engine::Scene::Instance().Root()->AddChild("Bg");
    bg->Stretch();
    bg->AddComponent<engine::Image>()->SetSprite(game::ManagerSprite::Instance().Bg(0));
    bg->SetAsFirstSibling();
    app::RegisterAppComponents();
    // Texts in English through the table, as the controller sets them up.
    records::DataSetting::Instance();
    engine::Terms::Instance().SetLookup([](const std::string& term) {
        return platform::Localization::Instance().GetText(term).value_or(term);
    });
    // Texts created by Start came before the lookup, so they are resolved again.
    engine::Text::RefreshTerms(*engine::Scene::Instance().Root());
    ShowAndPlay();
    badge = ui().GetNode()->Find("Safe/Hud/WinnableBadge")->GetComponent<game::WinnableBadge>();
    ASSERT_NE(badge, nullptr);

    // Thinking: the frame of the move, before the worker can have answered a search of no limit.
    badge->Search().SetMaxNodes(UINT64_MAX);
    board().TapStock();
    Frame();
    // The worker may already have answered, in which case this picture is skipped without failing
    // the test.
    if (Term() == "WINNABLE_THINKING") Shoot("winnable_thinking");
    AwaitVerdict();
    ASSERT_TRUE(Settle());
    Shoot("winnable_yes");

    // Starts at 1 because the stock tap above was already the line's first tap, {-1, 0}.
    for (size_t i = 1; i < status_test::WINNABLE_LINE.size(); ++i) Tap(status_test::WINNABLE_LINE[i]);
    Tap(status_test::LOSING_TAP);
    AwaitVerdict();
    EXPECT_EQ(Term(), "WINNABLE_NO");
    Shoot("winnable_no");

    for (const char* name :
         {game::WinnableBadge::DIALOG_TEMPLATE, game::WinnableBadge::DIALOG_NO_UNDO_TEMPLATE}) {
        auto* dialog = app::UIDialog::Create<app::UIConfirm>(engine::Scene::Instance().Root(), name);
        ASSERT_NE(dialog, nullptr) << name;
        dialog->Show(false);
        RunFor(0.5);
        Shoot(std::string("winnable_dialog_") + name);
        // Removed before the next pass, so the second dialog is not drawn over the first.
        dialog->GetNode()->Destroy();
        Frame();
    }

    // One node is too few for a proof, and the stock tap then supplies a new position to search
    // under that budget.
    badge->Search().SetMaxNodes(1);
    Tap({-1, 0});
    AwaitVerdict();
    EXPECT_EQ(Term(), "WINNABLE_UNKNOWN");
    Shoot("winnable_unknown");
}

}  // namespace
