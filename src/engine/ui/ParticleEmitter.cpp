/*
 * Runs and draws a small sprite particle system on the CPU. Play opens an emission cycle with the
 * burst, Update hands the frame's time to Simulate, and Simulate moves and ages the particles,
 * removes the expired ones and emits new ones. Draw keeps no state of its own: it derives size and
 * colour from each particle's age. All random values come from Random01 in a fixed order, so a
 * change to that order changes what a given seed shows.
 */
#include "engine/ui/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Loop.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/TemplateReader.h"

namespace engine {

namespace {
constexpr float RADIANS = 3.14159265358979f / 180.0f;
}

// Keeps the top 24 of the generator's 32 bits, as many as a float holds exactly, so the result
// lies in [0, 1) and never rounds up to 1.
float ParticleEmitter::Random01() {
    // Our own mapping of the generator's output: the standard distributions differ between libraries.
    return static_cast<float>(mRandom() >> 8) / static_cast<float>(1u << 24);
}

// Restarts the cycle but leaves particles in flight alone and does not reseed, so a second Play
// continues the random sequence.
void ParticleEmitter::Play() {
    mPlaying = true;
    mEmitTime = 0;
    mEmitCredit = 0;
    for (int i = 0; i < mBurst; ++i) Emit();
}

void ParticleEmitter::Stop(bool clear) {
    mPlaying = false;
    if (clear) mParticles.clear();
}

void ParticleEmitter::Emit() {
    // At the cap the particle is dropped before any random number is drawn, so it does not advance
    // the sequence.
    if (static_cast<int>(mParticles.size()) >= mMaxParticles) return;
    // The spread is the full width of the cone: angle 90 and spread 30 give directions from 75 up
    // to 105 degrees.
    float angle = (mAngle + (Random01() - 0.5f) * mSpread) * RADIANS;
    float speed = mSpeedMin + (mSpeedMax - mSpeedMin) * Random01();
    mParticles.push_back({{0, 0}, {std::cos(angle) * speed, std::sin(angle) * speed}, 0, mLifetime});
}

void ParticleEmitter::Simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : mParticles) {
        p.age += dt;
        // Velocity changes before position, so the move already uses this step's gravity; the path
        // therefore depends slightly on the step size.
        p.velocity.y -= mGravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    // Expired particles go before new ones are emitted, which frees their places under the cap.
    std::erase_if(mParticles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!mPlaying) return;
    float emitFor = dt;
    // The step that crosses the end earns credit only for the time left: with duration 1, 0.9 s
    // elapsed and a step of 0.25, that is 0.1 s.
    if (mDuration > 0 && mEmitTime + dt >= mDuration) emitFor = std::max(0.0f, mDuration - mEmitTime);
    mEmitTime += dt;
    mEmitCredit += mRate * emitFor;
    // Whole particles are paid out and the fraction is kept: rate 10 over 0.25 s gives 2.5, so two
    // now and 0.5 carried to the next step.
    while (mEmitCredit >= 1) {
        mEmitCredit -= 1;
        Emit();
    }
    if (mDuration > 0 && mEmitTime >= mDuration) {
        if (mLoop) {
            mEmitTime = 0;
            for (int i = 0; i < mBurst; ++i) Emit();
        } else {
            mPlaying = false;
        }
    }
}

void ParticleEmitter::Start() {
    if (mPlayOnAwake) Play();
}

void ParticleEmitter::Update() {
    Simulate(static_cast<float>(Loop::Current().Time().DeltaTime()));
}

void ParticleEmitter::Draw(const DrawContext& ctx) const {
    Vec2 axis = ctx.localToWorld.AxisScale();
    for (const Particle& p : mParticles) {
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        float size = Lerp(mStartSize, mEndSize, t);
        Color c = Lerp(mStartColor, mEndColor, t);
        Color tint = GetColor();
        Vec2 at = ctx.ToPixels(ctx.localToWorld.Apply(p.position));
        SpriteDraw d;
        d.x = at.x;
        d.y = at.y;
        d.width = size * axis.x * ctx.pixelsPerUnit;
        d.height = size * axis.y * ctx.pixelsPerUnit;
        d.tint = Rgba::FromFloat(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * ctx.alpha);
        ctx.renderer->DrawSprite(mSprite, d);
    }
}

void ParticleEmitter::LoadFields(const nlohmann::json& fields, TemplateReader& reader) {
    Graphic::LoadFields(fields, reader);
    reader.ReadSprite(fields, "sprite", mSprite);
    int seed = static_cast<int>(mSeed);
    // SetSeed also restarts the generator; writing mSeed alone would leave the old sequence
    // running.
    if (reader.Read(fields, "seed", seed)) SetSeed(static_cast<uint32_t>(seed));
    reader.Read(fields, "rate", mRate);
    reader.Read(fields, "burst", mBurst);
    reader.Read(fields, "lifetime", mLifetime);
    Vec2 range{mSpeedMin, mSpeedMax};
    if (reader.Read(fields, "speed", range)) SetSpeed(range.x, range.y);
    reader.Read(fields, "angle", mAngle);
    reader.Read(fields, "spread", mSpread);
    reader.Read(fields, "gravity", mGravity);
    Vec2 size{mStartSize, mEndSize};
    if (reader.Read(fields, "size", size)) SetSize(size.x, size.y);
    reader.Read(fields, "startColor", mStartColor);
    reader.Read(fields, "endColor", mEndColor);
    reader.Read(fields, "duration", mDuration);
    reader.Read(fields, "loop", mLoop);
    reader.Read(fields, "maxParticles", mMaxParticles);
    reader.Read(fields, "playOnAwake", mPlayOnAwake);
}

}  // namespace engine
