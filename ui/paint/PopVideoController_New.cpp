/*
 * Turns news about pots, painting mode, tutorial steps and video ads into the state of the pot
 * control. OnWindowInit subscribes once and takes the starting values; after that the handlers
 * store what they are told, and Refresh works out from those fields what shows. An offer begins in
 * OnOfferRequest, opens through Refresh and PlayEntrance, may count down in PlayCountDownAni, and
 * is closed by HideAd on a tap, on time running out, on loss of the video or when the window
 * hides. CheckAd and TurnGray are separate small components that switch a button on the same ad
 * news.
 */
#include "ui/paint/PopVideoController_New.h"

#include "engine/templates/ComponentFields.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiTemplates.h"
#include "game/common/DataHelper.h"
#include "game/common/GamePrefs.h"
#include "game/common/GameResponse.h"
#include "game/common/UIResponse.h"
#include "game/common/UIResponse_KW.h"
#include "platform/AdManager.h"
#include "ui/framework/FrameAnimationPlayer.h"
#include "ui/framework/UIManager.h"
#include "ui/paint/PanelGame.h"

namespace Game::UI {

namespace {

using Tintwork::PopVideoHideReason;
using Tintwork::SpecialPaintType;

// Null in gives null out, so callers can pass an element reference that may be empty and test only
// the result.
engine::RectTransform* RectOf(engine::Component* c) {
    return c != nullptr ? c->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

// A flag that was never stored reads as false, so the control stays hidden until the tutorial step
// has set it.
bool PopVideoController_New::IsPaintPotStepDone() {
    return Game::GamePrefs::GetBool(Game::PrefKeys::GuideUsePaintPot, false);
}

void PopVideoController_New::OnWindowInit() {
    // A second pass would register the handlers again, so one event would run them twice, and it
    // could record a size or position from the middle of an animation as the resting one.
    if (m_initialised) {
        return;
    }
    m_initialised = true;
    if (engine::RectTransform* ad = RectOf(adBtn.Get())) {
        // The size of the offer button, whatever the field is called. PlayEntrance shrinks the
        // button and grows it back to this, so it must be read before the first entrance.
        _orgin_addIconSize = ad->sizeDelta();
    }
    if (aniRoot) {
        _orgin_aniRootPos = aniRoot->localPosition();
    }
    // Bound to this component's life: the hub forgets them when it goes.
    Tintwork::GameResponse::Paint::onPopVideoPaintStatusChanged.AddWeak(
        this, &PopVideoController_New::OnPaintStatus);
    Tintwork::GameResponse::Data::onPopVideoCountChanged.AddWeak(this,
                                                                 &PopVideoController_New::OnCount);
    Tintwork::GameResponse::Paint::onADAwardHintShow.AddWeak(
        this, &PopVideoController_New::OnOfferRequest);
    Tintwork::UIResponse::OnCurGuideChange.AddWeak(this, &PopVideoController_New::OnGuide);
    engine::WeakRef<PopVideoController_New> self(this);
    // This subscription returns an id instead of taking an owner, so the lambda tests a weak
    // reference and OnDestroy gives the id back.
    m_videoListener = Tintwork::AdManager::AddVideoStateChangedListener([self](bool available) {
        if (PopVideoController_New* c = self.Get()) {
            c->OnVideoState(available);
        }
    });
    if (adBtn) {
        adBtn->onClick().AddWeak(this, [this] { OnClickAd(); });
    }
    if (useBtn) {
        useBtn->onClick().AddWeak(this, [this] {
            if (OnUseHandle) {
                OnUseHandle(popCount, popVideoPaintStata);
            }
        });
    }
    popCount = Tintwork::DataHelper::GetPopVideoCount();
    canShowAD = Tintwork::AdManager::CanWatchVideoAD();
    inGuide = false;
    Refresh();
}

void PopVideoController_New::OnDestroy() {
    if (m_videoListener != 0) {
        Tintwork::AdManager::RemoveVideoStateChangedListener(m_videoListener);
        m_videoListener = 0;
    }
}

// Tests the button's own switch and not its parents', so an offer still counts as shown while an
// object above it is inactive.
bool PopVideoController_New::IsAdBtnShown() const {
    return adBtn && adBtn->gameObject()->activeSelf();
}

// Handlers change the fields first and call this last. The offer button is settled before the root
// because its branch may clear inAutoShowAd, which the root's test then reads.
void PopVideoController_New::Refresh() {
    if (countNum) {
        countNum->SetText(std::to_string(popCount));
    }
    if (countBg) {
        countBg->SetActive(popCount > 0 && !inGuide);
    }
    if (adBtn) {
        if (CanShowAdBtn()) {
            // The entrance plays only on the change from hidden to shown; a new pot count while
            // the offer is up must not restart it.
            const bool wasHidden = !adBtn->gameObject()->activeSelf();
            adBtn->gameObject()->SetActive(true);
            if (wasHidden) {
                PlayEntrance();
            }
        } else {
            // A wish that cannot be met now is dropped, not kept waiting: a request made while no
            // video is available does not come back when one is, and needs a new OnOfferRequest.
            inAutoShowAd = false;
            adBtn->gameObject()->SetActive(false);
        }
    }
    if (rootObj) {
        // With no pots, nothing armed and no tutorial step, an open offer alone keeps the control
        // up; when that offer ends, the whole control goes with it.
        const bool wanted = inGuide || popVideoPaintStata != SpecialPaintType::none ||
                            popCount > 0 || (inAutoShowAd && canShowAD);
        rootObj->SetActive(IsPaintPotStepDone() && wanted);
    }
}

void PopVideoController_New::PlayEntrance() {
    engine::RectTransform* ad = RectOf(adBtn.Get());
    if (addIcon) {
        // A pulse killed halfway leaves the plus somewhere between 1 and 1.2, so its scale is put
        // back first.
        addIcon->SetLocalScale({1, 1, 1});
    }
    if (ad == nullptr) {
        return;
    }
    // Only the height animates: a button recorded as 120 by 90 starts at 120 by 50 and is back at
    // 120 by 90 after 0.2 s.
    ad->SetSizeDelta({_orgin_addIconSize.x, 50});
    if (_adBtnTween) {
        _adBtnTween->Kill();
    }
    auto grow = engine::Tweens::To<engine::Vector2>(
        [ad] { return ad->sizeDelta(); }, [ad](const engine::Vector2& v) { ad->SetSizeDelta(v); },
        _orgin_addIconSize, 0.2f, ad);
    grow->SetEase(engine::Ease::OutCubic);
    engine::WeakRef<PopVideoController_New> self(this);
    grow->OnComplete([self] {
        PopVideoController_New* c = self.Get();
        if (c == nullptr || !c->addIcon) {
            return;
        }
        engine::Transform* plus = c->addIcon.Get();
        if (c->_addIocnTween) {
            c->_addIocnTween->Kill();
        }
        // Three pulses of the "+", a rest of 3 s, again and again.
        c->_addIocnTween = engine::Tweens::NewSequence(plus);
        c->_addIocnTween->AppendInterval(0.3f);
        for (int i = 0; i < 6; ++i) {
            // Even steps grow to 1.2 and odd ones return to 1, so six steps make three pulses. One
            // round lasts 0.3 + 6 * 0.2 + 3 = 4.5 s.
            c->_addIocnTween->Append(
                engine::Tweens::LocalScale(plus, i % 2 == 0 ? 1.2f : 1.0f, 0.2f));
        }
        c->_addIocnTween->AppendInterval(3.0f);
        // Endless, so StopAllAni has to kill it when the offer closes.
        c->_addIocnTween->SetLoops(-1);
    });
    _adBtnTween = grow;
}

void PopVideoController_New::PlayCountDownAni() {
    // A request that arrives while the bar is moving does not restart it: the running count keeps
    // its length, although keepTime already holds the new value.
    if (!IsAdBtnShown() || keepTime <= 0.00001f || _isPlayAni || !aniRoot) {
        return;
    }
    _isPlayAni = true;
    engine::Transform* bar = aniRoot.Get();
    // StopCountDown leaves the bar where it stood, so a new count first puts it back.
    bar->SetLocalPosition(_orgin_aniRootPos);
    if (FrameAnimationPlayer* frames = frameAnimationPlayer.Get()) {
        frames->gameObject()->SetActive(true);
        frames->Play(0);
    }
    // Takes the bar's local y from its recorded value to 0 at an even speed: from 124 with a
    // keepTime of 10, it stands at 62 after 5 s.
    auto fall = engine::Tweens::To<float>([bar] { return bar->localPosition().y; },
                                          [bar](const float& y) {
                                              engine::Vector3 p = bar->localPosition();
                                              p.y = y;
                                              bar->SetLocalPosition(p);
                                          },
                                          0.0f, keepTime, bar);
    fall->SetEase(engine::Ease::Linear);
    engine::WeakRef<PopVideoController_New> self(this);
    fall->OnComplete([self] {
        if (PopVideoController_New* c = self.Get()) {
            c->HideAd(PopVideoHideReason::TimeEnd);
        }
    });
    _adCountDownTween = fall;
}

void PopVideoController_New::StopCountDown() {
    if (FrameAnimationPlayer* frames = frameAnimationPlayer.Get()) {
        frames->Stop(false);
        frames->gameObject()->SetActive(false);
    }
    if (_adCountDownTween) {
        _adCountDownTween->Kill();
        _adCountDownTween = nullptr;
    }
    // Without this reset PlayCountDownAni would refuse the next offer's count.
    _isPlayAni = false;
}

void PopVideoController_New::StopAllAni() {
    StopCountDown();
    if (_adBtnTween) {
        _adBtnTween->Kill();
        _adBtnTween = nullptr;
    }
    if (_addIocnTween) {
        _addIocnTween->Kill();
        _addIocnTween = nullptr;
    }
}

void PopVideoController_New::HideAd(PopVideoHideReason reason) {
    if (!IsAdBtnShown()) {
        return;
    }
    // Listeners hear of the end before anything is stopped or hidden, so they still find the
    // button shown. The reason None closes the offer without an event.
    if (reason != PopVideoHideReason::None && Tintwork::UIResponse_KW::onPopVideoHide.Count() > 0) {
        Tintwork::PopVideoHideArgs args;
        args.reason = reason;
        Tintwork::UIResponse_KW::onPopVideoHide.Raise(args);
    }
    StopAllAni();
    // Clearing the wish is what makes Refresh take its hiding branch.
    inAutoShowAd = false;
    Refresh();
}

void PopVideoController_New::OnClickAd() {
    // The offer closes before the handler runs, so a new request made inside the handler is not
    // wiped out by this close.
    HideAd(PopVideoHideReason::BtnClick);
    if (OnAdHandle) {
        OnAdHandle();
    }
}

void PopVideoController_New::SimulateClickAdBtn() {
    if (IsAdBtnShown()) {
        OnClickAd();
    }
}

void PopVideoController_New::OnPaintStatus(Tintwork::PopVideoPaintStatusArgs& args) {
    popVideoPaintStata = args.status;
    if (useIcon) {
        // Any mode other than none uses the armed picture; a sprite that was not set leaves the
        // current picture in place.
        const auto& sprite = args.status != SpecialPaintType::none ? useIconSprite1 : useIconSprite;
        if (sprite) {
            useIcon->SetSprite(sprite);
        }
    }
    Refresh();
}

void PopVideoController_New::OnCount(Tintwork::PopVideoCountChangedArgs& args) {
    popCount = args.count_new;
    Refresh();
}

void PopVideoController_New::OnOfferRequest(Tintwork::ADAwardHintShowArgs& args) {
    inAutoShowAd = true;
    keepTime = args.keepTime;
    // Must come before the count-down, which will not start on a hidden button.
    Refresh();
    if (args.isStartCountTime) {
        PlayCountDownAni();
    }
}

void PopVideoController_New::OnGuide(Tintwork::CurGuideArgs& args) {
    inGuide = args.curType == ::Guide::GuideStepEnum::usePaintPot;
    Refresh();
}

void PopVideoController_New::OnVideoState(bool available) {
    // Good news is only stored and takes effect at the next Refresh; losing the video closes an
    // open offer at once.
    canShowAD = available;
    if (!available && IsAdBtnShown()) {
        HideAd(PopVideoHideReason::VideoInvalid);
    }
}

void PopVideoController_New::OnWindowBeforeShow(const UIWindowContextDataPtr&) {
    // Undoes the deactivation that OnWindowAfterHide leaves behind.
    gameObject()->SetActive(true);
}

void PopVideoController_New::OnWindowAfterHide(const UIWindowContextDataPtr&) {
    HideAd(PopVideoHideReason::None);
    gameObject()->SetActive(false);
}

const engine::ComponentFields<PopVideoController_New>& PopVideoController_New::Fields() {
    using P = PopVideoController_New;
    // Builds a setter for a weak reference member, working out the element type from the member
    // itself, so one helper serves buttons, images, texts and objects alike.
    auto ref = [](auto P::*member) {
        using W = std::remove_reference_t<decltype(std::declval<P&>().*member)>;
        using X = typename engine::component_fields::WeakTarget<W>::type;
        return [member](P& p, X* x) { p.*member = W(x); };
    };
    auto sprite = [](std::shared_ptr<engine::Sprite> P::*member) {
        return [member](P& p, std::shared_ptr<engine::Sprite> s) { p.*member = std::move(s); };
    };
    auto readSprite = [](const nlohmann::json& v) { return engine::UiTemplates::ReadSprite(v); };
    // Built on the first call and shared from then on. CloneInto copies through this same table,
    // which lists neither the two handlers nor the running state.
    static const auto fields =
        engine::ComponentFields<P>()
            .Reference("rootObj", &P::rootObj, ref(&P::rootObj))
            .Reference("adBtn", &P::adBtn, ref(&P::adBtn))
            .Reference("addIcon", &P::addIcon, ref(&P::addIcon))
            .Reference("aniMask", &P::aniMask, ref(&P::aniMask))
            .Reference("aniRoot", &P::aniRoot, ref(&P::aniRoot))
            .Reference("frameAnimationPlayer", &P::frameAnimationPlayer,
                       ref(&P::frameAnimationPlayer))
            .Reference("useBtn", &P::useBtn, ref(&P::useBtn))
            .Reference("useIcon", &P::useIcon, ref(&P::useIcon))
            .Reference("countBg", &P::countBg, ref(&P::countBg))
            .Reference("countNum", &P::countNum, ref(&P::countNum))
            .Add("useIconSprite", &P::useIconSprite, sprite(&P::useIconSprite), readSprite)
            .Add("useIconSprite1", &P::useIconSprite1, sprite(&P::useIconSprite1), readSprite);
    return fields;
}

engine::Component* PopVideoController_New::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

// ---- CheckAd and TurnGray -------------------------------------------------------------------

namespace {

// The painting screen's selection and state, when it exists.
PanelGame* Screen() {
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    return ui != nullptr ? ui->GetWindow<PanelGame>(false, false) : nullptr;
}

void SetButtonShown(const engine::WeakRef<engine::Button>& button, bool shown) {
    if (button) {
        button->gameObject()->SetActive(shown);
    }
}

}  // namespace

void CheckAd::Start() {
    engine::WeakRef<CheckAd> self(this);
    // The selection is read again at ad news only; picking a swatch does not move the button by
    // itself. Without a painting screen the last known values are used.
    m_listener = Tintwork::AdManager::AddVideoStateChangedListener([self](bool available) {
        CheckAd* c = self.Get();
        if (c == nullptr) {
            return;
        }
        if (PanelGame* screen = Screen()) {
            c->colorBlock = screen->colorBlock();
            c->isFinish = screen->isFinish();
        }
        if (!available) {
            SetButtonShown(c->_btn, false);
        } else if (c->colorBlock != 0 && !c->isFinish) {
            // Colour block 0 counts as no selection. With a video but no selection, or with a
            // finished picture, neither branch runs and the button stays as it is.
            SetButtonShown(c->_btn, true);
        }
    });
    // Asked for after the listener is in place, so that the answer can reach it.
    Tintwork::AdManager::CheckVideoStateNow();
}

void CheckAd::OnDestroy() {
    if (m_listener != 0) {
        Tintwork::AdManager::RemoveVideoStateChangedListener(m_listener);
        m_listener = 0;
    }
}

engine::Component* CheckAd::CloneInto(engine::GameObject* target) const {
    auto* copy = target->AddComponent<CheckAd>();
    // The listener id is left out on purpose of ownership: a shared id would let one component's
    // OnDestroy end the other's subscription.
    copy->_btn = _btn;
    copy->colorBlock = colorBlock;
    copy->isFinish = isFinish;
    return copy;
}

void TurnGray::Awake() {
    engine::WeakRef<TurnGray> self(this);
    // Unlike CheckAd, this asks for no check after registering; ForceChechState does that on
    // demand. A finished picture makes no difference here.
    m_listener = Tintwork::AdManager::AddVideoStateChangedListener([self](bool available) {
        TurnGray* t = self.Get();
        if (t == nullptr) {
            return;
        }
        if (PanelGame* screen = Screen()) {
            t->colorBlock = screen->colorBlock();
        }
        if (!available) {
            SetButtonShown(t->_btn, false);
        } else if (t->colorBlock != 0) {
            SetButtonShown(t->_btn, true);
        }
    });
}

void TurnGray::OnDestroy() {
    if (m_listener != 0) {
        Tintwork::AdManager::RemoveVideoStateChangedListener(m_listener);
        m_listener = 0;
    }
}

void TurnGray::ForceChechState() {
    Tintwork::AdManager::CheckVideoStateNow();
}

engine::Component* TurnGray::CloneInto(engine::GameObject* target) const {
    auto* copy = target->AddComponent<TurnGray>();
    copy->_btn = _btn;
    copy->colorBlock = colorBlock;
    return copy;
}

}  // namespace Game::UI
