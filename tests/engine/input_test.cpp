// Hit-testing order, bubbling to the first handler, tap versus drag at the threshold, back key.
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "scene_fixture.h"

namespace scenetest {
using namespace engine;

namespace {

// Records every pointer event it takes as "<name>.<event>".
class Handler : public Component,
                public IPointerDownHandler,
                public IPointerUpHandler,
                public IPointerClickHandler,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler {
  public:
    // Keeps only the pointer, so the log must outlive the component. Several handlers may share
    // one log, which is how the order between them is seen.
    Handler(std::vector<std::string>* log, std::string name) : mLog(log), mName(std::move(name)) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData& e) override {
        Note("drag");
        // Sums the deltas in both units, so a test can check the whole way of a drag without
        // looking at each move.
        dragged = dragged + e.delta;
        draggedPixels = draggedPixels + e.pixelDelta;
    }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    Vec2 dragged, draggedPixels;

  private:
    void Note(const char* what) { mLog->push_back(mName + "." + what); }
    std::vector<std::string>* mLog;
    std::string mName;
};

// Takes clicks but neither presses nor drags, so a test can show that each kind of event looks for
// its own handler.
class ClickOnly : public Component, public IPointerClickHandler {
  public:
    explicit ClickOnly(std::vector<std::string>* log) : mLog(log) {}
    void OnPointerClick(PointerEventData&) override { mLog->push_back("clickonly.click"); }

  private:
    std::vector<std::string>* mLog;
};

}  // namespace

