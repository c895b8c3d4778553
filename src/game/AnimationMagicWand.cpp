/*
 * Spawns a small rocket from a template and flies it to a world position on one tween sequence:
 * the move, a tilt, then a turn with its burst and sound. Awake must have found the child nodes
 * before Fly uses them. Completion hides the rocket at once and destroys the whole node a second
 * later.
 */
#include "game/AnimationMagicWand.h"

#include "engine/core/Tweens.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/Templates.h"
#include "sound/Speaker.h"

namespace game {

namespace {

void PlayEffect(engine::Node* node) {
    if (!node) return;
    if (auto* emitter = node->GetComponent<engine::ParticleEmitter>()) emitter->Play();
}

}  // namespace

AnimationMagicWand* AnimationMagicWand::Create(engine::Node* parent) {
    AnimationMagicWand* wand =
        engine::Templates::Instance().Instantiate<AnimationMagicWand>(TEMPLATE, parent);
    if (!wand) return nullptr;
    wand->GetNode()->SetLocalPosition({-45, 0, 0});
    wand->GetNode()->SetLocalScale(1);
    return wand;
}

void AnimationMagicWand::Awake() {
    mRocket = GetWidget<engine::Node>("Rocket");
    mParticleFollow = GetWidget<engine::Node>("Follow");
    mParticleSpread = GetWidget<engine::Node>("Spread");
}

void AnimationMagicWand::Fly(engine::Vec3 destination, engine::Callback<> finishcallback) {
    engine::Node* node = GetNode();
    auto seq = engine::Tweens::MakeSequence(GetOwner());
    auto move = node->DoMove(destination, 1.0);
    move->OnStart([this] { PlayEffect(mParticleFollow); });
    seq->Insert(0.2, move);
    seq->Insert(1.2, mRocket->DoRotate(45, 0.3));
    auto turn = mRocket->DoRotate(30, 0.3);
    turn->OnStart([this] {
        sound::Speaker::Instance().PlayGameMagicWand();
        PlayEffect(mParticleSpread);
    });
    // The turn starts at 1.6 and lasts 0.3, so the sequence ends at 1.9, the value of FLIGHT_TIME;
    // change them together.
    seq->Insert(1.6, turn);
    // The finish callback is the wand's completion: it must run even if the rocket is destroyed
    // first, so it is not bound to the rocket's life.
    auto finished = std::make_shared<bool>(false);
    // The complete and kill handlers hold copies of this lambda. The flag is shared between the
    // copies, so whichever runs second sees it set and returns.
    auto finish = [finishcallback, finished] {
        if (*finished) return;
        *finished = true;
        finishcallback();
    };
    seq->OnComplete([this, node, finish] {
        finish();
        mRocket->SetActive(false);
        auto later = engine::Tweens::MakeSequence(GetOwner());
        later->AppendInterval(1.0);
        later->AppendCallback([node] { node->Destroy(); });
    });
    seq->OnKill([finish] { finish(); });
}

}  // namespace game
