// Scroll views and the recycling grid: only visible items exist, and they are reused while scrolling.
#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollGrid.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Templates.h"
#include "scene_fixture.h"

namespace fs = std::filesystem;

namespace scenetest {
using namespace engine;

// Builds a 540 by 600 view centred at (360, 640), so it spans x 90 to 630 and y 340 to 940, with y
// growing upwards. Three columns of 180 fill the width exactly. The 36 items make 12 rows of 200,
// or 2400 units of content, so the scroll offset can reach 2400 - 600 = 1800.
class ScrollGridTest : public SceneTest {
  protected:
    ScrollGridTest() {
        fs::path dir =
            fs::path(KLONDIKE_BUILD_DIR) / "test_tmp" /
            (std::string("grid_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Each test has a folder named after itself and empties it first, so files left by an
        // earlier run cannot affect the result.
        fs::remove_all(dir);
        fs::create_directories(dir / "Prefabs");
        // The stream is a temporary that closes at the end of this statement, so the template is
        // fully written before the grid asks for it.
        std::ofstream(dir / "Prefabs" / "GridItem.json")
            << R"({"name": "GridItem", "size": [180, 200], "components": [{"type": "Image"}, {"type": "Button"}]})";
        Assets::Instance().SetRoot(dir.string());

        Node* view = Box(root(), "Scroll", {360, 640}, {540, 600});
        view->AddComponent<Image>();  // the background catches drags between items
        view->AddChild("Content");
        scroll = view->AddComponent<ScrollRect>();
        // Without inertia the offset after a drag equals the finger's travel, which lets the tests
        // compare exact distances. The inertia test turns it back on.
        scroll->SetInertia(false);
        grid = view->AddComponent<ScrollGrid>();
        grid->SetColumns(3);
        grid->SetItemWidth(180);
        grid->SetItemHeight(200);
        // Counts every request, so a test can tell how often the grid asked for items as opposed
        // to how many it created. The index goes into the name to show which item a reused node
        // stands for now.
        grid->SetItemSource([this](ScrollGrid& g, int index) -> Node* {
            ++provided;
            Node* item = g.Spawn("GridItem");
            if (item) item->SetName("Item" + std::to_string(index));
            return item;
        });
        grid->SetItemCount(36);  // 12 rows of 200 in a 600 high view
    }
    // A drag by `dy` canvas units (positive: finger moves up, content follows).
    void DragUp(float dy, Vec2 from = {360, 640}) {
        // Press, move and release are all injected before the single Frame call, which then lets
        // the grid settle at the new offset.
        input().InjectPointerDown(from, PointerSpace::Canvas);
        input().InjectPointerMove(from + Vec2{0, dy}, PointerSpace::Canvas);
        input().InjectPointerUp(from + Vec2{0, dy}, PointerSpace::Canvas);
        Frame();
    }
    // Both ends are included: Range(0, 8) holds nine indices.
    std::vector<int> Range(int first, int last) {
        std::vector<int> v;
        for (int i = first; i <= last; ++i) v.push_back(i);
        return v;
    }
    ScrollRect* scroll = nullptr;
    ScrollGrid* grid = nullptr;
    int provided = 0;
};

// The 600 high view holds exactly three rows of 200, and the fourth row, which only touches the
// lower edge, must not be created. Item 5 sits in row 1, so its top is 940 - 200 = 740.
TEST_F(ScrollGridTest, OnlyTheVisibleRowsExist) {
    EXPECT_EQ(grid->ShownIndices(), Range(0, 8));
    EXPECT_EQ(grid->CreatedCount(), 9);
    // Column 0 flush left, column 2 flush right, rows from the top of the view.
    Rect first = grid->ShownItem(0)->WorldRect();
    Rect third = grid->ShownItem(2)->WorldRect();
    EXPECT_NEAR(first.x, 90, 1e-3f);
    EXPECT_NEAR(first.YMax(), 940, 1e-3f);
    EXPECT_NEAR(third.XMax(), 630, 1e-3f);
    EXPECT_NEAR(grid->ShownItem(5)->WorldRect().YMax(), 740, 1e-3f);
}

TEST_F(ScrollGridTest, DraggingReusesItemsLeavingTheView) {
    // At offset 250 the view covers content from 250 to 850. Row 1 (200 to 400) and row 4 (800 to
    // 1000) are both cut by an edge but still count as shown, which gives indices 3 to 14.
    DragUp(250);
    EXPECT_NEAR(scroll->ScrollOffset().y, 250, 1e-3f);
    EXPECT_EQ(grid->ShownIndices(), Range(3, 14));  // rows 1 to 4 overlap the view now
    EXPECT_EQ(grid->CreatedCount(), 12);            // row 0's three items came back as row 3
    EXPECT_NEAR(grid->ShownItem(3)->WorldRect().YMax(), 940 - 200 + 250, 1e-3f);

    for (int i = 0; i < 6; ++i) DragUp(300);  // to the bottom and beyond: clamped
    // Six more drags of 300 would reach 2050, but the offset stops at 1800, where rows 9 to 11
    // fill the view.
    EXPECT_NEAR(scroll->ScrollOffset().y, 1800, 1e-3f);
    EXPECT_EQ(grid->ShownIndices(), Range(27, 35));
    EXPECT_LE(grid->CreatedCount(), 15);
    // Every created item is either shown or waiting in the pool, so none is lost while scrolling.
    EXPECT_EQ(grid->CreatedCount(), static_cast<int>(grid->ShownIndices().size()) + grid->PooledCount());
}

TEST_F(ScrollGridTest, ScrollToItemAndRefresh) {
    // Item 16 is in row 16 / 3 = 5, whose top lies at 5 * 200 = 1000.
    grid->ScrollToItem(16);  // row 5 at the top
    EXPECT_NEAR(scroll->ScrollOffset().y, 1000, 1e-3f);
    EXPECT_EQ(grid->ShownIndices(), Range(15, 23));
    // Row 11 starts at 2200, beyond the 1800 limit, so the offset is clamped and the item appears
    // in the lowest row of the view.
    grid->ScrollToItem(35);  // the last row cannot come to the top: the content ends
    EXPECT_NEAR(scroll->ScrollOffset().y, 1800, 1e-3f);
    ASSERT_NE(grid->ShownItem(35), nullptr);
    EXPECT_EQ(grid->ShownItem(35)->Name(), "Item35");

    int before = provided;
    int created = grid->CreatedCount();
    // A refresh calls the source again for all nine shown cells but must draw on existing
    // instances, so the created count stays the same.
    grid->RefreshItems();
    EXPECT_EQ(provided - before, 9);  // each shown item asked for again
    EXPECT_EQ(grid->CreatedCount(), created);
}

TEST_F(ScrollGridTest, FewerItemsThanFillTheViewAndEmptyCells) {
    // Returning null for index 1 leaves that cell empty: the index drops out of ShownIndices while
    // items 2 and 3 are still shown. Four items make two rows, 400 units in a 600 high view, so
    // the drag has nowhere to go.
    grid->SetItemSource([](ScrollGrid& g, int index) { return index == 1 ? nullptr : g.Spawn("GridItem"); });
    grid->SetItemCount(4);
    EXPECT_EQ(grid->ShownIndices(), (std::vector<int>{0, 2, 3}));
    DragUp(200);
    EXPECT_NEAR(scroll->ScrollOffset().y, 0, 1e-3f);  // nothing to scroll
}

TEST_F(ScrollGridTest, DisabledScrollTakesNoDrags) {
    scroll->SetEnabled(false);
    DragUp(250);
    EXPECT_NEAR(scroll->ScrollOffset().y, 0, 1e-3f);
    // The second drag ends at 250, not 500, so the drag made while disabled was dropped and not
    // saved up.
    scroll->SetEnabled(true);
    DragUp(250);
    EXPECT_NEAR(scroll->ScrollOffset().y, 250, 1e-3f);
}

TEST_F(ScrollGridTest, ATapOnAnItemIsAClickNotAScroll) {
    int clicks = 0;
    grid->ShownItem(4)->GetComponent<Button>()->OnClick().AddListener([&] { ++clicks; });
    Vec2 at = grid->ShownItem(4)->WorldRect().Center();
    input().InjectPointerDown(at, PointerSpace::Canvas);
    // A move of 5 units is small enough to remain a tap. The button must still get its click, and
    // the scroll view must not take over the press or shift the content.
    input().InjectPointerMove(at + Vec2{0, 5}, PointerSpace::Canvas);
    input().InjectPointerUp(at + Vec2{0, 5}, PointerSpace::Canvas);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(scroll->ScrollOffset().y, 0, 1e-3f);
}

TEST_F(ScrollGridTest, InertiaGlidesOnAndStops) {
    scroll->SetInertia(true);
    Vec2 at{360, 640};
    input().InjectPointerDown(at, PointerSpace::Canvas);
    // Moves 40 units per frame at 60 frames a second, a finger speed of 2400 units per second. The
    // frames between the moves spread the drag over time, so there is a speed to carry on with
    // after release.
    for (int i = 1; i <= 5; ++i) {
        input().InjectPointerMove(at + Vec2{0, 40.0f * i}, PointerSpace::Canvas);
        Frame(1.0 / 60);
    }
    // Releases at the last move's position, so any distance gained afterwards comes from the glide
    // alone.
    input().InjectPointerUp(at + Vec2{0, 200}, PointerSpace::Canvas);
    float released = scroll->ScrollOffset().y;
    for (int i = 0; i < 30; ++i) Frame(1.0 / 60);
    float later = scroll->ScrollOffset().y;
    EXPECT_GT(later, released + 50);
    // Ten more seconds must bring the speed to exactly zero, not just close to it, and the glide
    // must respect the same 1800 limit as a drag.
    for (int i = 0; i < 600; ++i) Frame(1.0 / 60);
    EXPECT_EQ(scroll->Velocity(), (Vec2{0, 0}));
    EXPECT_LE(scroll->ScrollOffset().y, 1800);
}

}  // namespace scenetest
