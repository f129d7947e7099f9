#pragma once
// TweenPlayer: the base of components that play a tween.

#include <functional>

#include "engine/core/GameObject.h"

namespace Game {

class TweenPlayer : public engine::Component {
public:
    using Callback = std::function<void()>;

    virtual void PlayTween(Callback onComplete) = 0;
    virtual bool IsPlaying() = 0;
    virtual bool CanPlayTweenBackwards() { return false; }
    // Without a backwards tween the completion runs at once.
    virtual void PlayTweenBackwards(Callback onComplete) {
        if (onComplete) {
            onComplete();
        }
    }
    virtual void CheckAndKillTween(bool killMainTween) {}

    // Runs `action` after `time` seconds of scaled time, as a job of this component (so
    // it never runs once the component's object is deactivated or destroyed).
    void DelayDoAction(float time, Callback action);

protected:
    void Awake() override {}
    void OnDisable() override { CheckAndKillTween(true); }
};

}  // namespace Game
