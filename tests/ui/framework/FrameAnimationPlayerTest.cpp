// Frame animation on a stepped clock: the frames shown, the pass and finish callbacks, loops
// straight and back and forth (one frame included), backward starts, stops and rate changes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "support/EngineFixture.h"
#include "ui/framework/FrameAnimationPlayer.h"

namespace ui_tests {
namespace {

using Game::UI::FrameAnimationPlayer;
using Game::UI::LoopType;

// Steps an animation player by a tenth of a second per frame and records what its callbacks
// report. Make builds a player at 10 frames a second whose handlers write to the fixture's shown,
// passes and finished members, so each tick is due to advance one animation frame. The tests then
// compare these records with expected sequences, from a table for the loop types and step by step
// for stops, rate changes, time scale and missing frames or image.
class FrameAnimationTest : public testing_support::EngineTest {
protected:
    // A player of n frames at 10 frames a second that records what it does.
    FrameAnimationPlayer* Make(int n, LoopType loop) {
        engine::GameObject* go = engine::GameObject::Create("Anim");
        go->AddComponent<engine::RectTransform>();
        image = go->AddComponent<engine::UIImage>();
        FrameAnimationPlayer* p = go->AddComponent<FrameAnimationPlayer>();
        sprites.clear();
        for (int i = 0; i < n; ++i) {
            // Each sprite is an object of its own, kept here so that SpriteIndex can tell by
            // identity which one the image shows.
            sprites.push_back(engine::Sprite::Create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f}, {},
                                                     "f" + std::to_string(i)));
        }
        p->imgFrames = sprites;
        p->loopType = loop;
        // Set before playing, the rate applies at once; during play it would wait for the end of
        // the pass.
        p->SetFps(10);
        // The handlers capture the fixture, so the player must not run on after the test object is
        // gone.
        p->playFrameHandler = [this](int i) { shown.push_back(i); };
        p->finishOncePlayHandler = [this](int c) { passes.push_back(c); };
        p->finishPlayHandler = [this] { ++finished; };
        return p;
    }
    // Frames of a tenth of a second: one animation frame each.
    static void Ticks(int n) { Frames(n, 0.1f); }
    // Gives -1 when the image shows none of the player's sprites.
    int SpriteIndex() const {
        for (size_t i = 0; i < sprites.size(); ++i) {
            if (image->sprite() == sprites[i]) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    engine::UIImage* image = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    std::vector<int> shown;
    std::vector<int> passes;
    int finished = 0;
};

struct LoopCase {
    const char* name;
    int frames;
    LoopType loop;
    bool inverse;
    // Passes to play, or full cycles back and forth; for the loop types 0 means without end.
    int count;
    int ticks;
    // The first frame is shown by the start itself, before any tick, so 5 ticks of an endless loop
    // show 6 frames.
    std::vector<int> shown;
    // The numbers given to the pass callback, which are the passes completed so far. The last pass
    // of a limited loop reports through the finish callback instead, so two straight passes give
    // only {1}.
    std::vector<int> passes;
    int finished;
    bool playing;
};

// The cases that finish get more ticks than they need, which shows that a finished player stays
// still. For one frame and 2 cycles: the start shows 0, tick 1 turns back and reports 0, tick 2
// completes a cycle and reports 1, tick 3 turns back and reports 1 again, and tick 4 completes the
// second cycle and finishes without showing a frame.
const LoopCase kLoopCases[] = {
    {"once over 3", 3, LoopType::Once, false, 0, 5, {0, 1, 2}, {}, 1, false},
    {"straight, 2 passes",
     3,
     LoopType::StraightLoop,
     false,
     2,
     8,
     {0, 1, 2, 0, 1, 2},
     {1},
     1,
     false},
    {"straight without end",
     2,
     LoopType::StraightLoop,
     false,
     0,
     5,
     {0, 1, 0, 1, 0, 1},
     {1, 2},
     0,
     true},
    // Back and forth: the pass end runs at both turns, counting at the turn back to forward.
    {"circular over 4, 1 cycle",
     4,
     LoopType::CircularLoop,
     false,
     1,
     9,
     {0, 1, 2, 3, 2, 1, 0},
     {0},
     1,
     false},
    {"circular backward, 1 cycle",
     3,
     LoopType::CircularLoop,
     true,
     1,
     6,
     {2, 1, 0, 1, 2},
     {0},
     1,
     false},
    {"straight backward, 2 passes",
     2,
     LoopType::StraightLoop,
     true,
     2,
     6,
     {1, 0, 1, 0},
     {1},
     1,
     false},
    // One frame loops back and forth on that frame without leaving the list.
    {"circular over 1 frame",
     1,
     LoopType::CircularLoop,
     false,
     2,
     6,
     {0, 0, 0, 0},
     {0, 1, 1},
     1,
     false},
    {"circular over 1 frame without end",
     1,
     LoopType::CircularLoop,
     false,
     0,
     4,
     {0, 0, 0, 0, 0},
     {0, 1, 1, 2},
     0,
     true},
};

TEST_F(FrameAnimationTest, LoopsShowTheirFramesAndCountTheirPasses) {
    for (const LoopCase& c : kLoopCases) {
        SCOPED_TRACE(c.name);
        // Gives each case a fresh engine. These calls come on top of the framework's own, so the
        // base fixture has to accept two set-ups or two teardowns in a row.
        SetUp();
        // The records are plain members that neither SetUp nor Make resets, so results of the
        // previous case would otherwise be counted again.
        shown.clear();
        passes.clear();
        finished = 0;
        FrameAnimationPlayer* p = Make(c.frames, c.loop);
        if (c.inverse) {
            p->PlayInverse(c.count);
        } else {
            p->Play(c.count);
        }
        Ticks(c.ticks);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(passes, c.passes);
        EXPECT_EQ(finished, c.finished);
        EXPECT_EQ(p->isPlaying(), c.playing);
        TearDown();
    }
}

// 3 frames at 60 a second finish about 1/20 s after the start, keeping the last frame.
TEST_F(FrameAnimationTest, OnceKeepsItsLastFrameAndFinishesOnTime) {
    FrameAnimationPlayer* p = Make(3, LoopType::Once);
    p->SetFps(60);
    p->Play(0);
    // Ticks 1 and 2 show frames 1 and 2. The last frame then stays for its full interval, and the
    // third tick finishes.
    Frames(2, 1.0f / 60);
    EXPECT_TRUE(p->isPlaying());
    Frames(1, 1.0f / 60);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(SpriteIndex(), 2);
    EXPECT_EQ(p->frame(), 0) << "the index goes back to 0 without showing it";
}

TEST_F(FrameAnimationTest, PlayWhilePlayingAndStopChangeNothingElse) {
    FrameAnimationPlayer* p = Make(3, LoopType::StraightLoop);
    p->Play(1);
    Ticks(1);
    p->Play(5);  // ignored, count included
    Ticks(1);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));
    p->Stop(false);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(SpriteIndex(), 2) << "the sprite stays";
    Ticks(3);
    EXPECT_EQ(shown.size(), 3u);
    // A stopped player can be started again, and stopping with true runs the finish callback at
    // once, without waiting for the pass to end.
    p->Play(1);
    p->Stop(true);
    EXPECT_EQ(finished, 1);
    p->Stop(true);
    EXPECT_EQ(finished, 1) << "a stopped player has nothing to finish";
}

