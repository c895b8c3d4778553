// Behaviour call order, activation, deferred destruction and weak handles.
#include "scene_fixture.h"

namespace scenetest {
using namespace engine;

namespace {

// Writes every call into a shared log as "<name>.<call>".
class Recorder : public Behaviour {
  public:
    // The log is borrowed, not owned, so it must outlive every callback this component can still
    // receive.
    Recorder(std::vector<std::string>* log, std::string name) : mLog(log), mName(std::move(name)) {}
    // Optional hook that lets a test change the scene from inside the update pass. It runs after
    // the call is noted, so whatever it triggers is logged after this component's own Update.
    std::function<void()> onUpdate;

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* call) { mLog->push_back(mName + "." + call); }
    std::vector<std::string>* mLog;
    std::string mName;
};

}  // namespace

class SceneLifecycle : public SceneTest {
  protected:
    // Destroyed before the base fixture's run context, while recorders may still be in the tree.
    // This relies on a run ending without callbacks, since those would write here.
    std::vector<std::string> log;
    // Hands over the log and empties it, so each expectation covers just the calls since the
    // previous Take.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

TEST_F(SceneLifecycle, AwakeAtOnceStartBeforeTheFirstUpdateThenEveryFrame) {
    Node* n = root()->AddChild("N");
    n->AddComponent<Recorder>(&log, "a");
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Frame();
    // Start comes even before the first FixedUpdate. The default step of 0.02 s gives exactly one
    // fixed tick, which keeps this list exact.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(SceneLifecycle, InactiveNodesSleepAndWakeOnActivation) {
    Node* parent = root()->AddChild("Parent");
    parent->SetActive(false);
    Node* child = parent->AddChild("Child");
    child->AddComponent<Recorder>(&log, "c");
    // The child's own flag stays true; it is the hidden parent that makes it inactive in the
    // hierarchy.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_FALSE(child->GetOwner().OwnerActive());
    Frame();
    EXPECT_TRUE(Take().empty());  // not even Awake while the parent is hidden

    parent->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    EXPECT_TRUE(child->GetOwner().OwnerActive());
    // No frame has run since the wake-up, so Start is still owed. It comes after the next
    // OnEnable, while Awake is not repeated.
    parent->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable"}));
    parent->SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnEnable", "c.Start", "c.FixedUpdate", "c.Update",
                                                "c.LateUpdate"}));
}

TEST_F(SceneLifecycle, DisabledComponentSkipsItsStepsButWasAwoken) {
    Node* n = root()->AddChild("N");
    auto* r = n->AddComponent<Recorder>(&log, "a");
    // Adding to an active node has already called Awake and OnEnable, so disabling here logs
    // OnDisable. Start then waits until the component is enabled again.
    r->SetEnabled(false);
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    r->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                                                "a.LateUpdate"}));
}

TEST_F(SceneLifecycle, DestroyWaitsForTheEndOfTheFrameThenHandlesReadNull) {
    Node* victim = root()->AddChild("Victim");
    Node* child = victim->AddChild("Child");
    victim->AddComponent<Recorder>(&log, "v");
    child->AddComponent<Recorder>(&log, "c");
    Node* killer = root()->AddChild("Killer");
    auto* k = killer->AddComponent<Recorder>(&log, "k");
    Frame();
    Take();

    // Weak handles to the node, its child and its component, to show that destroying the parent
    // clears them all.
    Ref<Node> victimRef(victim), childRef(child);
    Ref<Recorder> recorderRef(victim->GetComponent<Recorder>());
    std::weak_ptr<OwnerState> owner = child->GetOwner().Watch();
    bool aliveDuringFrame = false;
    // Killer is the last sibling, so the victim and its child have already had their Update when
    // this runs.
    k->onUpdate = [&] {
        victimRef->Destroy();
        aliveDuringFrame = victimRef != nullptr && childRef != nullptr;
    };
    // The frame is stepped by hand instead of through Frame, so that the handles can be checked
    // between the update and the flush. No fixed tick is run, hence no FixedUpdate in the log.
    input().BeginFrame();
    scene().Update();
    // The hook dereferences victimRef, which reads null after the flush, so it must not run again.
    k->onUpdate = nullptr;
    EXPECT_TRUE(aliveDuringFrame);
    EXPECT_NE(victimRef, nullptr);
    scene().LateUpdate();  // a node on its way out gets no more steps
    scene().FlushDestroyed();
    // Callbacks wait for the flush and go parent first, with OnDisable before OnDestroy on each
    // node.
    EXPECT_EQ(Take(), (std::vector<std::string>{"v.Update", "c.Update", "k.Update", "k.LateUpdate",
                                                "v.OnDisable", "v.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(victimRef, nullptr);
    EXPECT_EQ(childRef, nullptr);
    EXPECT_EQ(recorderRef, nullptr);
    EXPECT_FALSE(victimRef);
    EXPECT_TRUE(owner.expired());  // what the node's routines and tweens watch
    EXPECT_EQ(root()->Find("Victim"), nullptr);
}

TEST_F(SceneLifecycle, ComponentDestroyRemovesOnlyThatComponent) {
    Node* n = root()->AddChild("N");
    auto* a = n->AddComponent<Recorder>(&log, "a");
    n->AddComponent<Recorder>(&log, "b");
    Ref<Recorder> ref(a);
    Take();
    // Destroyed before its first frame, so it never gets Start or any step. Its closing callbacks
    // come at the end of the frame, after b's LateUpdate.
    a->Destroy();
    Frame();
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(n->Components().size(), 1u);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.Start", "b.FixedUpdate", "b.Update", "b.LateUpdate",
                                                "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneLifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    Node* n = root()->AddChild("N");
    auto* a = n->AddComponent<Recorder>(&log, "a");
    Frame();
    bool added = false;
    a->onUpdate = [&] {
        // The flag makes the hook add one component, not one per frame.
        if (!std::exchange(added, true)) n->AddComponent<Recorder>(&log, "late");
    };
    Take();
    Frame();
    // Awake and OnEnable run inside the update pass, but the newcomer gets no LateUpdate this
    // frame because it has not started.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.FixedUpdate", "a.Update", "late.Awake", "late.OnEnable",
                                                "a.LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"late.Start", "a.FixedUpdate", "late.FixedUpdate", "a.Update",
                                                "late.Update", "a.LateUpdate", "late.LateUpdate"}));
}

