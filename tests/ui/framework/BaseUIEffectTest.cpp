/*
 * Plays an effect whose child object carries one particle emitter, steps simulated frames and
 * checks what ends it: a life time limit, the particles running out, or the object being switched
 * off. The fixture keeps the emitter so that a test can compare live particles with the effect's
 * own playing state. Play has to come before the frames.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/ParticleSystem.h"
#include "support/EngineFixture.h"
#include "ui/framework/BaseUIEffect.h"

namespace {

using engine::GameObject;
using Game::UI::BaseUIEffect;

class BaseUIEffectTest : public testing_support::EngineTest {
protected:
    // An effect object with one looping emitter below it.
    BaseUIEffect* MakeEffect(bool looping, float lifetime) {
        GameObject* root = GameObject::Create("effect");
        GameObject* child = GameObject::Create("sparks");
        child->transform()->SetParent(root->transform(), false);
        particles = child->AddComponent<engine::ParticleSystem>();
        particles->looping = looping;
        particles->duration = 0.5f;
        particles->startLifetime = engine::MinMax{0.5f};
        // Nothing emits until Play, so the frame times below count from that call.
        particles->playOnAwake = false;
        return root->AddComponent<BaseUIEffect>();
    }
    engine::ParticleSystem* particles = nullptr;
};

TEST_F(BaseUIEffectTest, ALifeTimeStopsTheEffectEvenWhileParticlesLive) {
    BaseUIEffect* effect = MakeEffect(true, 2);
    effect->SetLifeTimeMax(2);
    effect->Play();
    // 3 x 0.5 s = 1.5 s, still short of the 2 s limit.
    Frames(3, 0.5f);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_TRUE(particles->IsAlive(true));
    Frames(1, 0.5f);  // the timer reaches 2 s in this frame
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    EXPECT_FALSE(particles->IsAlive(true));
}

TEST_F(BaseUIEffectTest, WithoutALifeTimeTheEffectStopsWhenItsParticlesAreGone) {
    BaseUIEffect* effect = MakeEffect(false, -1);
    effect->Play();
    // 0.4 s in, the emitter is still within its 0.5 s duration.
    Frames(2, 0.2f);
    EXPECT_TRUE(effect->IsPlaying());
    Frames(10, 0.2f);  // emission ends at 0.5 s, the last particle dies by 1 s
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    // Stopping switched the object off, so Play has to switch it on again.
    effect->Play();
    EXPECT_TRUE(effect->gameObject()->activeSelf());
    effect->gameObject()->SetActive(false);  // switched off while playing: stops
    EXPECT_FALSE(effect->IsPlaying());
}

}  // namespace
