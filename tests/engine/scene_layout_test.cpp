// Anchored-rect layout, transforms, canvas scaling and safe-area maths.
#include <cmath>

#include "scene_fixture.h"

namespace scenetest {
using namespace engine;

namespace {
// Compares a rect given as lower-left corner and size. The tolerance absorbs float rounding from
// scales and anchor fractions.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}
}  // namespace

using SceneLayout = SceneTest;

TEST_F(SceneLayout, RootSpansTheCanvas) {
    ExpectRect(root()->WorldRect(), 0, 0, 720, 1280);
}

// One row of the placement table. The anchors are fractions of the parent's rect, the pivot is a
// fraction of the node's own rect, and anchored and sizeDelta are in canvas units.
struct RectCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect expected;  // world rect inside a 400 x 200 parent whose lower-left corner is at (100, 300)
};

// The size is the anchor span plus sizeDelta, and the pivot lands on the anchor reference plus the
// anchored position. For the top-right case the anchor is (500, 500), the offset moves the pivot
// to (490, 495), and a pivot of (1, 1) puts the lower-left corner at (440, 475). For the inset
// case the span 400 x 200 less 40 each way gives 360 x 160.
TEST_F(SceneLayout, AnchorsPivotAndSizeDeltaPlaceTheRect) {
    const RectCase cases[] = {
        {"point anchor at centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {50, 20},
         {275, 390, 50, 20}},
        {"pivot at lower-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {50, 20}, {300, 400, 50, 20}},
        {"top-right corner anchor, offset in",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -5},
         {50, 20},
         {440, 475, 50, 20}},
        {"stretched, inset by 20 each side",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         {120, 320, 360, 160}},
        {"stretched horizontally along the bottom",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 10},
         {0, 30},
         {100, 310, 400, 30}},
        {"safe-area style anchors",
         {0, 0.25f},
         {1, 0.75f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {100, 350, 400, 100}},
    };
    Node* parent = Box(root(), "Parent", {300, 400}, {400, 200});
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case adds another child with the same name; siblings do not affect each other's
        // rects, so the earlier ones can stay.
        Node* n = parent->AddChild("n");
        n->SetAnchors(c.anchorMin, c.anchorMax);
        n->SetPivot(c.pivot);
        n->SetAnchoredPosition(c.anchored);
        n->SetSizeDelta(c.sizeDelta);
        ExpectRect(n->WorldRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    }
}

TEST_F(SceneLayout, StretchedChildFollowsItsParentsSize) {
    Node* parent = Box(root(), "Parent", {360, 640}, {200, 100});
    Node* child = parent->AddChild("Fill");
    child->Stretch();
    // No frame runs between the resize and the check, so the child's rect must already reflect the
    // new size. The parent keeps its centre: 360 - 150 = 210 and 640 - 25 = 615.
    parent->SetSizeDelta({300, 50});
    ExpectRect(child->WorldRect(), 210, 615, 300, 50);
}

TEST_F(SceneLayout, ScaleAndRotationComposeDownTheTree) {
    // A zero-sized parent has all its anchor points at its own position, so the child's local
    // position is measured from there.
    Node* parent = Box(root(), "Parent", {360, 640}, {0, 0});
    parent->SetLocalScale(2);
    parent->SetLocalRotation(90);
    Node* child = parent->AddChild("Child");
    child->SetLocalPosition({10, 0, 0});
    Vec3 p = child->Position();
    EXPECT_NEAR(p.x, 360, 1e-3f);  // (10, 0) scaled to (20, 0), turned a quarter to (0, 20)
    EXPECT_NEAR(p.y, 660, 1e-3f);
    // The inverse path: the world offset (-60, -40) turned back a quarter is (-40, 60), and halved
    // for the scale it is (-20, 30).
    child->SetPosition({300, 600, 0});
    EXPECT_NEAR(child->LocalPosition().x, -20, 1e-3f);
    EXPECT_NEAR(child->LocalPosition().y, 30, 1e-3f);
}

TEST_F(SceneLayout, LocalPositionIsTheAnchoredPositionPlusTheAnchorReference) {
    Node* parent = Box(root(), "Parent", {360, 640}, {400, 200});
    Node* child = parent->AddChild("Child");
    child->SetAnchors({0, 1}, {0, 1});  // top-left corner of the parent
    child->SetAnchoredPosition({5, -5});
    // The anchor reference is (-200, 100) from the parent's centre, and adding (5, -5) gives
    // (-195, 95).
    EXPECT_EQ(child->LocalPosition(), (Vec3{-195, 95, 0}));
    // Setting the local position rewrites the anchored position and leaves the anchors alone: (0,
    // 0) less (-200, 100) is (200, -100).
    child->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(child->AnchoredPosition(), (Vec2{200, -100}));
}

TEST_F(SceneLayout, ReparentingKeepsWorldPositionOnlyWhenAsked) {
    Node* a = Box(root(), "A", {100, 100}, {10, 10});
    Node* b = Box(root(), "B", {500, 900}, {10, 10});
    Node* child = a->AddChild("Child");
    child->SetLocalPosition({10, 20, 0});
    // Keeping the world position changes the local one: under B it becomes (110 - 500, 120 - 900),
    // or (-390, -780).
    child->SetParent(b, true);
    EXPECT_NEAR(child->Position().x, 110, 1e-3f);
    EXPECT_NEAR(child->Position().y, 120, 1e-3f);
    child->SetParent(a, false);
    EXPECT_NEAR(child->Position().x, 100 + (110 - 500), 1e-3f);  // the local offset it had under B
    EXPECT_EQ(child->Parent(), a);
}

