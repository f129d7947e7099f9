#pragma once
// PopVideoController_New: the paint-pot control of the painting screen. It shows the player's
// pot count, hands taps on the pot to the painting screen (which arms or disarms the pot), and
// shows the time-limited video offer for more pots when the painting engine asks for one.
//
// A window listener under PanelGame (template type "PopVideoController_New"). Bound elements:
//   rootObj (object: the whole control), adBtn (Button: the offer), addIcon (RectTransform: its
//   "+"), aniMask (CanvasGroup), aniRoot (RectTransform: the count-down bar),
//   frameAnimationPlayer, useBtn (Button: the pot), useIcon (Image), countBg (object),
//   countNum (Text), useIconSprite / useIconSprite1 ("atlas/name": pot not armed / armed).
//
// The whole control shows only once the paint-pot tutorial step is done (its preference flag),
// and then when the step is on screen, the pot is armed, pots are left or an offer is wanted and
// possible.

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "game/common/GameResponseArgs.h"
#include "game/common/HubEnums.h"
#include "game/common/UIResponseArgs.h"
#include "ui/framework/WindowListener.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class Sprite;
class UIImage;
class UIText;
template <class T>
class ComponentFields;
}  // namespace engine

namespace Game::UI {

class FrameAnimationPlayer;

class PopVideoController_New : public WindowListener {
public:
    std::function<void(int potCount, Tintwork::SpecialPaintType mode)> OnUseHandle;
    std::function<void()> OnAdHandle;

    engine::WeakRef<engine::GameObject> rootObj;
    engine::WeakRef<engine::Button> adBtn;
    engine::WeakRef<engine::RectTransform> addIcon;
    engine::WeakRef<engine::CanvasGroup> aniMask;
    engine::WeakRef<engine::RectTransform> aniRoot;
    engine::WeakRef<FrameAnimationPlayer> frameAnimationPlayer;
    engine::WeakRef<engine::Button> useBtn;
    engine::WeakRef<engine::UIImage> useIcon;
    engine::WeakRef<engine::GameObject> countBg;
    engine::WeakRef<engine::UIText> countNum;
    std::shared_ptr<engine::Sprite> useIconSprite;
    std::shared_ptr<engine::Sprite> useIconSprite1;

    // The paint-pot tutorial step has been shown (its preference flag is set).
    static bool IsPaintPotStepDone();

    // Starts the offer's count-down unless it is hidden, has no time or counts already.
    void PlayCountDownAni();
    // A tap on the offer, when it is shown.
    void SimulateClickAdBtn();
    bool IsAdBtnShown() const;
    bool IsCountingDown() const { return _isPlayAni; }
    bool CanShowAdBtn() const { return !inGuide && inAutoShowAd && canShowAD; }
    bool CanShowTip() const { return popCount > 0 && !inGuide; }
    void StopAllAni();

    int potCount() const { return popCount; }
    Tintwork::SpecialPaintType potMode() const { return popVideoPaintStata; }

    void OnWindowInit() override;
    void OnWindowBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnWindowAfterHide(const UIWindowContextDataPtr& hideData) override;

    static const engine::ComponentFields<PopVideoController_New>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void OnDestroy() override;

private:
    void Refresh();
    void PlayEntrance();
    void StopCountDown();
    void HideAd(Tintwork::PopVideoHideReason reason);
    void OnClickAd();
    void OnPaintStatus(Tintwork::PopVideoPaintStatusArgs& args);
    void OnCount(Tintwork::PopVideoCountChangedArgs& args);
    void OnOfferRequest(Tintwork::ADAwardHintShowArgs& args);
    void OnGuide(Tintwork::CurGuideArgs& args);
    void OnVideoState(bool available);

    int popCount = 0;
    bool canShowAD = false;
    bool inGuide = false;
    bool inAutoShowAd = false;
    float keepTime = 0;
    Tintwork::SpecialPaintType popVideoPaintStata = Tintwork::SpecialPaintType::none;
    engine::Vector2 _orgin_addIconSize;
    engine::Vector3 _orgin_aniRootPos;
    engine::SequencePtr _addIocnTween;
    engine::TweenPtr _adBtnTween;
    engine::TweenPtr _adCountDownTween;
    bool _isPlayAni = false;
    bool m_initialised = false;
    engine::HandlerId m_videoListener = 0;
};

// Shows its button only while a rewarded video can be shown, a swatch is selected and (for
// CheckAd) the picture is not finished; on other news the button keeps its state.
class CheckAd : public engine::Component {
public:
    engine::WeakRef<engine::Button> _btn;
    int colorBlock = 0;
    bool isFinish = false;
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::HandlerId m_listener = 0;
};

class TurnGray : public engine::Component {
public:
    engine::WeakRef<engine::Button> _btn;
    int colorBlock = 0;
    void ForceChechState();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::HandlerId m_listener = 0;
};

}  // namespace Game::UI
