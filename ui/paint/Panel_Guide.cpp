/*
 * Presents one step of the tutorial: a text panel, a bouncing finger that points at a target, and
 * a short celebration. OnShow reads the step and the target from the context, showView lays out
 * the parts for them, and StartAutoHide times the steps that close by themselves. Closing runs
 * through hidePanel, which hands over to GuideManager, while OnBeforeHide stops the tweens, the
 * timer and the animation. The finger tween is kept across showings, so it is paused and resumed
 * instead of being rebuilt each time.
 */
#include "ui/paint/Panel_Guide.h"

#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/GuideManager.h"
#include "game/common/DataHelper.h"
#include "ui/framework/FrameAnimationPlayer.h"
#include "ui/framework/UIWindowRegistry.h"
#include "ui/paint/WindowParts.h"

namespace Tintwork::UI {

namespace {

using Step = Guide::GuideStepEnum;

// The text of a key in the player's language; the key itself (the English wording) while no
// language table is loaded.
std::string Localised(const std::string& key) {
    // An empty key means "no text" and must stay empty, because ShowTexts hides the panel or the
    // hint on an empty string.
    if (key.empty()) {
        return {};
    }
    std::string text = DataHelper::GetLocalizationText(key);
    return text.empty() ? key : text;
}

// Exact comparison is fine here: zero is the untouched default that OnShow assigns when the
// context names no target. As a result (0, 0, 0) cannot serve as a target itself.
bool IsZero(engine::Vector3 p) {
    return p.x == 0 && p.y == 0 && p.z == 0;
}

}  // namespace

// The returned wording doubles as the lookup key of the language table. Changing even a
// punctuation mark, such as the full-width exclamation marks, breaks the match, and the player
// then sees the English text. A step not listed here gets no text panel.
std::string Panel_Guide::ExplanationKey(GuideStepEnum step) {
    switch (step) {
        case Step::fristEnterGame:
            return "Dear artist, it's very happy to meet you. Please allow me to introduce "
                   "Hueberry to you.";
        case Step::paintOneRoom:
            return "Let's start with the first color. We use the gray area to mark all of its "
                   "color blocks.";
        case Step::completePaintOneRoom:
            return "Well done！You're really talented!";
        case Step::FinishPaint:
            return "Excellent！You're indeed a great artist！";
        case Step::useHelp:
            return "A magnifying glass can help you find a small piece which is difficult to "
                   "distinguish.";
        case Step::usePaintPot:
            return "Use a paint bucket to splash the color! Fill in all the blocks of the same "
                   "color at once!";
        default:
            return {};
    }
}

// The hint belongs to the same step for which showView turns on the bg button, so the player is
// told to tap only where a tap is caught.
std::string Panel_Guide::HintKey(GuideStepEnum step) {
    return step == Step::fristEnterGame ? "Tap to continue." : std::string();
}

void Panel_Guide::OnInitProperty(Game::UI::UIWindowProperty& property) {
    property.windowType = Game::UI::UIWindowType::Popup;
    // The framework's mask is turned off because the window has its own bg button, which covers
    // the screen only when a step needs it.
    property.bgMaskMode = Game::UI::UIWindowBgMaskMode::None;
}

void Panel_Guide::OnInit() {
    engine::Transform* root = transform();
    bg = ChildComponent<engine::Button>(root, "bg");
    txtPanel = ChildComponent<engine::RectTransform>(root, "Design/txtPanel");
    txtContent = ChildComponent<engine::UIText>(root, "Design/txtPanel/txtContent");
    tipTxtContent = ChildComponent<engine::UIText>(root, "Design/txtPanel/tipTxtContent");
    fingerPanel = ChildComponent<engine::RectTransform>(root, "Design/fingerPanel");
    fingerImg = ChildComponent<engine::RectTransform>(root, "Design/fingerPanel/fingerImg");
    comPaintOneAni = ChildComponent<Game::UI::FrameAnimationPlayer>(root, "Design/comPaintOneAni");
    // Measured once, before the bounce ever moves the image. Read later, in the middle of a
    // bounce, it would shift the tween's end point a little further each time it was rebuilt.
    if (engine::RectTransform* f = fingerImg.Get()) {
        m_fingerRestY = f->localPosition().y;
    }
    if (engine::Button* button = bg.Get()) {
        button->onClick().AddWeak(this, [this] { onBgClick(); });
    }
}

void Panel_Guide::OnShow(const Game::UI::UIWindowContextDataPtr& showData) {
    // Cleared first, so that a key missing from the context does not leave the previous step or
    // finger target in place.
    guideStep = Step::inVaild;
    fingerPos = engine::Vector3{};
    if (!showData) {
        return;
    }
    if (const auto* s = showData->Value<GuideStepEnum>(GuideManager::kGuideStepKey)) {
        guideStep = *s;
    }
    if (const auto* p = showData->Value<engine::Vector3>(GuideManager::kFingerPosKey)) {
        fingerPos = *p;
    }
    showView();
    StartAutoHide();
    // The celebration comes after showView because it scales in the text panel, which must already
    // have its content and size.
    if (guideStep == Step::completePaintOneRoom) {
        showComPaintOneAni();
    }
}

void Panel_Guide::OnBeforeHide(const Game::UI::UIWindowContextDataPtr&) {
    if (engine::RectTransform* holder = fingerPanel.Get()) {
        holder->gameObject()->SetActive(false);
    }
    // Paused, not killed: ShowFinger resumes this tween on the next showing.
    if (m_fingerTween) {
        m_fingerTween->Pause();
    }
    if (m_autoHide.IsRunning()) {
        StopJob(m_autoHide);
    }
    if (Game::UI::FrameAnimationPlayer* ani = comPaintOneAni.Get()) {
        ani->gameObject()->SetActive(false);
        ani->Stop(false);
    }
    // Completed, not just dropped, so the panel is left at full scale. Hidden during the 0.3 s
    // delay it would otherwise stay at scale 0, and the next step, which may not play this tween,
    // would show no text.
    if (m_textTween) {
        m_textTween->Complete();
        m_textTween = nullptr;
    }
}

void Panel_Guide::hidePanel(bool complete) {
    // The step is cleared before the manager is called, so code running during the hide no longer
    // sees an active step.
    guideStep = Step::inVaild;
    GuideManager::Instance().HideCurGuideView(complete);
}

void Panel_Guide::showComPaintOneAni() {
    PlayTextScaleIn();
    PlayCelebration();
}

void Panel_Guide::showView() {
    if (engine::Button* button = bg.Get()) {
        // Only the first step waits for a tap anywhere; in the others the button is off, so it
        // does not cover the control the player is meant to use.
        button->gameObject()->SetActive(guideStep == Step::fristEnterGame);
    }
    ShowFinger();
    ShowTexts();
}

void Panel_Guide::ShowFinger() {
    engine::RectTransform* holder = fingerPanel.Get();
    engine::RectTransform* img = fingerImg.Get();
    if (holder == nullptr) {
        return;
    }
    // No target for this step: the holder is hidden and its tween paused, so it does not keep
    // running unseen.
    if (IsZero(fingerPos)) {
        holder->gameObject()->SetActive(false);
        if (m_fingerTween) {
            m_fingerTween->Pause();
        }
        return;
    }
    holder->gameObject()->SetActive(true);
    const engine::Vector3 world{fingerPos.x, fingerPos.y, 0};
    engine::Transform* parent = holder->parent();
    // The target arrives in world space, but the holder is placed relative to its parent. Its z is
    // set to 0 first, since only x and y matter on screen. The sign of the local x also decides
    // the mirroring below.
    const engine::Vector3 local = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    holder->SetAnchoredPosition({local.x, local.y});
    if (img == nullptr) {
        return;
    }
    // The pointer comes from up-left; for a target in the left half it is mirrored to come
    // from up-right, so it never leaves the screen.
    img->SetLocalScale({local.x < 0 ? -1.0f : 1.0f, 1, 1});
    // The bounce is built once and then reused. A new one is made only if there is none yet or the
    // old one is no longer active; otherwise a second tween would fight over the same y.
    if (!m_fingerTween || !m_fingerTween->IsActive()) {
        const float rest = m_fingerRestY;
        auto tween = engine::Tweens::To<float>([img] { return img->localPosition().y; },
                                               [img](const float& y) {
                                                   engine::Vector3 p = img->localPosition();
                                                   img->SetLocalPosition({p.x, y, p.z});
                                               },
                                               rest + kFingerTravel, kFingerSeconds, img);
        tween->SetEase(engine::Ease::InQuint);
        // Loops without end, moving between the rest height and rest + kFingerTravel; it stops
        // only when something pauses or kills it.
        tween->SetLoops(-1, engine::LoopType::Yoyo);
        m_fingerTween = tween;
    } else {
        m_fingerTween->Play();
    }
}

void Panel_Guide::ShowTexts() {
    engine::RectTransform* panel = txtPanel.Get();
    engine::UIText* label = txtContent.Get();
    const std::string explanation = Localised(ExplanationKey(guideStep));
    const std::string hint = Localised(HintKey(guideStep));
    if (panel == nullptr || label == nullptr) {
        return;
    }
    if (explanation.empty()) {
        panel->gameObject()->SetActive(false);
        return;
    }
    panel->gameObject()->SetActive(true);
    label->SetText(explanation);
    // Has to be read after SetText, because the preferred height depends on the new text.
    const float h = label->preferredHeight();
    // The label grows with its text; the panel is laid out around it.
    if (auto* labelRt = label->gameObject()->GetComponent<engine::RectTransform>()) {
        labelRt->SetSizeDelta({labelRt->sizeDelta().x, h});
    }
    engine::UIText* tip = tipTxtContent.Get();
    if (!hint.empty() && tip != nullptr) {
        tip->SetText(hint);
        tip->gameObject()->SetActive(true);
        // Room for the hint is added to the label height: a label 100 high gives a panel of 240
        // with the hint and 180 without it.
        panel->SetSizeDelta({panel->sizeDelta().x, h + 140});
    } else {
        // The hint may still be visible from an earlier step, so it is switched off explicitly.
        if (tip != nullptr) {
            tip->gameObject()->SetActive(false);
        }
        panel->SetSizeDelta({panel->sizeDelta().x, h + 80});
    }
    panel->SetAnchoredPosition({0, PanelY(guideStep)});
}

void Panel_Guide::StartAutoHide() {
    // A timer left from the previous step would close the new one too early.
    if (m_autoHide.IsRunning()) {
        StopJob(m_autoHide);
    }
    // Only these two praise steps close by themselves. The rest wait for the player, so no timer
    // is started for them.
    if (guideStep == Step::completePaintOneRoom || guideStep == Step::FinishPaint) {
        m_autoHide = StartJob(AutoHide());
    }
}

engine::Routine Panel_Guide::AutoHide() {
    co_yield engine::WaitForSeconds{kAutoHideSeconds};
    // The hide stops a pending wait; this one has ended.
    m_autoHide = engine::JobHandle{};
    hidePanel(true);
}

void Panel_Guide::PlayTextScaleIn() {
    engine::RectTransform* panel = txtPanel.Get();
    if (panel == nullptr) {
        return;
    }
    if (m_textTween) {
        m_textTween->Kill();
    }
    // The panel is set to zero at once because the tween waits 0.3 s; without this the full-size
    // text would show during the delay. It reaches full size 0.5 s after the call.
    panel->SetLocalScale({0, 0, 0});
    auto tween = engine::Tweens::LocalScale(panel, 1.0f, 0.2f);
    tween->SetDelay(0.3f);
    m_textTween = tween;
}

void Panel_Guide::PlayCelebration() {
    Game::UI::FrameAnimationPlayer* ani = comPaintOneAni.Get();
    if (ani == nullptr) {
        return;
    }
    ani->gameObject()->SetActive(true);
    ani->loopType = Game::UI::LoopType::Once;
    // Stopped before Play so that a repeated celebration does not build on a run still in
    // progress. The object is activated first, since OnBeforeHide switches it off.
    ani->Stop(false);
    ani->Play();
}

HUEBERRY_UI_WINDOW(Panel_Guide);

}  // namespace Tintwork::UI