TEST_F(SceneLayout, ReparentingUnderOwnSubtreeIsRefused) {
    Node* a = root()->AddChild("A");
    Node* b = a->AddChild("B");
    // This would make a cycle, so the tree stays as it was and one error is logged, which the
    // fixture collects in errors.
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), root());
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SceneLayout, SiblingOrderAndPaths) {
    Node* panel = root()->AddChild("Panel");
    Node* buttons = panel->AddChild("Buttons");
    Node* play = buttons->AddChild("Play");
    Node* quit = buttons->AddChild("Quit");
    Node* help = buttons->AddChild("Help");
    EXPECT_EQ(root()->Find("Panel/Buttons/Play"), play);
    EXPECT_EQ(play->Find("../Quit"), quit);
    EXPECT_EQ(root()->Find("Panel/Nope/Play"), nullptr);
    // A path leaves out the root's name, so it can be passed straight back to Find on the root.
    EXPECT_EQ(play->Path(), "Panel/Buttons/Play");

    help->SetAsFirstSibling();
    play->SetAsLastSibling();
    EXPECT_EQ(buttons->Child(0), help);
    EXPECT_EQ(buttons->Child(1), quit);
    EXPECT_EQ(buttons->Child(2), play);
    // An index past the end is clamped to the last place, here 2 of three children.
    quit->SetSiblingIndex(99);
    EXPECT_EQ(quit->SiblingIndex(), 2);
}

// One screen size and match value with the scale and canvas size they should give. Match 0 fits
// the 720 reference width and 1 fits the 1280 reference height.
struct CanvasCase {
    int width, height;
    float match;
    float scale;
    Vec2 size;
};

// The canvas size is the screen size divided by the scale. The tablet by height has 2048 / 1280 =
// 1.6 and so 1536 / 1.6 = 960 units across; by width it has 1536 / 720 = 2.1333 and so 960 units
// up.
TEST_F(SceneLayout, CanvasScalesTheReferenceResolutionToTheScreen) {
    const CanvasCase cases[] = {
        {1080, 1920, 0, 1.5f, {720, 1280}},    // 9:16 phone
        {1080, 2340, 0, 1.5f, {720, 1560}},    // tall phone: more canvas height
        {1536, 2048, 1, 1.6f, {960, 1280}},    // tablet matching height: more canvas width
        {1536, 2048, 0, 2.1333f, {720, 960}},  // the same tablet by width
        {720, 1280, 0.5f, 1.0f, {720, 1280}},
    };
    for (const CanvasCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        Screen::Instance().SetSize(c.width, c.height);
        Canvas::Instance().SetMatch(c.match);
        EXPECT_NEAR(Canvas::Instance().ScaleFactor(), c.scale, 1e-3f);
        ExpectRect(root()->WorldRect(), 0, 0, c.size.x, c.size.y);
    }
}

// Pixels count down from the top and canvas units count up from the bottom, so y is flipped as
// well as scaled. At 1.5 pixels per unit, pixel (333, 777) is canvas (222, 762).
TEST_F(SceneLayout, PixelsAndCanvasUnitsConvertBothWays) {
    Screen::Instance().SetSize(1080, 1920);
    const Canvas& canvas = Canvas::Instance();
    EXPECT_EQ(canvas.PixelToCanvas({0, 0}), (Vec2{0, 1280}));  // top-left pixel: top of the canvas
    EXPECT_EQ(canvas.PixelToCanvas({1080, 1920}), (Vec2{720, 0}));
    Vec2 back = canvas.CanvasToPixel(canvas.PixelToCanvas({333, 777}));
    EXPECT_NEAR(back.x, 333, 1e-3f);
    EXPECT_NEAR(back.y, 777, 1e-3f);
}

TEST_F(SceneLayout, SafeAreaAnchorsMakeAStretchedNodeCoverTheSafeArea) {
    Screen::Instance().SetSize(1080, 2340);
    Screen::Instance().SetSafeArea({0, 100, 1080, 2140});
    Vec2 lo, hi;
    // The anchors are the safe area's edges as fractions of the screen: 100 / 2340 at the bottom
    // and 2240 / 2340 at the top.
    Canvas::Instance().SafeAreaAnchors(lo, hi);
    EXPECT_NEAR(lo.x, 0, 1e-6f);
    EXPECT_NEAR(lo.y, 0.042735f, 1e-6f);
    EXPECT_NEAR(hi.x, 1, 1e-6f);
    EXPECT_NEAR(hi.y, 0.957265f, 1e-6f);

    Node* dialog = root()->AddChild("Dialog");
    // Stretch comes first because it makes the node fill its parent; the safe-area anchors then
    // narrow that.
    dialog->Stretch();
    dialog->SetAnchors(lo, hi);
    ExpectRect(dialog->WorldRect(), 0, 100 / 1.5f, 720, 2140 / 1.5f);
}

TEST_F(SceneLayout, SafeAreaInsetsBecomeABottomLeftRect) {
    Screen::Instance().SetSize(1080, 2340);
    // The insets are left, top, right, bottom. The width is 1080 - 10 - 20 = 1050, the height is
    // 2340 - 120 - 60 = 2160, and the bottom inset becomes y.
    Screen::Instance().SetSafeAreaInsets(10, 120, 20, 60);
    EXPECT_EQ(Screen::Instance().SafeArea(), (Rect{10, 60, 1050, 2160}));
    Screen::Instance().SetSize(720, 1280);  // a new size resets the safe area to the whole screen
    EXPECT_EQ(Screen::Instance().SafeArea(), (Rect{0, 0, 720, 1280}));
}

}  // namespace scenetest
