#pragma once
// Simple sprite particles (sparkles on a foundation, the wand's stars, confetti on a win). Each
// particle starts at the emitter's node, flies in a direction within `spread` degrees around
// `angle` at a speed within [speedMin, speedMax], falls with `gravity`, and over its lifetime
// grows from startSize to endSize and turns from startColor to endColor. Particles live in the
// node's space, so they move with it. The random numbers come from `seed`: two emitters with the
// same settings and seed, stepped the same way, show the same particles.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class ParticleEmitter : public Graphic {
  public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
    };

    ParticleEmitter() { SetRaycastTarget(false); }

    // Starts emitting: the burst at once, then `rate` per second for `duration` seconds (0: until
    // stopped), again and again when looping.
    void Play();
    // Stops emitting; particles in flight live out their lives (or vanish with clear).
    void Stop(bool clear = false);
    void Clear() { mParticles.clear(); }
    bool IsPlaying() const { return mPlaying; }
    // Emitting or particles still in flight.
    bool IsAlive() const { return mPlaying || !mParticles.empty(); }
    const std::vector<Particle>& Particles() const { return mParticles; }
    // Advances the simulation; the emitter calls it every frame with the frame's time.
    void Simulate(float dt);

    void SetSprite(Sprite sprite) { mSprite = std::move(sprite); }
    void SetSeed(uint32_t seed) {
        mSeed = seed;
        mRandom.seed(seed);
    }
    void SetRate(float perSecond) { mRate = perSecond; }
    void SetBurst(int count) { mBurst = count; }
    void SetLifetime(float seconds) { mLifetime = seconds; }
    void SetSpeed(float min, float max) {
        mSpeedMin = min;
        mSpeedMax = max;
    }
    void SetDirection(float angleDegrees, float spreadDegrees) {
        mAngle = angleDegrees;
        mSpread = spreadDegrees;
    }
    void SetGravity(float unitsPerSecond2) { mGravity = unitsPerSecond2; }
    void SetSize(float start, float end) {
        mStartSize = start;
        mEndSize = end;
    }
    void SetColors(Color start, Color end) {
        mStartColor = start;
        mEndColor = end;
    }
    void SetDuration(float seconds) { mDuration = seconds; }
    void SetLooping(bool on) { mLoop = on; }
    void SetMaxParticles(int count) { mMaxParticles = count; }
    void SetPlayOnAwake(bool on) { mPlayOnAwake = on; }

    bool DrawsSomething() const override { return !mParticles.empty(); }
    bool HitTestLocal(Vec2, const Rect&) const override { return false; }
    void Draw(const DrawContext& context) const override;
    void LoadFields(const nlohmann::json& fields, TemplateReader& reader) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    float Random01();
    void Emit();

    Sprite mSprite;
    uint32_t mSeed = 1;
    std::mt19937 mRandom{1};
    float mRate = 10;
    int mBurst = 0;
    float mLifetime = 1;
    float mSpeedMin = 50, mSpeedMax = 100;
    float mAngle = 90, mSpread = 30;
    float mGravity = 0;
    float mStartSize = 20, mEndSize = 20;
    Color mStartColor{1, 1, 1, 1}, mEndColor{1, 1, 1, 0};
    float mDuration = 1;
    bool mLoop = false;
    int mMaxParticles = 200;
    bool mPlayOnAwake = false;

    bool mPlaying = false;
    float mEmitTime = 0;    // time emitting in the current cycle
    float mEmitCredit = 0;  // fraction of a particle owed by the rate
    std::vector<Particle> mParticles;
};

}  // namespace engine
