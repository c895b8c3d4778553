// Dialogs: frame-exact show and close sequences, the stepped animation chains, stacking of pop-ups,
// the back key, and the confirm pop-up.
#include <string>
#include <vector>

#include "app/CurrentTopDialog.h"
#include "app/UIConfirm.h"
#include "app/UIFloatDialog.h"
#include "app_fixture.h"
#include "sound/AudioSourcePool.h"

namespace apptest {
using app::UIDialog;
using app::UIFloatDialog;

namespace {

// "<frame>:<event>" lines, in the order they happened.
std::vector<std::string> gEvents;
// Points to the running fixture's frame counter. Dialogs are created from templates and have no
// link to the fixture, so the recorder reaches the counter through this global, which must be set
// before anything is recorded.
int* gFrame = nullptr;
// Frame 48, label P and event AfterShow give the line "48:P.AfterShow".
void Record(const std::string& what, const std::string& event) {
    gEvents.push_back(std::to_string(*gFrame) + ":" + what + "." + event);
}

// Adds event recording to either dialog base by overriding its hooks. Hooks are logged with a
// capital first letter and the callbacks added by Make with a small one, so the two can be told
// apart in the expected lists.
template <class Base>
class Recording : public Base {
  public:
    // Set by Make after creation, so a hook that ran during creation would be logged without a
    // label.
    std::string label;

  protected:
    void BeforeShow() override { Record(label, "BeforeShow"); }
    void AfterShow() override { Record(label, "AfterShow"); }
    void AfterClose() override { Record(label, "AfterClose"); }
};
using RecordingPopup = Recording<UIFloatDialog>;
using RecordingScreen = Recording<UIDialog>;
// Stands in for the game screen, whose back-key action does nothing.
class RecordingGameScreen : public RecordingScreen {
  public:
    // The back key ends up here; with the override empty, the dialog stays open.
    void DoClose() override {}
};

}  // namespace

// Tests create labelled dialogs with Make or Popup, step the frames and compare the recorded
// events with exact frame numbers. The event list is global, so the constructor clears it for each
// test, and tests clear it again to look at the closing part alone. A dialog destroys itself after
// closing, so tests hold an engine::Ref, which turns false when that has happened.
class DialogTest : public AppTest {
  protected:
    DialogTest() {
        gEvents.clear();
        gFrame = &frame;
        // The base constructor cannot reach this override, so it is called here. Restart calls it
        // again because it replaces the run context.
        RegisterTestComponents();
    }
    void RegisterTestComponents() override {
        engine::Templates::Instance().Register<RecordingPopup>("RecordingPopup");
        engine::Templates::Instance().Register<RecordingScreen>("RecordingScreen");
        engine::Templates::Instance().Register<RecordingGameScreen>("RecordingGameScreen");
    }
    template <class T>
    T* Make(const std::string& templateName, const std::string& label) {
        T* dialog = UIDialog::Create<T>(root(), templateName);
        EXPECT_NE(dialog, nullptr) << templateName;
        dialog->label = label;
        // Each callback fires once per registration, so these four log only the first show and
        // close of a dialog.
        dialog->beforeShowCallback.Add([label] { Record(label, "beforeShowCallback"); });
        dialog->afterShowCallback.Add([label] { Record(label, "afterShowCallback"); });
        dialog->beforeCloseCallback.Add([label] { Record(label, "beforeCloseCallback"); });
        dialog->afterCloseCallback.Add([label] { Record(label, "afterCloseCallback"); });
        return dialog;
    }
    RecordingPopup* Popup(const std::string& label, const std::string& templateName = "TestPopupPlain") {
        return Make<RecordingPopup>(templateName, label);
    }
    // The first frame at which each of the dialog's animations was playing, after stepping `frames`.
    std::vector<int> StartFrames(UIDialog& dialog, int frames) {
        // An entry that is empty or never plays keeps -1.
        std::vector<int> starts(dialog.Anims().size(), -1);
        for (int i = 0; i < frames; ++i) {
            Frame();
            for (size_t k = 0; k < starts.size(); ++k) {
                // Only the first sighting is stored; later frames of the same animation leave it
                // alone.
                if (starts[k] < 0 && dialog.Anims()[k] && dialog.Anims()[k]->IsPlaying()) starts[k] = frame;
            }
        }
        return starts;
    }
    UIDialog* Top() { return app::CurrentTopDialog::Instance().mCurrentTopDialog.Get(); }
};

// The hooks run inside Show, at frame 0, while the callbacks wait for the next frame's step, frame
// 1.
TEST_F(DialogTest, ShowWithoutAnimationRunsHooksAtOnceAndCallbacksNextFrame) {
    RecordingPopup* popup = Popup("P");
    popup->Show(false);
    EXPECT_TRUE(popup->IsShow());
    Frames(2);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"0:P.BeforeShow", "0:P.AfterShow", "1:P.beforeShowCallback",
                                                 "1:P.afterShowCallback"}));
}