TEST_F(SceneLifecycle, RunEndDeletesTheTreeWithoutCallbacks) {
    // Declared outside the block so that it outlives the inner run and can show that the node is
    // gone.
    Ref<Node> kept;
    {
        // While this context lives, the singletons belong to it, so the screen size has to be set
        // again and the node goes into the inner scene.
        RunContext inner;
        Screen::Instance().SetSize(720, 1280);
        Node* n = Scene::Instance().Root()->AddChild("N");
        n->AddComponent<Recorder>(&log, "a");
        kept = n;
        // Drops the Awake and OnEnable entries, so anything left in the log afterwards would come
        // from the run ending.
        Take();
    }
    EXPECT_EQ(kept, nullptr);
    EXPECT_TRUE(log.empty());
}

}  // namespace scenetest

namespace scenetest {

namespace {
// Counts once when it starts and once per resume, and never finishes by itself, so only its owner
// can end it. The counter must outlive the routine.
engine::Routine CountFrames(int* counter) {
    for (;;) {
        ++*counter;
        co_await engine::Wait::Frame();
    }
}
}  // namespace

TEST_F(SceneLifecycle, DestroyedNodesTweensAndRoutinesEnd) {
    Node* n = root()->AddChild("Mover");
    auto* r = n->AddComponent<Recorder>(&log, "m");
    int frames = 0;
    bool completed = false;
    r->StartRoutine(CountFrames(&frames));
    n->DoLocalMove({100, 0, 0}, 1.0)->OnComplete([&] { completed = true; });
    // Ten frames are 0.2 s of a one-second move, so x must lie strictly between the ends.
    for (int i = 0; i < 10; ++i) Frame();
    float x = n->LocalPosition().x;
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 100);
    int counted = frames;
    EXPECT_GE(counted, 10);

    n->Destroy();
    // 60 frames are 1.2 s, more than the 0.8 s the move had left, so a surviving tween would have
    // completed by now.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_FALSE(completed);
    EXPECT_LE(frames, counted + 1);  // at most the frame in which it was destroyed
    EXPECT_EQ(Loop::Instance().Routines().Count(), 0);
}

TEST_F(SceneLifecycle, HidingTheNodeEndsRoutinesThatAskForIt) {
    Node* n = root()->AddChild("Dialog");
    auto* r = n->AddComponent<Recorder>(&log, "d");
    int frames = 0;
    r->StartRoutine(CountFrames(&frames), {.stopWhenInactive = true});
    Frame();
    n->SetActive(false);
    // Read after hiding, so any later count would mean the routine was still running. Showing the
    // node again does not revive it: the routine was ended, not paused.
    int seen = frames;
    Frame();
    n->SetActive(true);
    Frame();
    EXPECT_EQ(frames, seen);
    EXPECT_EQ(Loop::Instance().Routines().Count(), 0);
}

TEST_F(SceneLifecycle, NodeTweensReachTheirTargets) {
    Node* n = root()->AddChild("N");
    n->DoLocalMove({100, 50, 0}, 0.2);
    n->DoScale(2, 0.2);
    n->DoRotate(90, 0.2);
    // Twelve frames are 0.24 s, past the 0.2 s duration. The exact comparisons below need the
    // tweens to land on their targets without rounding error.
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_EQ(n->LocalPosition(), (Vec3{100, 50, 0}));
    EXPECT_EQ(n->LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(n->LocalRotation(), 90);
    // Started once the scale tween is over, so the punch begins and ends at 2. Twenty frames are
    // 0.4 s, enough for its 0.3 s.
    n->DoPunchScale({0.2f, 0.2f, 0.2f}, 0.3, 2, 1);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(n->LocalScale(), (Vec3{2, 2, 2}));  // a punch comes back to where it started
}

}  // namespace scenetest
