// Headless pictures of the table after the deal, mid-game and left-handed, on the phone and
// tablet shapes, written to the build tree for review.
#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "engine/render/SdlRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneRenderer.h"
#include "support/scene_shot.h"
#include "table_fixture.h"

namespace {

using namespace game;

// Drives the real game screen through taps and captures it at chosen moments, asserting nothing
// itself. For each screen shape, Launch builds a fresh table from a fixed shuffle, PlaySome
// advances it by simple greedy rules, and Shoot captures whatever the scene holds at that instant.
// Launch must come first, since the other helpers work on the table it shows.
class TableShots : public table_test::TableTest {
  protected:
    void Shoot(const std::string& name) {
        testsupport::ShootScene(mSize.width, mSize.height, name, {18, 84, 52, 255});
    }
    void Launch(table_test::ScreenSize size, bool left) {
        Start(size, left);
        // The table's background, as the controller lays it under the game screen.
        engine::Node* bg = engine::Scene::Instance().Root()->AddChild("Bg");
        bg->Stretch();
        bg->AddComponent<engine::Image>()->SetSprite(ManagerSprite::Instance().Bg(0));
        // First among its siblings, so it draws behind the game screen.
        bg->SetAsFirstSibling();
        mNextDeal = table_test::OrderedDeal();
        std::vector<int> ids = *mNextDeal;
        // The constant seed gives every launch the same deal, so the right-handed and left-handed
        // pictures start from the same cards.
        std::mt19937 rng(7);
        std::shuffle(ids.begin(), ids.end(), rng);
        mNextDeal = ids;
        ShowAndPlay();
    }
    void PlaySome() {
        for (int step = 0; step < 40; ++step) {
            bool moved = false;
            for (int id = FIRST_PLAY_SLOT_ID; id < SLOT_COUNT && !moved; ++id) {
                const SlotData& pile = table().GetSlotByUC(id);
                if (pile.Empty()) continue;
                const int to = table().GetAvailableWinSlot(pile.mCardList.back(), id);
                // A king alone on its pile is not sent to another tableau pile: that only swaps
                // which pile is empty, and could use up all 40 steps moving it to and fro.
                if (to >= 0 &&
                    !(to >= FIRST_PLAY_SLOT_ID && pile.Count() == 1 && pile.mCardList.back().mRank == 13)) {
                    const int before = ui().mMoveNum();
                    TapCard(pile.mCardList.back().mId);
                    Settle();
                    // The move counter tells whether the tap really moved a card; if it did not,
                    // the scan goes on to the next pile.
                    moved = ui().mMoveNum() != before;
                }
            }
            const SlotData& waste = table().GetSlotByUC(DRAW_SLOT_ID);
            // The waste is tried only after the whole tableau has failed, and the stock only after
            // both.
            if (!moved && !waste.Empty() &&
                table().GetAvailableWinSlot(waste.mCardList.back(), DRAW_SLOT_ID) >= 0) {
                TapCard(waste.mCardList.back().mId);
                Settle();
                moved = true;
            }
            if (!moved) {
                Tap(NodePoint(board().mDeckSlot->mCardList.empty()
                                  ? board().mDrawSlot->GetNode()
                                  : board().mDeckSlot->GetPeekCard()->GetNode()));
                Settle();
            }
        }
    }
};

TEST_F(TableShots, PhoneAndTablet) {
    const std::pair<const char*, table_test::ScreenSize> screens[] = {
        {"phone", table_test::PHONE}, {"tall", table_test::TALL}, {"tablet", table_test::TABLET}};
    for (const auto& [name, size] : screens) {
        Launch(size, false);
        Shoot(std::string("table_") + name + "_deal");
        PlaySome();
        Shoot(std::string("table_") + name + "_mid");
        // The hint's copy in flight, then the wand's rocket on its way.
        Press(ui().mBtnHint);
        RunFor(0.3);
        Shoot(std::string("table_") + name + "_hint");
        // With the 0.3 s above, this gives the hint 1.3 s to end before the wand is pressed.
        RunFor(1);
        Press(ui().mMagicWand);
        RunFor(1.0);
        Shoot(std::string("table_") + name + "_wand");
        Launch(size, true);
        PlaySome();
        Shoot(std::string("table_") + name + "_left");
    }
}

}  // namespace