TEST_F(DialogTest, OneByOneChainsStepThroughTheEntriesFrameExactly) {
    RecordingPopup* popup = Popup("P", "TestPopup");
    popup->Show(true);
    // 0.2, 0.3 and 0.25 s entries: one frame, 0.2 s + 2 frames, 0.5 s + 3 frames after the show.
    EXPECT_EQ(StartFrames(*popup, 50), (std::vector<int>{1, 14, 33}));
    // The last entry starts at frame 33 and its 0.25 s take 15 frames, which gives 48 for
    // AfterShow; the callback follows one frame later.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"0:P.BeforeShow", "1:P.beforeShowCallback", "48:P.AfterShow",
                                                 "49:P.afterShowCallback"}));

    // Closing plays them backwards from the last; the pop-up finishes 0.1 s after the chain.
    gEvents.clear();
    int closeAt = frame;
    engine::Ref<RecordingPopup> ref(popup);
    popup->Close(true);
    Frame();
    EXPECT_TRUE(popup->Anims()[2]->IsBackwards() && popup->Anims()[2]->IsPlaying());
    EXPECT_FALSE(popup->Anims()[1]->IsPlaying());
    FramesUntil([&] { return !ref; });
    // The entries add up to 0.75 s, or 45 frames, plus 3 frames for the steps between them. The
    // further 0.1 s is 6 frames, so 45 + 3 + 6 = 54.
    EXPECT_EQ(gEvents, (std::vector<std::string>{std::to_string(closeAt) + ":P.beforeCloseCallback",
                                                 std::to_string(closeAt + 54) + ":P.afterCloseCallback",
                                                 std::to_string(closeAt + 54) + ":P.AfterClose"}));
    EXPECT_EQ(frame, closeAt + 54);  // destroyed at the end of that frame
}

TEST_F(DialogTest, AnEmptyLastEntryEndsTheChainAtTheLastRealOne) {
    RecordingPopup* popup = Popup("P", "TestPopupEmptyLast");
    ASSERT_EQ(popup->Anims().size(), 3u);
    // The empty entry still has its place in the list, so the list's size alone does not tell how
    // many animations will play.
    EXPECT_FALSE(popup->Anims()[2]);
    popup->Show(true);
    EXPECT_EQ(StartFrames(*popup, 40), (std::vector<int>{1, 14, -1}));
    EXPECT_EQ(gEvents.at(2), "32:P.AfterShow");  // B's 0.3 s from frame 14
    EXPECT_EQ(gEvents.at(3), "33:P.afterShowCallback");
}

TEST_F(DialogTest, ClosingAPopupWithoutAnimationReturnsTheTopAtOnceAndFinishesLater) {
    RecordingScreen* screen = Make<RecordingScreen>("TestScreen", "S");
    screen->Show(false);
    RecordingPopup* popup = Popup("P");
    popup->Show(false);
    EXPECT_EQ(Top(), popup);
    EXPECT_EQ(popup->GetFloatParentDialog(), screen);
    Frames(3);
    gEvents.clear();
    engine::Ref<RecordingPopup> ref(popup);
    int closeAt = frame;
    popup->Close(false);
    // The pop-up gives up the top and leaves its parent's list within Close itself, although it
    // lives on for another 0.1 s.
    EXPECT_EQ(Top(), screen);
    EXPECT_TRUE(screen->GetFloatSonDialog().empty());
    EXPECT_EQ(gEvents, (std::vector<std::string>{std::to_string(closeAt) + ":P.beforeCloseCallback"}));
    // One frame short of the 0.1 s, which is 6 frames: the pop-up must still exist here and be
    // gone after the next frame.
    Frames(5);
    EXPECT_TRUE(ref);
    Frame();  // 0.1 s
    EXPECT_EQ(gEvents.back(), std::to_string(closeAt + 6) + ":P.AfterClose");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(screen->IsShow());
}

