// The node's tween conveniences. Capturing `this` is safe: a tween bound to the node's owner never
// calls its getter or setter after the node is gone.
#include "engine/core/Tweens.h"
#include "engine/scene/Node.h"

namespace engine {

// Goes through the local position, so each step turns the value into an anchored offset using the
// anchors and parent rect of that moment.
std::shared_ptr<ValueTween<Vec3>> Node::DoLocalMove(Vec3 to, double duration) {
    return Tweens::To<Vec3>(
        mOwner, [this] { return LocalPosition(); }, [this](const Vec3& v) { SetLocalPosition(v); }, to,
        duration);
}

// Each step converts through the parent's current transform, so the path stays in world space even
// if the parent moves meanwhile.
std::shared_ptr<ValueTween<Vec3>> Node::DoMove(Vec3 worldTo, double duration) {
    return Tweens::To<Vec3>(
        mOwner, [this] { return Position(); }, [this](const Vec3& v) { SetPosition(v); }, worldTo, duration);
}

// Writes the offset directly and leaves depth alone, unlike DoLocalMove, which also sets z.
std::shared_ptr<ValueTween<Vec2>> Node::DoAnchorPos(Vec2 to, double duration) {
    return Tweens::To<Vec2>(
        mOwner, [this] { return mAnchoredPosition; }, [this](const Vec2& v) { mAnchoredPosition = v; }, to,
        duration);
}

std::shared_ptr<ValueTween<Vec3>> Node::DoScale(Vec3 to, double duration) {
    return Tweens::To<Vec3>(
        mOwner, [this] { return mScale; }, [this](const Vec3& v) { mScale = v; }, to, duration);
}

// Angles are not wrapped here: going from 350 to 10 is a change of -340 degrees, not +20.
std::shared_ptr<ValueTween<float>> Node::DoRotate(float degrees, double duration) {
    return Tweens::To<float>(
        mOwner, [this] { return mRotation; }, [this](const float& v) { mRotation = v; }, degrees, duration);
}

// Writes the same field as DoScale, so if both run together the later write in a frame wins.
std::shared_ptr<PunchTween<Vec3>> Node::DoPunchScale(Vec3 punch, double duration, int vibrato,
                                                     float elasticity) {
    return Tweens::Punch<Vec3>(
        mOwner, [this] { return mScale; }, [this](const Vec3& v) { mScale = v; }, punch, duration, vibrato,
        elasticity);
}

std::shared_ptr<PunchTween<Vec3>> Node::DoPunchPosition(Vec3 punch, double duration, int vibrato,
                                                        float elasticity) {
    return Tweens::Punch<Vec3>(
        mOwner, [this] { return LocalPosition(); }, [this](const Vec3& v) { SetLocalPosition(v); }, punch,
        duration, vibrato, elasticity);
}

std::shared_ptr<PathTween<Vec3>> Node::DoLocalPath(std::vector<Vec3> points, double duration) {
    return Tweens::Path<Vec3>(
        mOwner, [this] { return LocalPosition(); }, [this](const Vec3& v) { SetLocalPosition(v); },
        std::move(points), duration);
}

void Node::DestroyAfter(double delay, Callback<> cb) {
    auto seq = Tweens::MakeSequence(mOwner);
    seq->AppendInterval(delay);
    // The callback runs first, while the node is not yet marked as destroying. If it calls Destroy
    // itself, the second call returns early.
    seq->AppendCallback([this, cb] {
        cb();
        Destroy();
    });
}

// Selects by owner and not by property, so a move and a scale tween on this node end together,
// while those of its children have their own owners.
int Node::DoKill(bool complete) {
    return Tweens::Kill(mOwner, complete);
}

}  // namespace engine
