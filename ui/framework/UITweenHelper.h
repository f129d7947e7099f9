#pragma once
// Ready-made interface animations on the tween library.
//
// The four popup presets are the enter and exit movement of most dialogs: the dialog hands its
// content object (scaled, and faded through a CanvasGroup on it when it has one) and its
// background mask, and the preset calls the completion the window manager waits for. They run
// on unscaled time, so a dialog opened while the game is paused (time scale 0) still opens and
// unlocks. Every other preset runs on scaled game time. Where no easing is named the tween
// library's default applies.
//
// Every sequence is linked to the object it moves: destroying that object kills the sequence
// and its completion never runs. Times below are seconds from the start of the sequence.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Game::UI {

class UITweenHelper {
public:
    using Callback = std::function<void()>;

    static constexpr float kPopupMaskAlpha = 0.6f;

    // ---- popups (unscaled time)
    // Scale 0.7 -> 1 over 0.25 (out-back); group alpha 0 -> 1 and mask alpha 0 -> maskAlpha
    // over 0.21 (out-cubic).
    static engine::SequencePtr PopupOpen(engine::GameObject* content, engine::Graphic* mask,
                                         float maskAlpha, Callback completion);
    static engine::SequencePtr PopupOpen(engine::GameObject* content, Callback completion);
    // Scale to 0.85 over 0.25 (in-back); group and mask alpha to 0 from 0.08 for 0.17
    // (in-cubic); at the end the scale is 1 again.
    static engine::SequencePtr PopupClose(engine::GameObject* content, engine::Graphic* mask,
                                          Callback completion);
    static engine::SequencePtr PopupClose(engine::GameObject* content, Callback completion);
    // Activates the content; its scale s is the rest scale: (0, 0, 1) -> s + (0.1, 0.1, 0) over
    // 0.25 -> s over 0.05; mask alpha 0 -> 0.6 over 0.3.
    static engine::SequencePtr PopupOpen2(engine::GameObject* content, engine::Graphic* mask,
                                          Callback completion);
    static engine::SequencePtr PopupOpen2(engine::GameObject* content, Callback completion);
    // s -> s + (0.1, 0.1, 0) over 0.05 -> (0, 0, 1) over 0.25; mask alpha to 0 from 0.08 for
    // 0.22; at the end the content is inactive and back at s.
    static engine::SequencePtr PopupClose2(engine::GameObject* content, engine::Graphic* mask,
                                           Callback completion);
    static engine::SequencePtr PopupClose2(engine::GameObject* content, Callback completion);

    // ---- screen slides (scaled time): local x between the root canvas's width and 0, 0.3 s.
    static engine::TweenPtr ScreenRightToCenter(engine::Transform* target, Callback onFinish);
    static engine::TweenPtr ScreenCenterToRight(engine::Transform* target, Callback onFinish);
    // The width the slides use: the window manager's canvas size, else the root canvas above
    // target, else the screen's.
    static float SlideWidth(engine::Transform* target);

    // ---- emphasis (scaled time)
    static engine::SequencePtr DoScaleEffect(engine::Transform* target, float scale,
                                             Callback onFinish);
    static engine::SequencePtr DoPunchScale(engine::RectTransform* target, Callback onFinish);
    static engine::SequencePtr DoShake(engine::RectTransform* target, Callback onFinish);
    static engine::SequencePtr DoRotate(engine::RectTransform* target, Callback onFinish);

    // ---- a hop along a 5-point path to target (scaled time, 1 s in all). The plain form
    // rises along a straight slope, forms 1 and 2 swing along a quarter circle.
    static engine::SequencePtr DoLocalPathToTargetPos(engine::Transform* target,
                                                      engine::Vector3 targetPos, engine::Ease ease,
                                                      Callback onFinish);
    static engine::SequencePtr DoLocalPathToTargetPos1(engine::Transform* target,
                                                       engine::Vector3 targetPos, engine::Ease ease,
                                                       Callback onFinish);
    static engine::SequencePtr DoLocalPathToTargetPos2(engine::Transform* target,
                                                       engine::Vector3 targetPos, engine::Ease ease,
                                                       Callback onFinish);

    // ---- token burst: min(count, 10) tokens (at least one) showing the named sprite of the
    // main atlas burst out around begin and fly to end (positions in the parent's space); all
    // are destroyed when the flight ends. No parent or count < 0: onFinish at once, none back.
    static engine::SequencePtr PlayTokenAniWithVector2(engine::Transform* parent,
                                                       engine::Vector2 begin, engine::Vector2 end,
                                                       const std::string& spriteName, int count,
                                                       Callback onFinish);
    // World positions, converted into the parent's space.
    static engine::SequencePtr PlayTokenAniWithVector3(engine::Transform* parent,
                                                       engine::Vector3 begin, engine::Vector3 end,
                                                       const std::string& spriteName, int count,
                                                       Callback onFinish);
    static constexpr int kMaxTokens = 10;
    static constexpr float kTokenSpread = 80;

private:
    static engine::SequencePtr PathPreset(engine::Transform* target, engine::Vector3 targetPos,
                                          engine::Ease ease, int form, Callback onFinish);
};

}  // namespace Game::UI
