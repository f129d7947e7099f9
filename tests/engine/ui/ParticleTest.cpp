/*
 * Runs particle systems for fixed numbers of frames and checks how many particles are left, which
 * systems a call reaches and what colour lands on the screen. MakeSystem builds a system that
 * emits nothing by itself; the test then sets its rate, bursts or colours and starts it with Play
 * or Emit. Time moves on through Frames or Simulate, and drawn results are read back with
 * ReadScreen. The time scale is shared engine state, so the fixture puts it back after each test.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/ui/ParticleSystem.h"

namespace ui_tests {
namespace {

using engine::Color;
using engine::Color32;
using engine::ParticleSystem;

class ParticleTest : public UiTest {
protected:
    void TearDown() override {
        // Runs after a failed test too, so a scale of 0 or 0.25 does not carry over into the next
        // test's frames.
        engine::Time::SetTimeScale(1);
        UiTest::TearDown();
    }
    ParticleSystem* MakeSystem(engine::Transform* parent, const char* name) {
        auto* rt = MakeRect(parent, name, {0, 0}, {10, 10});
        auto* ps = rt->gameObject()->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        // With rate 0 the particle counts come just from what the test adds: bursts, its own rate,
        // or one Emit.
        ps->rateOverTime = 0;
        ps->startSpeed = 0;
        return ps;
    }
};

TEST_F(ParticleTest, ParticlesLiveTheirLifetimeOnTheChosenClock) {
    struct Case {
        const char* what;
        float timeScale;
        bool unscaled;
        int framesAlive;  // 0.1 s frames with the first burst still there (born in the first)
    };
    // One second of life at 0.1 x 0.5 s per frame lasts 20 frames. On the unscaled clock the 0.25
    // scale must not stretch it to 40.
    const Case cases[] = {
        {"scaled time", 1.0f, false, 10},
        {"half speed", 0.5f, false, 20},
        {"unscaled time ignores the scale", 0.25f, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Time::SetTimeScale(c.timeScale);
        engine::Canvas* canvas = MakeCanvas();
        ParticleSystem* ps = MakeSystem(canvas->transform(), "Burst");
        ps->looping = false;
        ps->duration = 0.3f;
        ps->startLifetime = 1.0f;
        ps->useUnscaledTime = c.unscaled;
        ps->bursts = {{0.0f, 10}, {0.2f, 5}};
        ps->Play();
        EXPECT_TRUE(ps->IsAlive());
        int alive = 0, peak = 0;
        // 40 frames outlast the slowest case: the second burst dies at 0.2 + 1.0 = 1.2 s, which is
        // 24 frames at half speed.
        for (int i = 0; i < 40; ++i) {
            Frames(1, 0.1f);
            peak = std::max(peak, ps->particleCount());
            // The second burst has 5 particles, so a count of 10 or more means the first burst
            // still lives.
            alive += ps->particleCount() >= 10 ? 1 : 0;
        }
        EXPECT_EQ(peak, 15) << "both bursts, once";
        EXPECT_EQ(alive, c.framesAlive);
        EXPECT_EQ(ps->particleCount(), 0);
        EXPECT_FALSE(ps->IsAlive());
        EXPECT_FALSE(ps->isEmitting()) << "a cycle that does not loop ends";
        engine::DestroyImmediate(canvas->gameObject());
    }
}

TEST_F(ParticleTest, PlayPauseStopAndClearReachChildSystems) {
    engine::Canvas* canvas = MakeCanvas();
    ParticleSystem* parent = MakeSystem(canvas->transform(), "Parent");
    ParticleSystem* child = MakeSystem(parent->transform(), "Child");
    for (ParticleSystem* ps : {parent, child}) {
        ps->rateOverTime = 10;
        ps->startLifetime = 10.0f;
        ps->startSpeed = 100;
    }
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    Frames(10, 0.1f);
    EXPECT_EQ(parent->particleCount(), 10);
    EXPECT_EQ(child->particleCount(), 10);

    parent->Pause();
    // Speed 100 makes this a real check: an unpaused particle would have moved in the next five
    // frames.
    const auto before = child->particles()[0].position;
    Frames(5, 0.1f);
    EXPECT_TRUE(child->isPaused());
    EXPECT_EQ(child->particleCount(), 10);
    EXPECT_EQ(child->particles()[0].position, before) << "paused particles stay put";
    parent->Play();
    Frames(1, 0.1f);
    EXPECT_EQ(child->particleCount(), 11);

    // Stop emitting: what is there lives on; the child alone keeps the family alive.
    parent->Stop();
    EXPECT_FALSE(parent->isEmitting());
    parent->Clear(false);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true));
    // At 10 per second these 0.3 s would add three particles if Stop had not reached the child.
    Frames(3, 0.1f);
    EXPECT_EQ(child->particleCount(), 11);
    parent->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(parent->IsAlive(true));
    EXPECT_TRUE(child->isStopped());
}

TEST_F(ParticleTest, StartColourTimesColourOverLifetimeDrawsBetweenCanvasesBySortingOrder) {
    engine::Time::SetTimeScale(0);  // frames draw without moving the particle on
    engine::Canvas* low = MakeCanvas("Low", 0);
    MakeImage(low->transform(), "Red", {0, 0}, {200, 100}, Color(1, 0, 0, 1));
    ParticleSystem* ps = MakeSystem(low->transform(), "Dot");
    engine::Texture2D* white =
        engine::Texture2D::Create(2, 2, engine::TextureFormat::RGBA32, false);
    std::vector<Color32> px4(4, Color32{255, 255, 255, 255});
    white->SetPixels32(px4);
    white->Apply(false);
    ps->SetTexture(white);
    ps->startSize = 80.0f;
    ps->startLifetime = 2.0f;
    ps->SetStartColor(Color(1, 1, 0, 1));
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime = engine::Gradient::FromTo(Color(1, 1, 1, 1), Color(0, 1, 1, 1));
    ps->SetSortingOrder(5);
    engine::Canvas* high = MakeCanvas("High", 10);
    MakeImage(high->transform(), "Blue", {-60, 0}, {80, 100}, Color(0, 0, 1, 1));

    ps->Emit(1);
    // The particle is 80 px wide at the centre, x 60..140, and blue covers x 0..80. So x = 70 lies
    // in both, 120 in the particle alone and 170 in neither.
    ps->Simulate(1.0f);  // half its life
    engine::GL::Clear(true, true, Color(0, 0, 0, 1));
    Frames(1);
    auto px = ReadScreen();
    EXPECT_EQ(Pixel(px, 120, 50), (Color32{128, 255, 0, 255})) << "(1,1,0) x (0.5,1,1)";
    EXPECT_EQ(Pixel(px, 70, 50), (Color32{0, 0, 255, 255})) << "the higher canvas covers it";
    EXPECT_EQ(Pixel(px, 170, 50), (Color32{255, 0, 0, 255})) << "outside the particle";

    // Below the low canvas's order it hides under the red image.
    ps->SetSortingOrder(-1);
    // The clock stands still, so the particle keeps its age and colour and the sorting order is
    // what differs between the two draws.
    engine::GL::Clear(true, true, Color(0, 0, 0, 1));
    Frames(1);
    px = ReadScreen();
    EXPECT_EQ(Pixel(px, 120, 50), (Color32{255, 0, 0, 255}));
}

}  // namespace
}  // namespace ui_tests