TEST_F(DialogTest, SlotsFireEachRegistrationOnceAndLateOnesWaitForTheNextShow) {
    RecordingScreen* screen = Make<RecordingScreen>("TestScreen", "S");
    int fired = 0;
    auto count = [&fired] { ++fired; };
    screen->afterShowCallback.Add(count);
    // The same function added twice counts as two registrations, so one show fires it twice.
    screen->afterShowCallback.Add(count);
    screen->Show(false);
    Frame();
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(screen->afterShowCallback.Empty());
    // Added while the screen is already up, so it must stay silent until the screen is shown
    // again.
    screen->afterShowCallback.Add(count);
    Frames(3);
    EXPECT_EQ(fired, 2);
    screen->Close(false);
    screen->Show(false);
    Frame();
    EXPECT_EQ(fired, 3);
}

// Show and Close run within one frame, so the show callbacks never get the frame they wait for and
// are dropped, not delayed. A screen without animation also finishes its close at frame 0, without
// the 0.1 s that a pop-up takes.
TEST_F(DialogTest, HidingADialogLosesTheCallbackWaitingForItsFrame) {
    RecordingScreen* screen = Make<RecordingScreen>("TestScreen", "S");
    screen->Show(false);
    screen->Close(false);
    Frames(3);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"0:S.BeforeShow", "0:S.AfterShow", "0:S.beforeCloseCallback",
                                                 "0:S.afterCloseCallback", "0:S.AfterClose"}));
}

TEST_F(DialogTest, BackKeyClosesOnlyTheTopPopupAndNeverTheGameScreen) {
    auto* game = Make<RecordingGameScreen>("TestGameScreen", "Game");
    game->Show(false);
    RecordingPopup* options = Popup("Options");
    options->Show(false);
    RecordingPopup* language = Popup("Language");
    language->Show(false);
    EXPECT_EQ(language->GetFloatParentDialog(), options);
    EXPECT_EQ(options->GetFloatParentDialog(), game);
    Frames(2);
    engine::Ref<RecordingPopup> optionsRef(options), languageRef(language);
    // The language pop-up now runs its per-frame step before the options pop-up.
    options->GetNode()->SetAsLastSibling();

    // The language pop-up signs out at once, yet the options pop-up had a son when the key went down.
    PressBack();
    EXPECT_EQ(Top(), options);
    Frames(10);
    EXPECT_FALSE(languageRef);
    EXPECT_TRUE(optionsRef && optionsRef->IsShow());

    PressBack();
    EXPECT_EQ(Top(), game);
    Frames(10);
    EXPECT_FALSE(optionsRef);

    // Only the game screen is left, and its DoClose does nothing, so it stays both shown and on
    // top.
    PressBack();
    Frames(10);
    EXPECT_TRUE(game->IsShow());
    EXPECT_EQ(Top(), game);
}

TEST_F(DialogTest, BackKeyIsIgnoredOffAndroid) {
    // The key press is still injected below; it is the platform check that must make it do
    // nothing.
    device().Android().SetIsAndroid(false);
    RecordingPopup* popup = Popup("P");
    popup->Show(false);
    engine::Ref<RecordingPopup> ref(popup);
    PressBack();
    Frames(10);
    EXPECT_TRUE(ref && ref->IsShow());
}

TEST_F(DialogTest, APopupOverAPopupHandsTheTopBackWhenItCloses) {
    RecordingPopup* first = Popup("A");
    first->Show(false);
    EXPECT_EQ(first->GetFloatParentDialog(), nullptr);  // nothing was on top
    RecordingPopup* second = Popup("B");
    // Puts A in front of B first, so that B is drawn in front only if Show moves it there.
    first->GetNode()->SetAsLastSibling();
    second->Show(false);
    EXPECT_EQ(second->GetFloatParentDialog(), first);
    EXPECT_GT(second->GetNode()->SiblingIndex(), first->GetNode()->SiblingIndex());  // drawn in front
    second->Close(false);
    EXPECT_EQ(Top(), first);
    first->Close(false);
    EXPECT_EQ(Top(), first);  // no float parent: the top stays
}

