/*
 * Drives a dialog from opening to closing. A show activates the node, fits it to the safe area,
 * makes it the current top and plays its animations. A close plays them backwards and hands over
 * to the linked son or parent, while a jump hands over to a target given by the caller. Animated
 * chains carry a ChainEnd that RunChainEnd maps to the method the instant path calls directly, so
 * both finish alike. Hiding the node stops these routines, so it is activated first and hidden
 * last.
 */
#include "app/UIDialog.h"

#include <algorithm>

#include "app/CurrentTopDialog.h"
#include "app/UIFloatDialog.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TemplateReader.h"
#include "platform/Device.h"

namespace app {

using engine::Ref;
using engine::Routine;
using engine::TweenAnimation;
namespace Wait = engine::Wait;

// Takes, in the input phase of a frame whose back key went down, which dialogs have pop-ups over
// them. The dialogs run their per-frame steps in no fixed order and a pop-up that closes signs out
// at once, so its parent must judge by this picture, not by its list later in the frame.
class BackKeyWatch : public engine::Singleton<BackKeyWatch> {
  public:
    BackKeyWatch() {
        mHook = engine::Loop::Instance().AddHook(
            engine::LoopPhase::Input, [] { Snapshot(); }, 100);
    }
    ~BackKeyWatch() {
        // The loop may already be gone when this is destroyed, so it is looked up with Find and
        // skipped when absent.
        if (auto* loop = engine::RunContext::Current().Find<engine::Loop>()) loop->RemoveHook(mHook);
    }

