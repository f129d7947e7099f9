#pragma once
// PopVideoController: the older paint-pot button, kept for templates that still carry it. No
// screen shows it; a window that carries it hides it when the window initialises and whenever
// the window hides, so it stays hidden unless code calls Show.
//
// A window listener (template type "PopVideoController"). Bound elements:
//   icon (Image: reset to sprite_icon_origin), ani (RectTransform: the bar that moves down,
//   with a FrameAnimationPlayer on it or below it), sprite_icon_origin ("atlas/name"),
//   ad (object: the video mark). Settings: Count (int), _timeCount (seconds, not negative;
//   10 by default).
//
// The control's own object is its button (one is added when the template has none); taps reach
// BtnHandler only once a show has finished and until a hide starts. Show and Hide scale the
// control in and out; the timer (OpenTimer) and the frame animation (PlayAni) both end in
// TimeEndHandler, the frame animation lowering the bar by 124 over its passes.

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "ui/framework/WindowListener.h"

namespace engine {
class RectTransform;
class Sprite;
class UIImage;
template <class T>
class ComponentFields;
}  // namespace engine

namespace Game::UI {

class FrameAnimationPlayer;

class PopVideoController : public WindowListener {
public:
    engine::WeakRef<engine::UIImage> icon;
    engine::WeakRef<engine::RectTransform> ani;
    std::shared_ptr<engine::Sprite> sprite_icon_origin;
    engine::WeakRef<engine::GameObject> ad;

    // A tap while taps are accepted.
    std::function<void()> BtnHandler;
    // The timer or the bar's animation ran out.
    std::function<void()> TimeEndHandler;

    int Count = 0;
    bool isShowWithGuide = false;

    // Shows the control unless it is active already or the paint-pot tutorial step is not
    // done; the video mark shows unless withGuide. Taps are accepted, and onFinish runs, once
    // the entrance (0.1 -> 2 in 0.2 s, -> 1 in 0.1 s) ends, or at once without animation.
    void Show(bool animate, std::function<void()> onFinish = {}, bool withGuide = false);
    // Hides the control unless it is inactive, or shown with the tutorial and not forced.
    // Taps are refused at once; after the exit (1 -> 1.5 in 0.2 s, -> 0.1 in 0.2 s) or at once
    // the timer and the animation stop, the icon and the bar are reset, the object goes
    // inactive, onFinish runs and the video mark shows again.
    void Hide(bool forced, bool animate, std::function<void()> onFinish = {});

    // Starts the timer from 0 unless it runs.
    void OpenTimer();
    void CloseTimer();
    // Values within 0.00001 of 0 are ignored, negative ones refused with an error line.
    void SetTimeCount(float seconds);
    float timeCount() const { return _timeCount; }
    bool isTimerRunning() const { return _isTimer; }
    float elapsed() const { return _time; }

    // Plays the bar's frame animation over the time count unless it plays: the bar starts at
    // its reset height and drops 124 in all, a step at every animation frame.
    void PlayAni();
    void StopAni();
    bool isPlayingAni() const { return _isPlayAni; }
    int playCount() const { return _playCount; }
    float frameOffsetY() const { return _frameOffsetY; }
    bool isCanClick() const { return _isCanClick; }

    void SetIsShowWithGuide(bool withGuide);
    void ForceSetAdActive(bool active);

    void OnWindowInit() override;
    void OnWindowHide(const UIWindowContextDataPtr& hideData) override;

    static const engine::ComponentFields<PopVideoController>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    FrameAnimationPlayer* FramePlayer() const;
    void ResetIconAndBar();
    void EndHide(const std::function<void()>& onFinish);
    void KillScaleTween();
    // Scales from `from` to `peak`, then to `to`; atEnd runs once both are done.
    void PlayScale(float from, float peak, float peakTime, float to, float toTime,
                   std::function<void(PopVideoController&)> atEnd);
    void OnClick();
    void OnAniFrame();
    void OnAniPass(int passes);
    void OnAniEnd();

    bool _isTimer = false;
    float _time = 0;
    float _timeCount = 10;
    float _aniTotalMoveHeight = 124;
    float _aniStartMoveHeight = 24;
    float _frameOffsetY = 0;
    int _playCount = 0;
    bool _isCanClick = false;
    bool _isPlayAni = false;
    engine::SequencePtr m_scaleTween;
};

}  // namespace Game::UI
