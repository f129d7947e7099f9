#pragma once
// Panel_Guide: the tutorial overlay that shows one step of the tutorial guide. It carries the
// step's explanation in a text panel (with "Tap to continue." on the first-entry step), a
// pointer bobbing over a world point, a full-screen background that catches the first-entry
// step's tap, and the celebration of the first completed colour area. Only the guide opens
// and hides it, with the context keys "guideStep" (a step) and "fingerPos" (a world point;
// zero means no pointer).
//
// Template "UI/Prefabs/NewVersion/Panel_Guide", parts found by path: bg (a full-screen
// button) and, under "Design", txtPanel with txtContent and tipTxtContent, fingerPanel with
// fingerImg (the pointer sits inside its holder; the holder's parent receives the converted world
// point), and comPaintOneAni (a frame animation).
#include <string>

#include "engine/core/Job.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "game/common/HubEnums.h"
#include "ui/framework/BaseWindow.h"

namespace engine {
class Button;
class RectTransform;
class UIText;
}  // namespace engine

namespace Game::UI {
class FrameAnimationPlayer;
}

namespace Tintwork::UI {

class Panel_Guide : public Game::UI::BaseWindow {
public:
    using GuideStepEnum = Guide::GuideStepEnum;

    // Seconds of game time the two praise steps stay before they hide themselves.
    static constexpr float kAutoHideSeconds = 3;
    static constexpr float kFingerTravel = -50;
    static constexpr float kFingerSeconds = 0.4f;

    // The explanation key of a step (the key is the English text); empty for none.
    static std::string ExplanationKey(GuideStepEnum step);
    // The tap hint's key: only the first-entry step has one.
    static std::string HintKey(GuideStepEnum step);
    // The text panel's anchored y: the completion praise sits lower than the other steps.
    static float PanelY(GuideStepEnum step) {
        return step == GuideStepEnum::FinishPaint ? -334 : -264;
    }

    void onBgClick() { hidePanel(true); }
    // Forgets the step and asks the guide to hide it (which hides this window).
    void hidePanel(bool complete);
    // The text scale-in and the celebration animation.
    void showComPaintOneAni();

    GuideStepEnum step() const { return guideStep; }
    engine::RectTransform* textPanel() const { return txtPanel.Get(); }
    engine::UIText* explanation() const { return txtContent.Get(); }
    engine::UIText* tapHint() const { return tipTxtContent.Get(); }
    engine::RectTransform* fingerHolder() const { return fingerPanel.Get(); }
    engine::RectTransform* finger() const { return fingerImg.Get(); }
    engine::Button* background() const { return bg.Get(); }
    Game::UI::FrameAnimationPlayer* celebration() const { return comPaintOneAni.Get(); }
    bool autoHidePending() const { return m_autoHide.IsRunning(); }

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& property) override;
    void OnInit() override;
    void OnShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnBeforeHide(const Game::UI::UIWindowContextDataPtr& hideData) override;

private:
    void showView();
    void ShowFinger();
    void ShowTexts();
    void StartAutoHide();
    void PlayTextScaleIn();
    void PlayCelebration();
    engine::Routine AutoHide();

    engine::WeakRef<engine::Button> bg;
    engine::WeakRef<engine::RectTransform> txtPanel;
    engine::WeakRef<engine::UIText> txtContent;
    engine::WeakRef<engine::UIText> tipTxtContent;
    engine::WeakRef<engine::RectTransform> fingerPanel;
    engine::WeakRef<engine::RectTransform> fingerImg;
    engine::WeakRef<Game::UI::FrameAnimationPlayer> comPaintOneAni;

    GuideStepEnum guideStep = GuideStepEnum::inVaild;
    engine::Vector3 fingerPos;
    engine::TweenPtr m_textTween;
    engine::TweenPtr m_fingerTween;
    float m_fingerRestY = 0;
    engine::JobHandle m_autoHide;
};

}  // namespace Tintwork::UI