TEST_F(FrameAnimationTest, ANewRateWaitsForTheEndOfThePass) {
    FrameAnimationPlayer* p = Make(2, LoopType::StraightLoop);
    p->Play(0);
    p->SetFps(5);
    EXPECT_FLOAT_EQ(p->GetInterval(), 0.1f) << "unchanged while playing";
    Ticks(2);  // frame 1, then the pass ends on frame 0
    EXPECT_NEAR(p->GetInterval(), 0.2f, 1e-6);
    // The interval is now 0.2 s, so one tick of 0.1 s is only half way and the second one brings
    // the next frame.
    Ticks(1);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 0})) << "the slower frame is not due yet";
    Ticks(1);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 0, 1}));
    p->SetInterval(-1);
    EXPECT_NEAR(p->GetInterval(), 0.2f, 1e-6) << "a negative interval is ignored";
    EXPECT_EQ(p->GetSinglePlayFrameCount(), 2);
    p->loopType = LoopType::CircularLoop;
    EXPECT_EQ(p->GetSinglePlayFrameCount(), 4);
    // Back and forth counts the frames of both directions: 2 x 2 frames at 0.2 s each make 0.8 s.
    EXPECT_NEAR(p->GetSinglePlayTime(), 0.8f, 1e-6);
}

TEST_F(FrameAnimationTest, FramesFollowTheScaledClock) {
    FrameAnimationPlayer* p = Make(3, LoopType::Once);
    engine::Time::SetTimeScale(0);
    p->Play(0);
    Ticks(5);
    // With time standing still only the frame shown by the start itself appears.
    EXPECT_EQ(shown, (std::vector<int>{0}));
    engine::Time::SetTimeScale(1);
    Ticks(1);
    EXPECT_EQ(shown, (std::vector<int>{0, 1}));
}

TEST_F(FrameAnimationTest, NoFramesNoImage) {
    FrameAnimationPlayer* p = Make(0, LoopType::Once);
    {
        // Each start has its own capture, so the error logged by the first cannot be found in the
        // second.
        engine::LogCapture log;
        p->Play(0);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "imgFrames is null or 0"));
    }
    {
        engine::LogCapture log;
        p->PlayInverse(0);
        EXPECT_FALSE(log.Contains(engine::LogType::Error, ""));
    }
    EXPECT_FALSE(p->isPlaying());

    // Without an image the timing goes on but nothing is shown or reported.
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    auto* q = bare->AddComponent<FrameAnimationPlayer>();
    q->imgFrames = {engine::Sprite::Create(nullptr, {0, 0, 1, 1})};
    q->SetFps(10);
    int frames = 0;
    int done = 0;
    q->playFrameHandler = [&](int) { ++frames; };
    q->finishPlayHandler = [&] { ++done; };
    q->Play(0);
    // With one sprite at 10 frames a second the first tick already finishes; the second shows that
    // the callback does not run again.
    Ticks(2);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace ui_tests
