/*
 * Checks what the tween player base does for a player that animates nothing: backwards play
 * completes at once, a null callback is accepted, and delays follow scaled time.
 */
#include "runtime/TweenPlayer.h"

#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

class CountingPlayer : public Game::TweenPlayer {
public:
    int kills = 0;
    void PlayTween(Callback onComplete) override {}
    bool IsPlaying() override { return false; }
    // Counts only the kills that include the main tween.
    void CheckAndKillTween(bool killMainTween) override { kills += killMainTween ? 1 : 0; }
};

class TweenPlayerTest : public testing_support::EngineTest {};

TEST_F(TweenPlayerTest, BackwardsCompletesAtOnceDisableKillsAndDelayUsesScaledTime) {
    engine::GameObject* go = engine::GameObject::Create("tween");
    auto* p = go->AddComponent<CountingPlayer>();
    int done = 0;
    EXPECT_FALSE(p->CanPlayTweenBackwards());
    p->PlayTweenBackwards([&] { ++done; });
    p->PlayTweenBackwards(nullptr);
    EXPECT_EQ(done, 1);

    p->DelayDoAction(1.0f, [&] { ++done; });
    engine::Time::SetTimeScale(0);
    Frames(3, 1.0f);
    EXPECT_EQ(done, 1) << "scaled time stands still";
    engine::Time::SetTimeScale(1);
    // The first 0.6 s falls short of the 1 s delay; the second brings it to 1.2 s and runs the
    // action.
    Frames(2, 0.6f);
    EXPECT_EQ(done, 2);

    p->DelayDoAction(1.0f, [&] { ++done; });
    go->SetActive(false);
    EXPECT_EQ(p->kills, 1);
    Frames(3, 1.0f);
    EXPECT_EQ(done, 2) << "the delayed action dies with the component's activity";
}

}  // namespace