class InputTest : public SceneTest {
  protected:
    // The Image is what a raycast can hit. A node without one, such as the card in the bubbling
    // test, gets events only through its children.
    Node* Panel(Node* parent, const std::string& name, Vec2 center, Vec2 size) {
        Node* n = Box(parent, name, center, size);
        n->AddComponent<Image>();
        return n;
    }
    void Tap(Vec2 canvas) {
        input().InjectPointerDown(canvas, PointerSpace::Canvas);
        input().InjectPointerUp(canvas, PointerSpace::Canvas);
    }
    // Hands over the log and leaves it empty, so each check sees just the events since the last
    // one.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

TEST_F(InputTest, TopMostGraphicIsHitFirst) {
    Node* back = Panel(root(), "Back", {300, 600}, {200, 200});
    Node* front = Panel(root(), "Front", {350, 600}, {200, 200});
    Node* child = Panel(back, "Child", {0, 0}, {20, 20});  // child of back: above back, below front
    child->SetLocalPosition({-80, 0, 0});
    // Back spans 200 to 400 across and Front 250 to 450, so x 360 lies in both and the later
    // sibling wins. The child is moved to 300 - 80 = 220, outside Front, where it wins over its
    // own parent.
    EXPECT_EQ(Input::Raycast({360, 600}), front);
    EXPECT_EQ(Input::Raycast({220, 600}), child);
    EXPECT_EQ(Input::Raycast({210, 650}), back);
    EXPECT_EQ(Input::Raycast({10, 10}), nullptr);

    back->SetAsLastSibling();  // drawing order is hit order
    EXPECT_EQ(Input::Raycast({360, 600}), back);
    // Front is on top again, so the next hits on Back show that a graphic with its raycast target
    // off, or an inactive node, lets the pointer through to what is behind.
    front->SetAsLastSibling();
    front->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(Input::Raycast({360, 600}), back);
    front->GetComponent<Image>()->SetRaycastTarget(true);
    front->SetActive(false);
    EXPECT_EQ(Input::Raycast({360, 600}), back);
}

TEST_F(InputTest, RotatedAndScaledGraphicsAreHitWhereTheyAreDrawn) {
    Node* bar = Panel(root(), "Bar", {360, 640}, {200, 20});
    bar->SetLocalRotation(90);  // now 20 wide and 200 tall
    // Turned, the bar spans 540 to 740 down and only 350 to 370 across, so (440, 640), which the
    // unturned bar would contain, misses.
    EXPECT_EQ(Input::Raycast({360, 720}), bar);
    EXPECT_EQ(Input::Raycast({440, 640}), nullptr);
    bar->SetLocalRotation(0);
    bar->SetLocalScale(0.5f);
    // At half scale the bar is 100 wide, from 310 to 410: 440 misses and 405 hits.
    EXPECT_EQ(Input::Raycast({440, 640}), nullptr);
    EXPECT_EQ(Input::Raycast({405, 640}), bar);
    // With scale 0 the node covers no area, so not even its centre is hit.
    bar->SetLocalScale(0);  // a dialog's panel before it opens
    EXPECT_EQ(Input::Raycast({360, 640}), nullptr);
}

TEST_F(InputTest, InvisibleAreaCatchesAndGroupsAndMasksFilter) {
    Node* back = Panel(root(), "Back", {360, 640}, {400, 400});
    Node* area = Box(root(), "TouchArea", {360, 640}, {100, 100});
    area->AddComponent<RaycastArea>();
    EXPECT_EQ(Input::Raycast({360, 640}), area);

    auto* group = area->AddComponent<CanvasGroup>();
    // The group lets the pointer through for its whole node, so the area stays active but the hit
    // goes to Back.
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(Input::Raycast({360, 640}), back);

    // A masked viewport: its content outside the viewport's rect is not hit.
    Node* viewport = Box(root(), "Viewport", {360, 640}, {100, 100});
    viewport->AddComponent<RectMask>();
    Node* content = Panel(viewport, "Content", {360, 640}, {300, 300});
    EXPECT_EQ(Input::Raycast({360, 640}), content);
    // x 470 is inside the content (210 to 510) but outside the viewport (310 to 410), so the hit
    // falls through to Back.
    EXPECT_EQ(Input::Raycast({470, 640}), back);
}

TEST_F(InputTest, EventsBubbleToTheFirstHandlerUpTheChain) {
    Node* card = Box(root(), "Card", {360, 640}, {100, 140});
    card->AddComponent<Handler>(&log, "card");
    Node* face = Panel(card, "Face", {360, 640}, {100, 140});
    Panel(face, "Index", {330, 690}, {20, 20});
    // Neither Index nor Face has a handler yet, so the events climb to Card, which has no graphic
    // of its own.
    Tap({332, 690});  // over the index, two levels below the handler
    EXPECT_EQ(Take(), (std::vector<std::string>{"card.down", "card.up", "card.click"}));

    face->AddComponent<Handler>(&log, "face");  // the nearer handler takes it; the card hears nothing
    Tap({360, 640});
    EXPECT_EQ(Take(), (std::vector<std::string>{"face.down", "face.up", "face.click"}));
}

TEST_F(InputTest, ClickNeedsReleaseOverThePressedHandler) {
    Node* a = Panel(root(), "A", {200, 640}, {100, 100});
    a->AddComponent<ClickOnly>(&log);
    Panel(root(), "B", {500, 640}, {100, 100});
    // The release is 300 units from the press. Without the raised threshold this would be a drag,
    // and the missing click would not show that the release was over another node.
    input().SetDragThreshold(1000);  // a long move that is still no drag
    input().InjectPointerDown({200, 640}, PointerSpace::Canvas);
    input().InjectPointerUp({500, 640}, PointerSpace::Canvas);
    EXPECT_TRUE(Take().empty());
    // A cancelled click leaves nothing behind: the next tap works as usual.
    Tap({200, 640});
    EXPECT_EQ(Take(), (std::vector<std::string>{"clickonly.click"}));
}

TEST_F(InputTest, MovingLessThanTheThresholdIsATapAndAtTheThresholdADrag) {
    Node* card = Panel(root(), "Card", {360, 640}, {200, 200});
    auto* h = card->AddComponent<Handler>(&log, "card");
    input().SetDragThreshold(10);

    input().InjectPointerDown({360, 640}, PointerSpace::Pixels);
    input().InjectPointerMove({366, 647.9f}, PointerSpace::Pixels);  // 9.99 px away
    input().InjectPointerUp({366, 647.9f}, PointerSpace::Pixels);
    EXPECT_EQ(Take(), (std::vector<std::string>{"card.down", "card.up", "card.click"}));

    input().InjectPointerDown({360, 640}, PointerSpace::Pixels);
    // 6² + 8² = 100 comes out exact in floating point, so this pins the comparison: reaching the
    // threshold is enough, passing it is not needed.
    input().InjectPointerMove({366, 648}, PointerSpace::Pixels);  // exactly 10 px
    input().InjectPointerMove({376, 658}, PointerSpace::Pixels);
    input().InjectPointerUp({376, 658}, PointerSpace::Pixels);
    // The move that crosses the threshold gives both begin and drag, the next one another drag. On
    // release the up comes before the end, and there is no click after a drag.
    EXPECT_EQ(Take(), (std::vector<std::string>{"card.down", "card.begin", "card.drag", "card.drag",
                                                "card.up", "card.end"}));
    // Every move from the one that crossed the threshold on: (6, 8) then (10, 10), y up.
    EXPECT_EQ(h->draggedPixels, (Vec2{16, -18}));
    // Equal to the pixel sum, since one canvas unit is one pixel at the fixture's screen size.
    EXPECT_EQ(h->dragged, (Vec2{16, -18}));
}

TEST_F(InputTest, DragDeltasComeInCanvasUnitsAndPixels) {
    Screen::Instance().SetSize(1080, 1920);  // 1.5 pixels per unit
    Node* card = Panel(root(), "Card", {360, 640}, {200, 200});
    auto* h = card->AddComponent<Handler>(&log, "card");
    // Already in pixels, which is also what the calls below take when no PointerSpace is given.
    Vec2 start = Canvas::Instance().CanvasToPixel({360, 640});
    input().InjectPointerDown(start);
    input().InjectPointerMove(start + Vec2{30, 0});
    input().InjectPointerMove(start + Vec2{60, -30});
    input().InjectPointerUp(start + Vec2{60, -30});
    EXPECT_EQ(h->draggedPixels, (Vec2{60, 30}));  // y up, like canvas units
    // 60 / 1.5 = 40 and 30 / 1.5 = 20; the pointer went up the screen, from 0 to -30 in pixels, so
    // y is positive.
    EXPECT_EQ(h->dragged, (Vec2{40, 20}));
}

TEST_F(InputTest, DragGoesToTheDragHandlerAndReleasesADifferentPressTarget) {
    // A button-like click handler inside a scrolling list that takes the drags.
    Node* list = Panel(root(), "List", {360, 640}, {400, 600});
    list->AddComponent<Handler>(&log, "list");
    Node* item = Panel(list, "Item", {360, 640}, {100, 100});
    item->AddComponent<ClickOnly>(&log);
    struct DownUp : Component, IPointerDownHandler, IPointerUpHandler {
        std::vector<std::string>* log;
        explicit DownUp(std::vector<std::string>* l) : log(l) {}
        void OnPointerDown(PointerEventData&) override { log->push_back("item.down"); }
        void OnPointerUp(PointerEventData&) override { log->push_back("item.up"); }
    };
    item->AddComponent<DownUp>(&log);
    input().InjectPointerDown({360, 640}, PointerSpace::Canvas);
    input().InjectPointerMove({360, 700}, PointerSpace::Canvas);
    input().InjectPointerUp({360, 700}, PointerSpace::Canvas);
    // The press goes to the item, the nearest handler for it. When the drag starts and finds its
    // handler in the list, the item is released first, so it does not stay pressed while the list
    // scrolls. It then gets no second up and no click when the pointer is let go.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"item.down", "item.up", "list.begin", "list.drag", "list.end"}));
}

TEST_F(InputTest, HandlerDestroyedMidGestureGetsNothingMore) {
    Node* card = Panel(root(), "Card", {360, 640}, {200, 200});
    card->AddComponent<Handler>(&log, "card");
    input().InjectPointerDown({360, 640}, PointerSpace::Canvas);
    card->Destroy();
    // A frame passes between Destroy and the next move, so the gesture goes on after its handler
    // is gone.
    Frame();
    input().InjectPointerMove({360, 700}, PointerSpace::Canvas);
    input().InjectPointerUp({360, 700}, PointerSpace::Canvas);
    EXPECT_EQ(Take(), (std::vector<std::string>{"card.down"}));
    // The release still ends the gesture itself, though no component was left to hear it.
    EXPECT_FALSE(input().IsPointerDown());
}

TEST_F(InputTest, BackKeyReadsDownForExactlyOneFrame) {
    EXPECT_FALSE(input().GetBackKeyDown());
    input().InjectBackKey();
    EXPECT_FALSE(input().GetBackKeyDown());  // from the next frame on
    // Frame() takes up the waiting key press, and the BeginFrame after it already ends the key's
    // single frame, so it reads false again.
    Frame();
    input().BeginFrame();
    EXPECT_FALSE(input().GetBackKeyDown());

    input().InjectBackKey();
    // Here BeginFrame is called by hand, to look inside the one frame in which the key reads down.
    input().BeginFrame();
    EXPECT_TRUE(input().GetBackKeyDown());
    input().BeginFrame();
    EXPECT_FALSE(input().GetBackKeyDown());
}

}  // namespace scenetest