TEST_F(DialogTest, ClosingShowsTheSonElseTheParent) {
    RecordingScreen* a = Make<RecordingScreen>("TestScreen", "A");
    RecordingScreen* b = Make<RecordingScreen>("TestScreen", "B");
    RecordingScreen* c = Make<RecordingScreen>("TestScreen", "C");
    a->Show(false);
    // B and C are hidden at the start, so that finding them shown later is the work of the links
    // between the dialogs.
    b->Close(false);
    c->Close(false);
    // One call sets both directions: A's son is B and B's parent is A. Closing A therefore opens
    // B, and closing B, which has no son, opens A again.
    a->SetSonDialog(b);
    EXPECT_EQ(b->GetParentDialog(), a);
    a->Close(false);
    EXPECT_TRUE(b->IsShow());
    EXPECT_FALSE(a->IsShow());

    c->SetParentDialog(b);
    c->Show(false);
    b->Close(false);  // b's parent is a: shown again
    EXPECT_TRUE(a->IsShow());
    c->Close(false);  // no son: the parent b opens
    EXPECT_TRUE(b->IsShow());
}

TEST_F(DialogTest, ConfirmRunsOnlyItsActionAfterTheCloseAndCancelRunsNothing) {
    auto* confirm = UIDialog::Create<app::UIConfirm>(root(), "UIConfirm");
    ASSERT_NE(confirm, nullptr);
    std::vector<std::string> ran;
    confirm->SetData([&ran] { ran.push_back("confirm"); });
    confirm->Show(true);
    Frames(30);
    // Registered after SetData, yet it must not run: confirming leaves the chosen action as the
    // only thing that happens after the close.
    confirm->afterCloseCallback.Add([&ran] { ran.push_back("other"); });
    engine::Ref<app::UIConfirm> ref(confirm);
    confirm->Confirm();
    // Confirm only starts the close; the action waits until the dialog has closed.
    EXPECT_TRUE(ran.empty());
    FramesUntil([&] { return !ref; });
    EXPECT_EQ(ran, std::vector<std::string>{"confirm"});

    auto* second = UIDialog::Create<app::UIConfirm>(root(), "UIConfirm");
    second->SetData([&ran] { ran.push_back("second"); });
    second->Show(false);
    engine::Ref<app::UIConfirm> secondRef(second);
    // The back key acts as a cancel here, so the second action never joins the list.
    PressBack();
    FramesUntil([&] { return !secondRef; });
    EXPECT_EQ(ran, std::vector<std::string>{"confirm"});
}

TEST_F(DialogTest, TappingCancelClicksThroughTheSoundPoolAndClosesWithoutTheAction) {
    auto* confirm = UIDialog::Create<app::UIConfirm>(root(), "UIConfirm");
    bool ran = false;
    confirm->SetData([&ran] { ran = true; });
    confirm->Show(false);
    Frames(2);
    engine::Ref<app::UIConfirm> ref(confirm);
    engine::Vec2 cancel = confirm->GetNode()->Find("Panel/BtnCancel")->WorldRect().Center();
    engine::Input::Instance().InjectPointerDown(cancel, engine::PointerSpace::Canvas);
    engine::Input::Instance().InjectPointerUp(cancel, engine::PointerSpace::Canvas);
    // Checked before a single frame is stepped: the click is handled as the release is injected,
    // and its sound has by then been loaded into the pool's cache.
    EXPECT_NE(sound::AudioSourcePool::Instance().CachedTrack("Sound/btn_click.mp3"), nullptr);
    FramesUntil([&] { return !ref; });
    // FramesUntil also returns when its 600 frames run out, so the dialog's end needs a check of
    // its own.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(ran);
}

TEST_F(DialogTest, JumpClosesThePopupThenItsParentAndOpensTheTarget) {
    RecordingScreen* from = Make<RecordingScreen>("TestScreen", "From");
    RecordingScreen* to = Make<RecordingScreen>("TestScreen", "To");
    // The target is hidden first, so that it can only be showing at the end because of the jump.
    to->Close(false);
    from->Show(false);
    RecordingPopup* popup = Popup("P", "TestPopup");
    popup->Show(false);
    int jumped = 0;
    popup->afterJumpToCallback.Add([&jumped] { ++jumped; });
    engine::Ref<RecordingPopup> ref(popup);
    popup->JumpTo(to);
    FramesUntil([&] { return !ref; });
    EXPECT_EQ(jumped, 1);
    EXPECT_TRUE(to->IsShow());
    EXPECT_FALSE(from->IsShow());
    // The closed pop-up must also have left its parent's list, or the parent would still count it
    // as open on top of it.
    EXPECT_TRUE(from->GetFloatSonDialog().empty());
}

}  // namespace apptest
