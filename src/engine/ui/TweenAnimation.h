#pragma once
// A prepared animation, declared in a template: one property of a target node (this node, or one
// found by path) animated from a value to another, with a duration, a start delay, an ease (a
// named curve or a custom one) and loops. It can be rewound, played forwards and backwards and
// restarted any number of times; dialogs open by playing theirs forwards and close by playing
// them backwards. Built on the loop's tweens and bound to this node: it dies with the node.
//
// Properties: "localPosition" (Vec3), "anchoredPosition" (Vec2), "scale" (Vec3), "rotation"
// (degrees), "alpha" (the target's graphic, else its canvas group), "color" (the target's
// graphic), "fill" (the target's image).
#include <functional>
#include <string>

#include "engine/core/Ease.h"
#include "engine/core/Tween.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class TweenAnimation : public Component {
  public:
    enum class Property { LocalPosition, AnchoredPosition, Scale, Rotation, Alpha, Color, Fill };

    // The name given in the template, to tell several animations of one node apart.
    const std::string& Id() const { return mId; }
    static TweenAnimation* Find(const Node& node, const std::string& id);

    void Setup(Property property, Vec3 from, Vec3 to, double duration) {
        mProperty = property;
        mFrom = {from.x, from.y, from.z, 1};
        mTo = {to.x, to.y, to.z, 1};
        mDuration = duration;
        Reset();
    }
    void SetColors(engine::Color from, engine::Color to) {
        mFrom = from;
        mTo = to;
        Reset();
    }
    void SetTarget(Node* target) {
        mTarget = target;
        Reset();
    }
    void SetDelay(double seconds) {
        mDelay = seconds;
        Reset();
    }
    void SetEase(Easing ease) {
        mEase = std::move(ease);
        Reset();
    }
    void SetLoops(int loops, LoopType type = LoopType::Restart) {
        mLoops = loops;
        mLoopType = type;
        Reset();
    }
    // Playback speed (1 normal); kept across rewinds and restarts.
    void SetSpeed(double speed) {
        mSpeed = speed;
        if (mTween) mTween->SetTimeScale(speed);
    }
    double Speed() const { return mSpeed; }
    // One loop's length, without the delay.
    double Duration() const { return mDuration; }
    double Delay() const { return mDelay; }
    int Loops() const { return mLoops; }

    void PlayForward();
    void PlayBackwards();
    // Back to the start (from values shown), paused.
    void Rewind();
    // Rewind, then play forwards from the delay on.
    void Restart();
    // Jumps to the end.
    void Complete();
    void Pause();
    bool IsPlaying() const { return mTween && mTween->IsPlaying(); }
    bool IsBackwards() const { return mTween && mTween->IsBackwards(); }
    // Called whenever a forward play reaches the end, and whenever a backward play reaches the start.
    UiEvent<>& OnCompleted() { return mOnCompleted; }
    UiEvent<>& OnRewound() { return mOnRewound; }

    void LoadFields(const nlohmann::json& fields, TemplateReader& reader) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override { Reset(); }

  private:
    void Notify(const UiEvent<>& event, const char* what);
    Tween& Prepared();
    void Reset();
    // The template's target path is resolved on first use (a behaviour's Awake may play it first).
    Node* TargetNode();

    std::string mId;
    Property mProperty = Property::Scale;
    engine::Color mFrom{0, 0, 0, 1};
    engine::Color mTo{1, 1, 1, 1};
    double mDuration = 0.3;
    double mDelay = 0;
    double mSpeed = 1;
    Easing mEase{Ease::OutQuad};
    int mLoops = 1;
    LoopType mLoopType = LoopType::Restart;
    bool mAutoPlay = false;
    bool mSnap = false;
    bool mIgnoreTimeScale = false;
    std::string mTargetPath;
    Ref<Node> mTarget;
    bool mResolved = false;
    TweenPtr mTween;
    std::function<void()> mApplyFrom;
    UiEvent<> mOnCompleted;
    UiEvent<> mOnRewound;
};

}  // namespace engine
