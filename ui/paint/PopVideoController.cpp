/*
 * Pops a tappable control in and out of a window and tells its owner when the control's time is
 * up. Two independent clocks can do that: the timer counted in Update, and the frame animation,
 * which lowers ani a little per frame over as many passes as the time count needs; each calls
 * TimeEndHandler at its own end. Taps reach BtnHandler from the end of Show to the start of Hide.
 * A completed hide goes through EndHide, which stops both clocks and restores scale, icon and bar
 * for the next showing.
 */
#include "ui/paint/PopVideoController.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentFields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiTemplates.h"
#include "ui/framework/FrameAnimationPlayer.h"
#include "ui/paint/PopVideoController_New.h"

namespace Game::UI {

// ani has to be set by now: without it no frame handler is wired, and a player that PlayAni finds
// later would neither move the bar nor report its end.
void PopVideoController::Awake() {
    auto* button = gameObject()->GetOrAddComponent<engine::Button>();
    button->onClick().AddWeak(this, [this] { OnClick(); });
    if (FrameAnimationPlayer* frames = FramePlayer()) {
        // The animation may sit outside the control's own tree and outlive it.
        engine::WeakRef<PopVideoController> self(this);
        frames->playFrameHandler = [self](int) {
            if (PopVideoController* c = self.Get()) {
                c->OnAniFrame();
            }
        };
        frames->finishOncePlayHandler = [self](int passes) {
            if (PopVideoController* c = self.Get()) {
                c->OnAniPass(passes);
            }
        };
        frames->finishPlayHandler = [self] {
            if (PopVideoController* c = self.Get()) {
                c->OnAniEnd();
            }
        };
    }
}

FrameAnimationPlayer* PopVideoController::FramePlayer() const {
    return ani ? ani->GetComponentInChildren<FrameAnimationPlayer>(true) : nullptr;
}

void PopVideoController::OnWindowInit() {
    Hide(true, false);
}

void PopVideoController::OnWindowHide(const UIWindowContextDataPtr&) {
    Hide(true, false);
}

void PopVideoController::Update() {
    if (!_isTimer) {
        return;
    }
    _time += engine::Time::deltaTime();
    if (_time >= _timeCount) {
        // Cleared before the call, so the handler may start the next round with OpenTimer, which
        // returns without starting while the flag is set.
        _isTimer = false;
        if (TimeEndHandler) {
            TimeEndHandler();
        }
    }
}

void PopVideoController::OpenTimer() {
    if (_isTimer) {
        return;
    }
    _time = 0;
    _isTimer = true;
}

void PopVideoController::CloseTimer() {
    _isTimer = false;
}

// Zero (within 0.00001) and negative values leave the former count in place. A running timer is
// measured against the new count from its next Update; a running animation keeps its number of
// passes until the next PlayAni.
void PopVideoController::SetTimeCount(float seconds) {
    if (std::abs(seconds) <= 0.00001f) {
        return;
    }
    if (seconds < 0) {
        engine::Log::Error(
            "PopVideoController => SetTimeCount , a negative time count is refused: " +
            std::to_string(seconds));
        return;
    }
    _timeCount = seconds;
}

// Show and Hide count on a killed sequence not completing, so the onFinish of an interrupted show
// or hide is not called.
void PopVideoController::KillScaleTween() {
    if (m_scaleTween) {
        m_scaleTween->Kill();
        m_scaleTween = nullptr;
    }
}

// The caller has to kill an earlier sequence first, as m_scaleTween is simply overwritten. The
// start scale is also set at once, so the old size is not seen before the sequence begins.
void PopVideoController::PlayScale(float from, float peak, float peakTime, float to, float toTime,
                                   std::function<void(PopVideoController&)> atEnd) {
    engine::Transform* t = transform();
    t->SetLocalScale({from, from, from});
    auto first = engine::Tweens::LocalScale(t, peak, peakTime);
    first->From({from, from, from});
    m_scaleTween = engine::Tweens::NewSequence(gameObject());
    m_scaleTween->Append(first).Append(engine::Tweens::LocalScale(t, to, toTime));
    engine::WeakRef<PopVideoController> self(this);
    m_scaleTween->OnComplete([self, atEnd = std::move(atEnd)] {
        if (PopVideoController* c = self.Get()) {
            // Forgotten before atEnd runs: atEnd may start another scale, and clearing afterwards
            // would lose the reference needed to kill it.
            c->m_scaleTween = nullptr;
            atEnd(*c);
        }
    });
}

// Returns without calling onFinish when the object is active, which includes an exit still
// playing, or when IsPaintPotStepDone is false.
void PopVideoController::Show(bool animate, std::function<void()> onFinish, bool withGuide) {
    if (gameObject()->activeSelf() || !PopVideoController_New::IsPaintPotStepDone()) {
        return;
    }
    isShowWithGuide = withGuide;
    ForceSetAdActive(!withGuide);
    // A hide still under way would otherwise finish later and take the control away again.
    KillScaleTween();
    gameObject()->SetActive(true);
    auto accept = [onFinish = std::move(onFinish)](PopVideoController& c) {
        c._isCanClick = true;
        if (onFinish) {
            onFinish();
        }
    };
    if (animate) {
        PlayScale(0.1f, 2.0f, 0.2f, 1.0f, 0.1f, std::move(accept));
    } else {
        accept(*this);
    }
}

// Without forced, a control shown with the guide stays; then, as with one already hidden, onFinish
// is not called.
void PopVideoController::Hide(bool forced, bool animate, std::function<void()> onFinish) {
    if (!gameObject()->activeSelf() || (!forced && isShowWithGuide)) {
        return;
    }
    _isCanClick = false;
    // An entrance still under way would otherwise accept taps on a hidden control.
    KillScaleTween();
    if (animate) {
        PlayScale(1.0f, 1.5f, 0.2f, 0.1f, 0.2f,
                  [onFinish = std::move(onFinish)](PopVideoController& c) { c.EndHide(onFinish); });
    } else {
        EndHide(onFinish);
    }
}

void PopVideoController::EndHide(const std::function<void()>& onFinish) {
    // The animated exit ends at 0.1, and a Show without animation does not set the scale, so it
    // has to be back at 1 here.
    transform()->SetLocalScale({1, 1, 1});
    CloseTimer();
    StopAni();
    ResetIconAndBar();
    gameObject()->SetActive(false);
    if (onFinish) {
        onFinish();
    }
    isShowWithGuide = false;
    ForceSetAdActive(true);
}

void PopVideoController::ResetIconAndBar() {
    if (icon && sprite_icon_origin) {
        icon->SetSprite(sprite_icon_origin);
    }
    if (ani) {
        engine::Vector3 p = ani->localPosition();
        p.y = _aniStartMoveHeight;
        ani->SetLocalPosition(p);
    }
}

void PopVideoController::PlayAni() {
    if (_isPlayAni) {
        return;
    }
    FrameAnimationPlayer* frames = FramePlayer();
    if (frames == nullptr) {
        engine::Log::Error("PopVideoController => PlayAni , ani has no frame animation");
        return;
    }
    ResetIconAndBar();
    const float singlePlayTime = frames->GetSinglePlayTime();
    if (singlePlayTime <= 0) {
        engine::Log::Error("PopVideoController => __ReadyPlay , AnimationSinglePlayTime is 0 ");
        _playCount = 1;
    } else if (_timeCount <= 0) {
        engine::Log::Error("PopVideoController => __ReadyPlay , _timeCount is 0 ");
        _playCount = 1;
    } else {
        // Rounded up so that the passes last at least the time count: 10 seconds with passes of
        // 1.5 give 6.67, so 7 passes and 10.5 seconds.
        _playCount = static_cast<int>(std::ceil(_timeCount / singlePlayTime));
    }
    // The drop is spread over the frames of all passes: a drop of 420 over 7 passes of 30 frames
    // lowers ani by 2 per frame.
    const int framesPerPass = frames->GetSinglePlayFrameCount();
    // Without frames nothing plays (the player writes its own error line).
    _frameOffsetY = framesPerPass > 0
                        ? _aniTotalMoveHeight / static_cast<float>(framesPerPass * _playCount)
                        : 0.0f;
    // Set before Play because the handlers ignore calls while it is false, even one made from
    // inside Play. If the player did not start, clearing it again lets a later PlayAni try anew.
    _isPlayAni = true;
    frames->Play(_playCount);
    if (!frames->isPlaying()) {
        _isPlayAni = false;
    }
}

void PopVideoController::StopAni() {
    if (FrameAnimationPlayer* frames = FramePlayer()) {
        frames->Stop(false);
    }
    _isPlayAni = false;
}

void PopVideoController::OnAniFrame() {
    if (!_isPlayAni || !ani) {
        return;
    }
    engine::Vector3 p = ani->localPosition();
    p.y -= _frameOffsetY;
    ani->SetLocalPosition(p);
}

void PopVideoController::OnAniPass(int passes) {
    // Each pass ends on its exact share of the drop, so rounding never piles up over passes.
    if (!_isPlayAni || !ani || _playCount <= 0) {
        return;
    }
    // With the start at 100, a drop of 420 and 7 passes, the end of pass 2 puts ani at 100 - 120 =
    // -20, whatever the frame steps added up to.
    engine::Vector3 p = ani->localPosition();
    p.y = _aniStartMoveHeight -
          _aniTotalMoveHeight * static_cast<float>(passes) / static_cast<float>(_playCount);
    ani->SetLocalPosition(p);
}

void PopVideoController::OnAniEnd() {
    if (!_isPlayAni) {
        return;
    }
    _isPlayAni = false;
    if (TimeEndHandler) {
        TimeEndHandler();
    }
}

void PopVideoController::OnClick() {
    if (_isCanClick && BtnHandler) {
        BtnHandler();
    }
}

void PopVideoController::SetIsShowWithGuide(bool withGuide) {
    isShowWithGuide = withGuide;
    ForceSetAdActive(!withGuide);
}

void PopVideoController::ForceSetAdActive(bool active) {
    if (ad) {
        ad->SetActive(active);
    }
}

// Built at the first call and shared by all instances. CloneInto copies through this table, so a
// new template field has to be listed here to be carried into a copy.
const engine::ComponentFields<PopVideoController>& PopVideoController::Fields() {
    using P = PopVideoController;
    static const auto fields =
        engine::ComponentFields<P>()
            .Reference(
                "icon", &P::icon,
                [](P& p, engine::UIImage* x) { p.icon = engine::WeakRef<engine::UIImage>(x); })
            .Reference("ani", &P::ani,
                       [](P& p, engine::RectTransform* x) {
                           p.ani = engine::WeakRef<engine::RectTransform>(x);
                       })
            .Add(
                "sprite_icon_origin", &P::sprite_icon_origin,
                [](P& p, std::shared_ptr<engine::Sprite> s) {
                    p.sprite_icon_origin = std::move(s);
                },
                [](const nlohmann::json& v) { return engine::UiTemplates::ReadSprite(v); })
            .Reference(
                "ad", &P::ad,
                [](P& p, engine::GameObject* x) { p.ad = engine::WeakRef<engine::GameObject>(x); })
            .Add("Count", &P::Count, [](P& p, int count) { p.Count = count; })
            .Add(
                "_timeCount", &P::_timeCount, [](P& p, float seconds) { p._timeCount = seconds; },
                [](const nlohmann::json& v) {
                    const float seconds = engine::TemplateJson::ToFloat(v);
                    if (seconds < 0) {
                        throw std::runtime_error("_timeCount must not be negative");
                    }
                    return seconds;
                });
    return fields;
}

engine::Component* PopVideoController::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

}  // namespace Game::UI