  private:
    static void Snapshot() {
        // The flags are rewritten just on back-key frames. Stale values in between do no harm,
        // because Update tests the key as well.
        if (!engine::Input::Instance().GetBackKeyDown() || !engine::Scene::Exists()) return;
        engine::Scene::Instance().Root()->ForEachInTree([](engine::Node& node) {
            for (auto& component : node.Components()) {
                auto* dialog = dynamic_cast<UIDialog*>(component.get());
                if (!dialog) continue;
                auto& sons = dialog->floatSonDialog;
                dialog->mHadFloatSonsAtBackKey = std::any_of(
                    sons.begin(), sons.end(), [](const Ref<UIFloatDialog>& s) { return bool(s); });
            }
        });
    }
    engine::Loop::HookId mHook = 0;
};

namespace {

bool IsAndroidPlatform() {
    return platform::Device::HasCurrent() && platform::Device::Current().Android().IsAndroid();
}

// The frame's wait lets a caller add to the slot after Show has returned. The slot is a member of
// the dialog that runs the routine, so the pointer lasts as long as the routine needs it.
Routine FireNextFrame(engine::CallbackSlot<>* slot) {
    co_await Wait::Frame();
    slot->Fire();
}

Routine PlayBackwardsAfter(Ref<TweenAnimation> anim, double delay) {
    co_await Wait::Seconds(delay);
    if (anim) anim->PlayBackwards();
}

}  // namespace

UIDialog::UIDialog() {
    BackKeyWatch::Instance();
}

void UIDialog::PlaceUnder() {
    engine::Node* node = GetNode();
    node->SetLocalPosition({0, 0, 0});
    node->SetLocalScale(1);
    node->SetSizeDelta({0, 0});
}

// Stores the paths; the nodes are looked up on the first call to Anims. A missing or malformed
// list leaves the stored paths as they were.
void UIDialog::LoadFields(const nlohmann::json& fields, engine::TemplateReader& reader) {
    auto it = fields.find("anims");
    if (it == fields.end()) return;
    if (!it->is_array()) {
        reader.Error("\"anims\" must be a list of animation paths");
        return;
    }
    mAnimPaths.clear();
    for (const auto& entry : *it) {
        if (entry.is_string()) {
            mAnimPaths.push_back(entry.get<std::string>());
        } else {
            if (!entry.is_null()) reader.Error("an \"anims\" entry must be a path or null");
            // An empty path holds the place of a null or bad entry, so the indexes of later
            // entries do not shift.
            mAnimPaths.emplace_back();
        }
    }
}

void UIDialog::ResolveAnims() {
    // Set before the lookups, so a path that fails is logged once and not searched for again.
    mAnimsResolved = true;
    anims.clear();
    for (const std::string& entry : mAnimPaths) {
        if (entry.empty()) {
            anims.emplace_back();
            continue;
        }
        // "Panel#open" gives the path "Panel" and the id "open". Without '#', hash is npos and
        // substr returns the whole entry.
        size_t hash = entry.find('#');
        std::string path = entry.substr(0, hash);
        engine::Node* target = GetNode()->Find(path);
        TweenAnimation* anim = nullptr;
        if (target) {
            anim = hash == std::string::npos ? target->GetComponent<TweenAnimation>()
                                             : TweenAnimation::Find(*target, entry.substr(hash + 1));
        }
        if (!anim) engine::Log::Errorf("UIDialog ", TypeName(), ": no animation at \"", entry, "\"");
        anims.emplace_back(anim);
    }
}

void UIDialog::SetAnims(std::vector<TweenAnimation*> list) {
    // Marks the list as resolved, or the next Anims call would replace it with the template's
    // paths.
    mAnimsResolved = true;
    anims.assign(list.begin(), list.end());
}

const std::vector<Ref<TweenAnimation>>& UIDialog::Anims() {
    if (!mAnimsResolved) ResolveAnims();
    return anims;
}

// Null entries count: a list of nothing but nulls still takes the animated path, where OneByOne
// skips them all and goes straight to the chain's end.
bool UIDialog::HasAnims() {
    return !Anims().empty();
}

void UIDialog::SetDialogVisible(bool visible) {
    GetNode()->SetActive(visible);
}

void UIDialog::StartDialogRoutine(Routine routine) {
    StartRoutine(std::move(routine), {.stopWhenInactive = true});
}

// Links both sides, so the son can return here when it closes. Null clears this side alone. Set
// the son after Show, which resets it.
void UIDialog::SetSonDialog(UIDialog* son) {
    sonDialog = son;
    if (son) son->parentDialog = this;
}

void UIDialog::SignInFloatSonDialog(UIFloatDialog* floatson) {
    floatson->SignInFloatParentDialog(this);
    floatSonDialog.emplace_back(floatson);
}

void UIDialog::SignOutFloatSonDialog(UIFloatDialog* floatson) {
    auto it = std::find(floatSonDialog.begin(), floatSonDialog.end(), Ref<UIFloatDialog>(floatson));
    if (it != floatSonDialog.end()) floatSonDialog.erase(it);
}

void UIDialog::MakeRelationship() {
    CurrentTopDialog::Instance().mCurrentTopDialog = this;
}

void UIDialog::InitWidgets() {
    SetDialogVisible(false);
}

void UIDialog::AdaptiveScreen() {
    if (isAdaptive) return;
    const engine::Screen& screen = engine::Screen::Instance();
    engine::Rect safe = screen.SafeArea();
    float w = static_cast<float>(screen.Width());
    float h = static_cast<float>(screen.Height());
    // Anchors are fractions of the screen: on a 1000 x 2000 screen, a safe area from y 100 with
    // height 1800 gives 0.05 to 0.95 vertically. isAdaptive keeps later shows from computing them
    // again.
    GetNode()->SetAnchors({safe.x / w, safe.y / h}, {(safe.x + safe.width) / w, (safe.y + safe.height) / h});
    isAdaptive = true;
}

void UIDialog::Show(bool playAnim) {
    ShowOpen();
    ShowRest(playAnim);
}

void UIDialog::ShowOpen() {
    SetDialogVisible(true);
    AdaptiveScreen();
}

void UIDialog::ShowRest(bool playAnim) {
    // Old links are dropped on every show. Otherwise, with A's son B closing back to its parent A,
    // A's next close would open B again instead of going on to A's own parent.
    sonDialog.Reset();
    floatSonDialog.clear();
    MakeRelationship();
    StartBeforeShow();
    if (playAnim && HasAnims()) {
        // HasAnims has just resolved the list, so anims can be read directly. All entries are
        // rewound up front because the later ones wait for their turn while already visible.
        for (auto& anim : anims) {
            if (anim) anim->Rewind();
        }
        StartDialogRoutine(OneByOne(true, ChainEnd::AfterShow));
    } else {
        StartAfterShow();
    }
}

void UIDialog::StartBeforeShow() {
    BeforeShow();
    StartDialogRoutine(FireNextFrame(&beforeShowCallback));
}

void UIDialog::StartAfterShow() {
    AfterShow();
    StartDialogRoutine(FireNextFrame(&afterShowCallback));
}

// The before-close slot fires at once, ahead of the animation. The virtual DoAfterClose does the
// rest, so a pop-up can finish in its own way.
void UIDialog::Close(bool playAnim) {
    DoBeforeClose();
    if (playAnim && HasAnims()) {
        StartDialogRoutine(OneByOne(false, ChainEnd::AfterClose));
    } else {
        DoAfterClose();
    }
}

void UIDialog::DoBeforeClose() {
    beforeCloseCallback.Fire();
}

void UIDialog::DoAfterClose() {
    // A son takes precedence over the parent. The successor is shown before this dialog hides, and
    // hiding comes last because this may be running inside a routine that hiding ends.
    if (UIDialog* son = sonDialog.Get()) {
        son->Show(true);
    } else if (UIDialog* parent = parentDialog.Get()) {
        parent->Show(true);
    }
    afterCloseCallback.Fire();
    AfterClose();
    SetDialogVisible(false);
}

// Refuses to close while a live pop-up floats above; dead Refs do not count.
void UIDialog::DoClose() {
    bool noSons = std::none_of(floatSonDialog.begin(), floatSonDialog.end(),
                               [](const Ref<UIFloatDialog>& s) { return bool(s); });
    if (noSons) Close(true);
}

void UIDialog::DoJumpTo(UIDialog* targetdialog) {
    // The Ref lets the jump be skipped if the target is destroyed during the closing animation.
    Ref<UIDialog> target(targetdialog);
    JumpToCallback = [target] {
        if (target) target->Show(true);
    };
    CloseToJump(true);
}

// Unlike Close, a jump does not call DoBeforeClose, so beforeCloseCallback stays unfired.
void UIDialog::CloseToJump(bool playAnim) {
    if (playAnim && HasAnims()) {
        StartDialogRoutine(OneByOne(false, ChainEnd::CloseToJump));
    } else {
        DoCloseToJump();
    }
}

void UIDialog::DoCloseToJump() {
    // Runs a copy, so a jump that sets or resets JumpToCallback cannot destroy the callable while
    // it executes.
    engine::Callback<> jump = JumpToCallback;
    jump();
    afterJumpToCallback.Fire();
    afterCloseCallback.Fire();
    AfterClose();
    SetDialogVisible(false);
}

// DoAfterClose and DoCloseToJump are virtual, so a pop-up's chain ends in its own overrides.
void UIDialog::RunChainEnd(ChainEnd end) {
    switch (end) {
        case ChainEnd::AfterShow:
            StartAfterShow();
            break;
        case ChainEnd::AfterClose:
            DoAfterClose();
            break;
        case ChainEnd::CloseToJump:
            DoCloseToJump();
            break;
    }
}

// One entry after the other: each starts a frame after the previous one's duration has passed
// (its own start delay does not lengthen the step).
Routine UIDialog::OneByOne(bool forward, ChainEnd end) {
    // The chain walks its own copy, since SetAnims may replace the list during a wait.
    std::vector<Ref<TweenAnimation>> list = Anims();
    if (!forward) std::reverse(list.begin(), list.end());
    for (auto& anim : list) {
        if (!anim) continue;
        co_await Wait::Frame();
        // Checked again because the animation may have been destroyed during the frame's wait.
        if (!anim) continue;
        if (forward) {
            anim->PlayForward();
        } else {
            anim->PlayBackwards();
        }
        co_await Wait::Seconds(anim->Duration());
    }
    RunChainEnd(end);
}

// Plays all entries at once and ends after the longest duration plus delay: 0.3 s with a 0.2 s
// delay beside 0.4 s with none gives 0.5 s.
Routine UIDialog::Together(bool forward, ChainEnd end) {
    std::vector<Ref<TweenAnimation>> list = Anims();
    double longest = 0;
    for (auto& anim : list) {
        if (anim) longest = std::max(longest, anim->Duration() + anim->Delay());
    }
    if (forward) {
        for (auto& anim : list) {
            if (anim) anim->PlayForward();
        }
    } else {
        co_await Wait::Frame();
        for (auto& anim : list) {
            // Each backward play needs its own routine to wait out its delay without holding up
            // the others.
            if (anim) StartDialogRoutine(PlayBackwardsAfter(anim, anim->Delay()));
        }
    }
    co_await Wait::Seconds(longest);
    RunChainEnd(end);
}

void UIDialog::TogetherShowAnim() {
    StartDialogRoutine(Together(true, ChainEnd::AfterShow));
}

void UIDialog::TogetherCloseAnim() {
    StartDialogRoutine(Together(false, ChainEnd::AfterClose));
}

void UIDialog::TogetherCloseToJumpAnim() {
    StartDialogRoutine(Together(false, ChainEnd::CloseToJump));
}

// Does nothing for a null tween, and afterPlay is then not called. It is also dropped if the tween
// dies before the end of the frame, but once playback has started it runs even if the tween goes.
void UIDialog::PalyTween(TweenAnimation* tween, bool forward, engine::Callback<> afterPlay) {
    if (!tween) return;
    Ref<TweenAnimation> ref(tween);
    // The values are passed as parameters, not captured: parameters are copied into the
    // coroutine's frame, while captures would die with the lambda when this method returns.
    auto play = [](Ref<TweenAnimation> ref, bool forward, engine::Callback<> afterPlay) -> Routine {
        co_await Wait::EndOfFrame();
        if (!ref) co_return;
        double total = ref->Duration() + ref->Delay();
        if (forward) {
            ref->PlayForward();
        } else {
            ref->PlayBackwards();
        }
        co_await Wait::Seconds(total);
        afterPlay();
    };
    StartDialogRoutine(play(ref, forward, std::move(afterPlay)));
}

void UIDialog::PalyAnimation(TweenAnimation* anim, float speed, engine::Callback<> afterPlay) {
    if (!anim) return;
    // Written as a negation so that NaN is rejected along with zero and negative speeds, before
    // the division below.
    if (!(speed > 0)) {
        engine::Log::Errorf("UIDialog ", TypeName(), ": animation speed must be positive, not ", speed);
        return;
    }
    Ref<TweenAnimation> ref(anim);
    auto play = [](Ref<TweenAnimation> ref, float speed, engine::Callback<> afterPlay) -> Routine {
        co_await Wait::EndOfFrame();
        if (!ref) co_return;
        ref->SetSpeed(speed);
        ref->Restart();
        // The wait scales with speed: a 0.6 s animation at speed 2 calls back after 0.3 s.
        co_await Wait::Seconds(ref->Duration() / speed);
        afterPlay();
    };
    StartDialogRoutine(play(ref, speed, std::move(afterPlay)));
}

void UIDialog::Update() {
    // The flag blocks a parent whose pop-up closed earlier in this same frame; DoClose's own check
    // would already find the list empty, and one key press would close both.
    if (!mHadFloatSonsAtBackKey && engine::Input::Instance().GetBackKeyDown() && IsAndroidPlatform())
        DoClose();
}

}  // namespace app
