// Sprite particles: emission over time, lifetimes, stop, and the same picture from the same seed.
#include "engine/render/NullRenderer.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/SceneRenderer.h"
#include "scene_fixture.h"

namespace scenetest {
using namespace engine;

class ParticleTest : public SceneTest {
  protected:
    // The counts below rest on these settings: 5 particles at once, 60 a second for one second,
    // each living half a second.
    ParticleEmitter* Emitter(uint32_t seed) {
        Node* n = Box(root(), "Sparkle", {360, 640}, {0, 0});
        auto* e = n->AddComponent<ParticleEmitter>();
        e->SetSeed(seed);
        e->SetRate(60);
        e->SetBurst(5);
        e->SetLifetime(0.5f);
        e->SetDuration(1);
        e->SetGravity(100);
        return e;
    }
};

// 0.25 s at 60 a second gives 15 particles and 0.3 s gives 18. The first 15 are still counted
// after the second call.
TEST_F(ParticleTest, EmitsAtItsRateAndParticlesDieAfterTheirLifetime) {
    ParticleEmitter* e = Emitter(7);
    e->Play();
    EXPECT_EQ(e->Particles().size(), 5u);  // the burst
    e->Simulate(0.25f);
    EXPECT_EQ(e->Particles().size(), 5u + 15u);
    e->Simulate(0.3f);  // the burst is 0.55 s old: gone
    EXPECT_EQ(e->Particles().size(), 15u + 18u);
    // Emission has to end here, or the next 0.6 s would leave new particles behind. That step also
    // outlasts the 0.5 s lifetime.
    e->Stop();
    e->Simulate(0.6f);
    EXPECT_TRUE(e->Particles().empty());
    EXPECT_FALSE(e->IsAlive());
}

// Twelve steps make 1.2 s, past the duration of 1 s; the looping run of 2.5 s passes it twice.
TEST_F(ParticleTest, EmissionEndsAfterItsDurationUnlessLooping) {
    ParticleEmitter* e = Emitter(7);
    e->Play();
    for (int i = 0; i < 12; ++i) e->Simulate(0.1f);
    EXPECT_FALSE(e->IsPlaying());
    e->SetLooping(true);
    e->Play();
    for (int i = 0; i < 25; ++i) e->Simulate(0.1f);
    EXPECT_TRUE(e->IsPlaying());
}

TEST_F(ParticleTest, SameSeedSamePictureOtherSeedAnother) {
    NullRenderer renderer(720, 1280);
    SceneRenderer::Instance().SetRenderer(&renderer);
    auto picture = [&](uint32_t seed) {
        ParticleEmitter* e = Emitter(seed);
        e->Play();
        for (int i = 0; i < 10; ++i) Frame(1.0 / 60);
        std::vector<std::pair<float, float>> at;
        for (auto& call : renderer.Sprites()) at.emplace_back(call.sprite.x, call.sprite.y);
        // Destroyed, then given a frame to be deleted in, so this emitter's sprites cannot show up
        // in the next picture.
        e->GetNode()->Destroy();
        Frame();
        return at;
    };
    auto a = picture(42), b = picture(42), c = picture(43);
    // Two empty pictures would also compare equal.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace scenetest