namespace scenetest {

TEST_F(InputTest, ButtonsThatCannotBePressedSwallowTheTap) {
    Node* panel = Panel(root(), "Panel", {360, 640}, {400, 400});
    panel->AddComponent<ClickOnly>(&log);
    Node* play = Panel(panel, "Play", {360, 640}, {100, 60});
    auto* button = play->AddComponent<Button>();
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    Tap({360, 640});
    EXPECT_EQ(clicks, 1);

    // The disabled button still takes the hit and the click. If it let them pass, a tap on a
    // greyed-out button would trigger whatever lies under it.
    button->SetInteractable(false);
    Tap({360, 640});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Take().empty());  // the panel behind hears nothing either

    button->SetInteractable(true);
    // A group on a parent node switches off the button below it, although the button's own flag is
    // on.
    panel->AddComponent<CanvasGroup>()->SetInteractable(false);
    Tap({360, 640});
    EXPECT_EQ(clicks, 1);
    panel->GetComponent<CanvasGroup>()->SetInteractable(true);
    // Both switches are on again, and this one tap counts once: the taps swallowed before are not
    // made up for.
    Tap({360, 640});
    EXPECT_EQ(clicks, 2);
}

TEST_F(InputTest, PressAgainWithoutReleaseCancelsTheFirstWithoutAClick) {
    Node* card = Panel(root(), "Card", {360, 640}, {200, 200});
    card->AddComponent<Handler>(&log, "card");
    input().InjectPointerDown({360, 640}, PointerSpace::Canvas);
    input().InjectPointerMove({360, 700}, PointerSpace::Canvas);
    // Comes without a release of the first press. The open drag is closed with up and end, so the
    // handler is not left in mid-drag, and only then does the new press begin.
    input().InjectPointerDown({360, 640}, PointerSpace::Canvas);
    input().InjectPointerUp({360, 640}, PointerSpace::Canvas);
    // The second press starts afresh: the earlier 60-unit move no longer counts, so releasing on
    // the spot is a click.
    EXPECT_EQ(Take(), (std::vector<std::string>{"card.down", "card.begin", "card.drag", "card.up", "card.end",
                                                "card.down", "card.up", "card.click"}));
}

}  // namespace scenetest
