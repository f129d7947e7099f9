#pragma once
// FrameAnimationPlayer: flips the sprite of the image on its own object through a list of
// frames at a fixed rate, on scaled game time.
//
// A play runs once, loops straight (0 1 2 0 1 2 ...) or loops back and forth (0 1 2 1 0 1 ...),
// started forward (Play) or backward (PlayInverse). A pass ends at each end of the frame list;
// a back-and-forth cycle counts once, at the turn that brings the direction back to the one it
// started in, so its pass-end callback runs twice a cycle (with the count so far, then the new
// count). A play of count passes (0 or less: endless) finishes at the end of its last pass.
//
// A frame whose time is up shows the next one and drops the excess time, so a long frame of the
// game never skips animation frames. A new interval (SetInterval, SetFps) set while playing
// takes effect at the next pass end. A start does not reset the timer: after a Stop in the
// middle of a frame the first step of the next play comes early by the time already gathered.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIImage.h"

namespace engine {
template <class T>
class ComponentFields;
}

namespace Game::UI {

enum class LoopType : int32_t { Once = 0, StraightLoop = 1, CircularLoop = 2 };

class FrameAnimationPlayer : public engine::Component {
public:
    int Fps = 60;
    LoopType loopType = LoopType::Once;
    std::vector<std::shared_ptr<engine::Sprite>> imgFrames;
    // Each pass end that does not finish the play, with the passes finished so far.
    std::function<void(int)> finishOncePlayHandler;
    // The play finished (also Stop(true)).
    std::function<void()> finishPlayHandler;
    // A frame was shown, with its index.
    std::function<void(int)> playFrameHandler;

    // Starts forward from frame 0; count is the passes of a looping play (a Once play keeps
    // the count it had). Nothing while playing; without frames, an error line.
    void Play(int count = 0);
    // Starts backward from the last frame; nothing while playing or without frames.
    void PlayInverse(int count = 0);
    // If playing: finishPlayHandler when asked, then stops where it is (the sprite stays).
    void Stop(bool invokeFinishHandler);
    // Negative is ignored. Takes effect at once unless playing, else at the next pass end.
    void SetInterval(float interval);
    void SetFps(int fps);
    float GetInterval() const { return _interval; }
    float Interval() const { return _interval; }
    bool isPlaying() const { return _isPlaying; }
    // Frames of one pass: the frame count, twice that back and forth.
    int GetSinglePlayFrameCount() const;
    float GetSinglePlayTime() const {
        return _interval * static_cast<float>(GetSinglePlayFrameCount());
    }
    int frame() const { return _frame; }

    // Template settings: Fps, loopType ("Once" | "StraightLoop" | "CircularLoop"), imgFrames
    // (a list of "atlas/name").
    static const engine::ComponentFields<FrameAnimationPlayer>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Begin(bool inverse, int count);
    void Step();
    void ShowFrame(int index);
    void Finish();
    // After a looping pass end: finishes the play or goes on; true when finished.
    bool EndPass();

    engine::WeakRef<engine::UIImage> _img;
    bool _isPlaying = false;
    bool _isInverse = false;
    bool _isInverseStart = false;
    int _frame = 0;
    float _newInterval = 1.0f / 60.0f;
    float _interval = 1.0f / 60.0f;
    float _timer = 0;  // seconds since the last frame change
    int _playCount = 0;
    int _finishCount = 0;
};

}  // namespace Game::UI
