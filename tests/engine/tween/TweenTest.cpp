/*
 * Checks the tween engine by playing tweens and sequences frame by frame and comparing the values
 * they write with numbers worked out by hand. A test builds a tween over a local variable or a
 * transform, advances the engine in fixed steps through the fixture, then reads the value, the
 * state of the handle and the callback counts. Tweens registers what it creates and drives it from
 * the frame loop, so a tween runs even when its handle is dropped. The registry, the random source
 * and the time scale are shared by the tests, which is why the fixture puts the last two back. The
 * tolerances absorb the rounding that builds up when many small steps are added.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace {

using engine::Ease;
using engine::Tweens;
using engine::Vector3;

// Adds two helpers to the engine fixture: one makes a linear float tween, the other turns seconds
// into frames. Expected values in the tests can then be read as start + (end - start) * time /
// duration.
class TweenTest : public testing_support::EngineTest {
protected:
    // The random source and the time scale are set through static calls, so a test that changes
    // them leaves them changed until this point. The override replaces the base method, so the
    // base TearDown has to be called explicitly, and it comes last.
    void TearDown() override {
        Tweens::SetRandomSource(nullptr);
        engine::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }

    // A float the tests tween through a getter and a setter.
    std::shared_ptr<engine::ValueTween<float>> FloatTo(float& value, float end, float duration) {
        // The getter and the setter keep this address, not a copy of the number, so the caller's
        // float must stay alive for as long as frames can still drive the tween.
        float* v = &value;
        auto t =
            Tweens::To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, end, duration);
        // The default easing is OutQuad, which would bend every expected value. Linear keeps them
        // proportional to time.
        t->SetEase(Ease::Linear);
        return t;
    }

    // Runs whole frames of 0.05 s until `seconds` have passed.
    static void Run(float seconds) {
        // Rounds instead of truncating because 0.05 has no exact float form: a quotient just under
        // 3 would otherwise lose a frame. Run(0.25f) gives 5 frames. Times that are not multiples
        // of 0.05 are moved to the nearest frame.
        Frames(static_cast<int>(std::lround(seconds / 0.05f)), 0.05f);
    }
};

// Closed forms worked out by hand at t = 0.25 and t = 0.5; every curve starts at 0, ends at 1.
TEST_F(TweenTest, EveryEasingGivesItsCurveThroughATween) {
    struct Case {
        Ease ease;
        float at25;
        float at50;
    };
    // Two rows traced: InOutQuint at 0.25 is 16 * 0.25^5 = 0.015625, and OutCirc at 0.25 is sqrt(1
    // - 0.75^2) = 0.6614378. The Back curves leave the range 0 to 1, so a clamp on the eased value
    // would break their rows.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f},
        {Ease::InQuad, 0.0625f, 0.25f},
        {Ease::OutQuad, 0.4375f, 0.75f},
        {Ease::InOutQuad, 0.125f, 0.5f},
        {Ease::InCubic, 0.015625f, 0.125f},
        {Ease::OutCubic, 0.578125f, 0.875f},
        {Ease::InOutCubic, 0.0625f, 0.5f},
        {Ease::InQuint, 0.0009765625f, 0.03125f},
        {Ease::OutQuint, 0.7626953f, 0.96875f},
        {Ease::InOutQuint, 0.015625f, 0.5f},
        {Ease::InBack, -0.0641366f, -0.0876975f},
        {Ease::OutBack, 0.8174097f, 1.0876975f},
        {Ease::InOutBack, -0.0996818f, 0.5f},
        {Ease::InCirc, 0.0317542f, 0.1339746f},
        {Ease::OutCirc, 0.6614378f, 0.8660254f},
        {Ease::InOutCirc, 0.0669873f, 0.5f},
    };
    for (const Case& c : cases) {
        // All the curves share the same checks, so a failure needs the curve's name to be
        // traceable.
        SCOPED_TRACE(std::string(engine::EaseName(c.ease)));
        EXPECT_NEAR(engine::EaseValue(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(engine::EaseValue(c.ease, 1.0f), 1.0f, 1e-6f);
        // The quarter point is checked on the bare function and the half point only through a
        // running tween, so the two columns cover different paths.
        EXPECT_NEAR(engine::EaseValue(c.ease, 0.25f), c.at25, 1e-5f);

        float value = 0;
        auto t = FloatTo(value, 10.0f, 1.0f);
        t->SetEase(c.ease);
        Run(0.5f);
        // The tween runs from 0 to 10, so the eased share is multiplied by 10: OutBack at half
        // time gives 10.876975, beyond the end value.
        EXPECT_NEAR(value, 10.0f * c.at50, 1e-3f);
        Run(0.5f);
        EXPECT_NEAR(value, 10.0f, 1e-4f);
        EXPECT_FALSE(t->IsActive());
    }
}

TEST_F(TweenTest, DefaultEasingIsOutQuadAndStaysWithinItsValues) {
    float value = 0;
    float* v = &value;
    auto t = Tweens::To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, 1.0f, 1.0f);
    EXPECT_EQ(t->ease(), Ease::OutQuad);
    Run(0.5f);
    // OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75, where a linear tween would give 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-4f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenTheDelayEnds) {
    float value = 0;
    bool completed = false;
    auto t = FloatTo(value, 10.0f, 1.0f);
    t->SetDelay(0.5f).OnComplete([&] { completed = true; });
    Run(0.25f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    value = 4.0f;  // changed during the delay: the tween starts from here
    // One second has now passed, 0.5 of it delay, so the tween is halfway from 4 to 10, which is
    // 7. Had the start been read when the tween was created, the value would be 5.
    Run(0.25f + 0.5f);
    EXPECT_NEAR(value, 7.0f, 1e-3f);
    EXPECT_FALSE(completed);
    Run(0.5f);
    EXPECT_NEAR(value, 10.0f, 1e-4f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        engine::LoopType type;
        float at125;
        float at150;
        float atEnd;
    };
    // At 1.25 s the second loop is a quarter done: Restart counts up again to 0.25, while Yoyo
    // runs back from 1 to 0.75. Both pass 0.5 at 1.5 s, and after two loops Yoyo is back at 0.
    for (const Case& c : {Case{engine::LoopType::Restart, 0.25f, 0.5f, 1.0f},
                          Case{engine::LoopType::Yoyo, 0.75f, 0.5f, 0.0f}}) {
        float value = 0;
        int completions = 0;
        auto t = FloatTo(value, 1.0f, 1.0f);
        t->SetLoops(2, c.type).OnComplete([&] { ++completions; });
        Run(1.25f);
        EXPECT_NEAR(value, c.at125, 1e-3f);
        Run(0.25f);
        EXPECT_NEAR(value, c.at150, 1e-3f);
        Run(0.5f);
        EXPECT_NEAR(value, c.atEnd, 1e-4f);
        // Extra frames past the end show that the completion callback runs once for the whole
        // tween, not once per loop or again later.
        Run(1.0f);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(t->IsActive());
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    float value = 0;
    bool completed = false;
    auto t = FloatTo(value, 1.0f, 0.5f);
    t->SetLoops(-1, engine::LoopType::Yoyo).OnComplete([&] { completed = true; });
    // 10.25 s is 20.5 passes of 0.5 s. Twenty passes are an even number, so the tween is halfway
    // through a forward one.
    Run(10.25f);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_FALSE(completed);
    t->Complete();  // an endless tween completes at the end of its forward pass
    EXPECT_NEAR(value, 1.0f, 1e-5f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, IgnoreTimeScalePlaysWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0.0f);
    float scaled = 0;
    float unscaled = 0;
    bool sequenceDone = false;
    FloatTo(scaled, 1.0f, 0.5f);
    FloatTo(unscaled, 1.0f, 0.5f)->SetIgnoreTimeScale();
    auto seq = Tweens::NewSequence();
    // This item and the tween before it write the same float and both end at 1, so sequenceDone is
    // what shows that the sequence itself advanced. Its 0.1 s item and 0.3 s gap fit within the
    // 0.5 s run.
    seq->Append(
        FloatTo(unscaled, 1.0f, 0.1f));  // driven by the sequence: its own flag does not matter
    seq->AppendInterval(0.3f);
    seq->SetIgnoreTimeScale().OnComplete([&] { sequenceDone = true; });
    Run(0.5f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 1.0f, 1e-5f);
    EXPECT_TRUE(sequenceDone);
    engine::Time::SetTimeScale(1.0f);
    // The paused frames did not count for the scaled tween: 0.25 s of its 0.5 s duration gives
    // 0.5.
    Run(0.25f);
    EXPECT_NEAR(scaled, 0.5f, 1e-3f);
}

TEST_F(TweenTest, SequenceLaysItemsOnOneTimeLine) {
    float a = 0, b = 0, c = 0, d = 0;
    std::vector<std::string> calls;
    auto seq = Tweens::NewSequence();
    seq->Append(FloatTo(a, 1.0f, 1.0f));          // 0 .. 1
    // Join starts together with the item appended last, at 0. It is shorter than that item, so the
    // end of the sequence stays at 1.
    seq->Join(FloatTo(b, 1.0f, 0.5f));            // 0 .. 0.5
    seq->AppendInterval(0.5f);                    // gap to 1.5
    seq->Append(FloatTo(c, 1.0f, 0.5f));          // 1.5 .. 2
    // Insert takes a time from the start of the sequence, not from its current end, and leaves the
    // 2 s length unchanged here.
    seq->Insert(0.25f, FloatTo(d, 1.0f, 0.25f));  // 0.25 .. 0.5
    seq->InsertCallback(1.2f, [&] { calls.push_back("at 1.2"); });
    seq->AppendCallback([&] { calls.push_back("at end"); });
    seq->OnComplete([&] { calls.push_back("complete"); });
    // The end callback sits at 2 s and adds no length.
    EXPECT_FLOAT_EQ(seq->Duration(), 2.0f);

    Run(0.25f);
    EXPECT_NEAR(a, 0.25f, 1e-3f);
    EXPECT_NEAR(b, 0.5f, 1e-3f);
    // The inserted item begins exactly at this time, so it has not moved yet.
    EXPECT_FLOAT_EQ(d, 0.0f);
    Run(1.0f);  // 1.25
    EXPECT_NEAR(a, 1.0f, 1e-5f);
    EXPECT_NEAR(b, 1.0f, 1e-5f);
    EXPECT_NEAR(d, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"at 1.2"});
    Run(0.5f);  // 1.75
    EXPECT_NEAR(c, 0.5f, 1e-3f);
    Run(0.25f);
    EXPECT_NEAR(c, 1.0f, 1e-5f);
    // Both final calls fall in the same frame, and their order is fixed: a callback on the time
    // line runs before the sequence reports completion.
    EXPECT_EQ(calls, (std::vector<std::string>{"at 1.2", "at end", "complete"}));
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenTest, ItemsOnTheSameValueStartWhereTheOneBeforeEnded) {
    // The emphasis "punch" of a title: up, down, up, settle, each from the value before.
    engine::GameObject* go = engine::GameObject::Create("title");
    engine::Transform* tr = go->transform();
    tr->SetLocalScale(Vector3{0, 0, 0});
    auto seq = Tweens::NewSequence();
    seq->Append(Tweens::LocalScale(tr, 1.2f, 0.25f));
    seq->Insert(0.25f, Tweens::LocalScale(tr, 1.1f, 0.15f));
    seq->Insert(0.65f, Tweens::LocalScale(tr, 1.0f, 0.15f));
    Run(0.15f);
    // 0.15 s of 0.25 s is 0.6, and 1 - 0.4^2 = 0.84.
    EXPECT_NEAR(tr->localScale().x, 1.2f * 0.84f, 1e-3f);  // default easing: OutQuad(0.6)
    // The second item ended at 0.40 and the third starts at 0.65, so in the gap the scale keeps
    // the last value written.
    Run(0.45f);                                            // 0.6: holding
    EXPECT_NEAR(tr->localScale().x, 1.1f, 1e-4f);
    Run(0.35f);
    EXPECT_NEAR(tr->localScale().x, 1.0f, 1e-4f);
    EXPECT_FALSE(seq->IsActive());
}

// A sequence without items has zero length, yet it still has to report completion, once, and then
// leave the active list.
TEST_F(TweenTest, EmptySequenceCompletesInItsFirstFrame) {
    int completions = 0;
    auto seq = Tweens::NewSequence();
    seq->OnComplete([&] { ++completions; });
    EXPECT_TRUE(seq->empty());
    Frames(1);
    EXPECT_EQ(completions, 1);
    Frames(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, SequenceLoopsReplayCallbacksAndStartValues) {
    float value = 0;
    int calls = 0;
    auto seq = Tweens::NewSequence();
    seq->AppendCallback([&] { ++calls; });  // at 0
    seq->Append(FloatTo(value, 1.0f, 1.0f));
    seq->SetLoops(3);
    Run(0.5f);
    EXPECT_EQ(calls, 1);
    // The callback at time 0 has run again for the second loop, and 0.5 s into that loop the value
    // is 0.5.
    Run(1.0f);  // 1.5: second loop, from the start value again
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    Run(1.5f);
    // Three loops give three calls: reaching the end of the last loop does not count as the start
    // of another.
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(value, 1.0f, 1e-5f);
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenTest, NestedSequencePlaysInsideItsParent) {
    float a = 0, b = 0;
    auto inner = Tweens::NewSequence();
    inner->Append(FloatTo(a, 1.0f, 0.5f));
    inner->Append(FloatTo(b, 1.0f, 0.5f));
    auto outer = Tweens::NewSequence();
    outer->AppendInterval(0.5f);
    outer->Append(inner);
    EXPECT_FLOAT_EQ(outer->Duration(), 1.5f);
    // The inner sequence starts at 0.5, so at 1.25 it is 0.75 s in: its first item is finished and
    // its second is halfway.
    Run(1.25f);
    EXPECT_NEAR(a, 1.0f, 1e-5f);
    EXPECT_NEAR(b, 0.5f, 1e-3f);
    // Had this call taken effect, b would have jumped to 1 or stayed at 0.5. It gets to 1 by
    // playing the remaining 0.25 s.
    inner->Kill(true);  // controls of an item do nothing: the parent drives it
    Run(0.25f);
    EXPECT_NEAR(b, 1.0f, 1e-5f);
    EXPECT_FALSE(outer->IsActive());
}

// Three additions are refused with a logged error and no exception: a tween that already began on
// its own, a null handle, and anything added once the sequence itself has begun.
TEST_F(TweenTest, SequenceRefusesItemsThatCannotJoin) {
    engine::LogCapture cap;
    float v = 0;
    auto running = FloatTo(v, 1.0f, 1.0f);
    // One frame is enough for the tween to begin, and that is what makes it unfit to join a
    // sequence.
    Frames(1);  // began
    auto seq = Tweens::NewSequence();
    seq->Append(running);
    seq->Append(nullptr);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "Sequence: adding refused"));
    EXPECT_TRUE(
        cap.Contains(engine::LogType::Error, "Sequence: adding of a missing tween refused"));
    EXPECT_TRUE(seq->empty());
    Frames(1);
    seq->AppendInterval(1.0f);  // after it began
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "the sequence already began"));
}

TEST_F(TweenTest, KillCompleteAndPause) {
    struct Case {
        const char* name;
        bool complete;
        float value;
        int completions;
    };
    // Both cases stop at half time. A plain kill leaves the value at 0.5 and runs no callback,
    // while a completing kill writes the end value and runs it once.
    for (const Case& c : {Case{"kill", false, 0.5f, 0}, Case{"kill and complete", true, 1.0f, 1}}) {
        SCOPED_TRACE(c.name);
        float value = 0;
        int completions = 0;
        auto t = FloatTo(value, 1.0f, 1.0f);
        t->OnComplete([&] { ++completions; });
        Run(0.5f);
        t->Kill(c.complete);
        Run(1.0f);
        EXPECT_NEAR(value, c.value, 1e-3f);
        EXPECT_EQ(completions, c.completions);
        EXPECT_FALSE(t->IsActive());
        // The handle still points to a valid object after the kill, so calling it is allowed, but
        // it must not bring the tween back.
        t->Restart();  // nothing once killed
        Run(0.5f);
        EXPECT_NEAR(value, c.value, 1e-3f);
    }

    float value = 0;
    auto t = FloatTo(value, 1.0f, 1.0f);
    Run(0.25f);
    t->Pause();
    EXPECT_FALSE(t->IsPlaying());
    // A full second passes while paused, longer than the tween has left, and the value must not
    // move. After Play, 0.25 s more gives 0.5.
    Run(1.0f);
    EXPECT_NEAR(value, 0.25f, 1e-3f);
    t->Play();
    Run(0.25f);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    t->Complete();
    EXPECT_NEAR(value, 1.0f, 1e-5f);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, KeptAliveTweenRestartsFromItsStart) {
    float value = 2.0f;
    int completions = 0;
    auto t = FloatTo(value, 4.0f, 0.5f);
    t->SetKeepAlive().OnComplete([&] { ++completions; });
    Run(1.0f);
    EXPECT_TRUE(t->IsActive());
    EXPECT_TRUE(t->IsComplete());
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_EQ(completions, 1);
    // A finished tween that is kept alive still counts as active until it is killed, so whoever
    // keeps one must also kill it.
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    t->Restart();
    // The value stands at 4 when Restart is called, so the start of 2 comes from what the tween
    // stored on its first play, not from a new reading.
    EXPECT_NEAR(value, 2.0f, 1e-5f);  // back at the start at once
    Run(0.25f);
    EXPECT_NEAR(value, 3.0f, 1e-3f);  // halfway again
    Run(0.25f);
    EXPECT_EQ(completions, 2);
    t->Kill();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KeptAliveSequenceRestartsItsItems) {
    engine::GameObject* go = engine::GameObject::Create("title");
    engine::Transform* tr = go->transform();
    int calls = 0;
    auto seq = Tweens::NewSequence(go);
    seq->Append(Tweens::LocalRotateZ(tr, 20.0f, 0.1f));
    seq->Append(Tweens::LocalRotateZ(tr, -20.0f, 0.2f));
    seq->AppendCallback([&] { ++calls; });
    seq->SetKeepAlive();
    Run(0.5f);
    EXPECT_NEAR(tr->localRotation().z, engine::Quaternion::Euler(0, 0, -20).z, 1e-4f);
    seq->Restart();
    // The first item starts at 0 and the second at 20. Rewinding must leave the first item's start
    // in place, not the second's.
    EXPECT_NEAR(tr->localRotation().z, 0.0f, 1e-4f);
    Run(0.1f);
    EXPECT_NEAR(tr->localRotation().z, engine::Quaternion::Euler(0, 0, 20).z, 1e-4f);
    // 0.3 s after the restart both rotations are done and the callback at the end has run for the
    // second time.
    Run(0.2f);
    EXPECT_EQ(calls, 2);
}

// A component whose memory is freed when it is destroyed: a callback that ran after that
// would touch freed memory (the sanitizers report it).
class Counter : public engine::Component {
public:
    int hits = 0;
};

TEST_F(TweenTest, ATweenDiesWithItsTargetAndRunsNoCallback) {
    engine::GameObject* go = engine::GameObject::Create("window");
    Counter* counter = go->AddComponent<Counter>();
    auto t = Tweens::LocalMove(go->transform(), Vector3{10, 0, 0}, 1.0f);
    // Only the update callback can raise hits in the first half second. The other callbacks are
    // due at 1 s, after the object is gone.
    t->OnUpdate([counter] { ++counter->hits; }).OnComplete([counter] { ++counter->hits; });
    // The sequence holds just a gap and a callback and so has no target of its own. The owner
    // given here is its only tie to the object.
    auto seq = Tweens::NewSequence(counter);  // owner-bound
    seq->AppendInterval(1.0f);
    seq->AppendCallback([counter] { ++counter->hits; });
    seq->OnComplete([counter] { ++counter->hits; });
    go->SetActive(false);  // tweens keep running on inactive objects
    Run(0.5f);
    EXPECT_GT(counter->hits, 0);
    EXPECT_GT(go->transform()->localPosition().x, 0.0f);
    engine::Destroy(go);
    // From here on counter may point to freed memory, so the test does not read hits again.
    Frames(3);  // the object is freed at the end of a frame
    EXPECT_FALSE(t->IsActive());
    EXPECT_FALSE(seq->IsActive());
    Run(2.0f);
    // Completing a dead tween or sequence by hand must not run its callbacks either, since they
    // would write through the stale pointer.
    t->Kill(true);
    seq->Complete();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetAndAFailingCallbackIsLogged) {
    engine::LogCapture cap;
    engine::GameObject* go = engine::GameObject::Create("a");
    engine::GameObject* other = engine::GameObject::Create("b");
    bool done = false;
    Tweens::LocalScale(go->transform(), 2.0f, 1.0f)->OnComplete([&] { done = true; });
    // A second tween on the same transform, so that the kill by target has two to count.
    Tweens::LocalScale(go->transform(), 2.0f, 1.0f);
    auto keep = Tweens::LocalScale(other->transform(), 2.0f, 1.0f);
    keep->OnUpdate([] { throw std::runtime_error("boom"); });
    // The kill also completes: with no frame run yet, the scale is already 2 and the callback has
    // run. The tween on the other object is not touched.
    EXPECT_EQ(Tweens::Kill(go->transform(), true), 2);
    EXPECT_TRUE(done);
    EXPECT_NEAR(go->transform()->localScale().x, 2.0f, 1e-5f);
    // The update callback throws, and the tween must still reach its end value.
    Run(1.0f);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "Tween: update callback failed: boom"));
    EXPECT_NEAR(other->transform()->localScale().x, 2.0f, 1e-5f);
}

TEST_F(TweenTest, TransformTargets) {
    engine::GameObject* parent = engine::GameObject::Create("parent");
    engine::GameObject* go = engine::GameObject::Create("child");
    go->transform()->SetParent(parent->transform(), false);
    // The parent's offset makes local and world positions differ by 100 in x, so mixing up the two
    // would show in the checks.
    parent->transform()->SetLocalPosition(Vector3{100, 0, 0});
    engine::Transform* tr = go->transform();

    // Local x only: y set meanwhile by someone else is kept.
    Tweens::LocalMoveX(tr, 10.0f, 1.0f)->SetEase(Ease::Linear);
    Run(0.5f);
    // A tween that wrote the whole position would put y back to its own value on the next frame.
    tr->SetLocalPosition(Vector3{tr->localPosition().x, 7, 0});
    Run(0.5f);
    EXPECT_NEAR(tr->localPosition().x, 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(tr->localPosition().y, 7.0f);

    // World position.
    Tweens::Move(tr, Vector3{0, 0, 0}, 0.5f);
    Run(0.5f);
    EXPECT_NEAR(tr->position().x, 0.0f, 1e-3f);
    // World 0 under a parent at x = 100 is local -100.
    EXPECT_NEAR(tr->localPosition().x, -100.0f, 1e-3f);

    // Per-axis scale.
    Tweens::LocalScale(tr, Vector3{2, 3, 1}, 0.5f);
    Run(0.5f);
    EXPECT_EQ(tr->localScale(), (Vector3{2, 3, 1}));

    // Relative rotation beyond a full turn: 540 degrees, linear; halfway is 270.
    tr->SetLocalRotation(engine::Quaternion::Identity());
    // The tween runs over the angle as a plain number. A blend between two rotations could not
    // tell 540 degrees from 180.
    auto spin = Tweens::LocalRotateZBy(tr, 540.0f, 1.0f);
    spin->SetEase(Ease::Linear);
    Run(0.5f);
    const engine::Quaternion expect270 = engine::Quaternion::Euler(0, 0, 270);
    // A quaternion and its negative describe the same rotation, so the signs are dropped before
    // comparing.
    EXPECT_NEAR(std::abs(tr->localRotation().z), std::abs(expect270.z), 1e-4f);
    EXPECT_NEAR(std::abs(tr->localRotation().w), std::abs(expect270.w), 1e-4f);
    EXPECT_NEAR(spin->endValue(), 540.0f, 1e-4f);
    Run(0.5f);
    EXPECT_NEAR(std::abs(tr->localRotation().z), 1.0f, 1e-4f);  // 540 = half a turn
}

TEST_F(TweenTest, LocalPathMovesAtEvenSpeedAlongItsSegments) {
    engine::GameObject* go = engine::GameObject::Create("token");
    engine::Transform* tr = go->transform();
    auto t = Tweens::LocalPath(tr, {Vector3{10, 0, 0}, Vector3{10, 10, 5}}, 1.0f);
    t->SetEase(Ease::Linear);
    // Length of the step from (10, 0, 0) to (10, 10, 5), about 11.18. With the first segment of
    // 10, the path is about 21.18 long.
    const float second = std::sqrt(100.0f + 25.0f);
    const float total = 10.0f + second;
    Run(0.25f);
    // A quarter of the whole length is about 5.3. If each segment took half the time, x would be 5
    // here.
    EXPECT_NEAR(tr->localPosition().x, 0.25f * total, 1e-3f);
    Run(0.5f);  // 0.75 of the length: on the second segment
    // 0.75 * 21.18 = 15.89, less the first 10, leaves about 5.89 on the second segment, so y is
    // about 5.26 and z about 2.63.
    const float along = 0.75f * total - 10.0f;
    EXPECT_NEAR(tr->localPosition().x, 10.0f, 1e-3f);
    EXPECT_NEAR(tr->localPosition().y, 10.0f * along / second, 1e-3f);
    EXPECT_NEAR(tr->localPosition().z, 5.0f * along / second, 1e-3f);
    Run(0.25f);
    EXPECT_EQ(tr->localPosition(), (Vector3{10, 10, 5}));
}

TEST_F(TweenTest, PunchSwingsAroundItsStartAndComesBack) {
    engine::GameObject* go = engine::GameObject::Create("p");
    engine::Transform* tr = go->transform();
    tr->SetLocalPosition(Vector3{5, 5, 0});
    auto t = Tweens::PunchPosition(tr, Vector3{0, 10, 0}, 1.0f, 5, 0.5f);
    t->SetEase(Ease::Linear);
    // The limits start far outside the possible range, so the first sample replaces both.
    float highest = -1e9f, lowest = 1e9f;
    // Stops one frame short of the end. The twentieth frame must land on the start position and is
    // checked separately below.
    for (int i = 0; i < 19; ++i) {
        Frames(1, 0.05f);
        highest = std::max(highest, tr->localPosition().y);
        lowest = std::min(lowest, tr->localPosition().y);
        EXPECT_FLOAT_EQ(tr->localPosition().x, 5.0f);
    }
    EXPECT_GT(highest, 10.0f);  // a real swing out
    EXPECT_LE(highest, 15.0f);
    EXPECT_LT(lowest, 5.0f);                 // and past the start on the way back
    EXPECT_GE(lowest, 5.0f - 10.0f * 0.5f);  // by at most the elasticity's share
    Frames(1, 0.05f);
    EXPECT_EQ(tr->localPosition(), (Vector3{5, 5, 0}));
}

TEST_F(TweenTest, ShakeIsReproducibleWithAnInjectedGeneratorAndEndsAtRest) {
    auto run = [&]() {
        uint32_t state = 12345;
        // The source carries its own copy of state, so it does not depend on the local variable
        // after run returns, and each run draws the same numbers from the beginning.
        Tweens::SetRandomSource([state]() mutable {
            state = state * 1664525u + 1013904223u;
            // Dropping 8 of the 32 bits leaves 24, which a float holds exactly. Dividing by 2^24
            // gives a number from 0 up to but not including 1.
            return static_cast<float>(state >> 8) / 16777216.0f;
        });
        engine::GameObject* go = engine::GameObject::Create("s");
        engine::Transform* tr = go->transform();
        Tweens::ShakeRotation(tr, 0.5f, 45.0f, 10, 90.0f);
        std::vector<float> angles;
        for (int i = 0; i < 10; ++i) {
            Frames(1, 0.05f);
            float z = tr->localEulerAngles().z;
            // Euler angles can come back as 0 to 360, so a small negative swing reads as a large
            // angle: 350 becomes -10.
            angles.push_back(z > 180 ? z - 360 : z);
            EXPECT_LE(std::abs(angles.back()), 45.0f + 1e-3f);
            EXPECT_NEAR(tr->localEulerAngles().x, 0.0f, 1e-3f);
        }
        EXPECT_NEAR(angles.back(), 0.0f, 1e-3f);
        engine::DestroyImmediate(go);
        return angles;
    };
    std::vector<float> first = run();
    std::vector<float> second = run();
    EXPECT_EQ(first, second);
    // Two runs that never moved would also be equal, so at least one angle must exceed 5 degrees.
    EXPECT_TRUE(
        std::any_of(first.begin(), first.end(), [](float a) { return std::abs(a) > 5.0f; }));
}

TEST_F(TweenTest, FloatAlphaAndColourThroughAccessors) {
    std::vector<float> seen;
    Tweens::Float(1.0f, 3.0f, 0.2f, [&](float v) { seen.push_back(v); })->SetEase(Ease::Linear);
    engine::Color colour{1, 0, 0, 1};
    engine::Color* c = &colour;
    Tweens::Alpha([c] { return *c; }, [c](const engine::Color& x) { *c = x; }, 0.0f, 0.2f)
        ->SetEase(Ease::Linear);
    Run(0.1f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-3f);
    // Changed halfway through: the setter receives a whole colour, so the tween has to carry over
    // the current green with its new alpha.
    colour.g = 1.0f;  // only the alpha is the tween's
    Run(0.1f);
    // 0.2 s is four frames, and the setter is called once in each. The second call comes at half
    // time, hence 2.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR(seen[1], 2.0f, 1e-3f);
    EXPECT_NEAR(seen.back(), 3.0f, 1e-5f);
    EXPECT_EQ(colour, (engine::Color{1, 1, 0, 0}));

    engine::Color target{0, 0, 1, 0.5f};
    Tweens::To<engine::Color>([c] { return *c; }, [c](const engine::Color& x) { *c = x; }, target,
                              0.2f);
    Run(0.2f);
    EXPECT_EQ(colour, target);
}

TEST_F(TweenTest, AFreshSceneDropsTheOldScenesTweens) {
    int completions = 0;
    Tweens::Float(0, 1, 1.0f, nullptr)->OnComplete([&] { ++completions; });
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    engine::Application::ResetForTests();
    // The reset drops the tween without completing it, so the callback must stay silent in the
    // frames that follow.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Run(2.0f);
    EXPECT_EQ(completions, 0);
}

}  // namespace
