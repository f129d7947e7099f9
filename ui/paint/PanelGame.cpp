/*
 * Runs the painting window: the strip of colour swatches, progress display, notices, hint and pot
 * buttons, and the ways out. It does no painting itself: taps go out as UIResponse and
 * UIResponse_KW events, and results come back through GameResponse events subscribed in OnInit and
 * dropped in OnDestroyWindow. OnBeforeShow takes the picture's data and sorts its colour groups;
 * OnAfterShow then builds one swatch per group and selects the first unfinished one. itemList and
 * runtimeRoomGroup share their indexes, so their order must stay the same. _curSelectedItem is a
 * raw pointer to a swatch in itemList and is cleared with it.
 */
#include "ui/paint/PanelGame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentFields.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiTemplates.h"
#include "game/GuideManager.h"
#include "game/common/DataHelper.h"
#include "game/common/GamePrefs.h"
#include "game/common/GameResponse.h"
#include "game/common/GameUtil.h"
#include "game/common/UIResponse.h"
#include "game/common/UIResponse_KW.h"
#include "platform/AdManager.h"
#include "ui/framework/UILook.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIShaderEffects.h"
#include "ui/paint/GameScrollViewItem.h"
#include "ui/paint/HelpTool.h"
#include "ui/paint/PaintScreenTemplates.h"
#include "ui/paint/PaletteRules.h"
#include "ui/paint/PopVideoController_New.h"
#include "ui/paint/UIDesignSpace.h"

namespace Game::UI {

namespace {

using Tintwork::GameResponse;
using Tintwork::UIResponse;
using Tintwork::UIResponse_KW;

// These texts do three jobs: they are the lookup keys for the translation, the wording shown when
// no translation is found, and, for the first two, what ShowNotice compares to choose a text
// colour. Rewording one changes its lookup key as well.
constexpr const char* kCompleted = "Completed!";
constexpr const char* kWrongArea = "Wrong area!";
constexpr const char* kChooseFirst = "Please choose one number first.";
constexpr const char* kAdNotAvailable = "The Ad is not available now.";

// The text of a key in the player's language; the key itself while no language table is
// loaded (keys are the English wording).
std::string Localised(const std::string& key) {
    std::string text = Tintwork::DataHelper::GetLocalizationText(key);
    return text.empty() ? key : text;
}

// Accepts null because a template may leave a reference unset. It switches the whole GameObject,
// so everything else on that object and below it goes on or off too.
void SetActive(engine::Component* c, bool on) {
    if (c != nullptr) {
        c->gameObject()->SetActive(on);
    }
}

bool Setting(Tintwork::FD::PlayerSettingType type) {
    return Tintwork::DataHelper::GetPlayerSetting(type);
}

template <class TArgs>
void RaiseIfHeard(engine::Event<TArgs&>& event, TArgs args) {
    // The arguments were taken by value, so a caller can pass a temporary although the event wants
    // a reference it may change. Whatever a handler writes into them is lost when this function
    // returns.
    if (event.Count() > 0) {
        event.Raise(args);
    }
}

// Shows a window class by its name with context data; a class the build does not hold is
// reported and skipped.
void ShowWindowByName(const char* className, const UIWindowContextDataPtr& data) {
    const UIWindowClass* cls = UIWindowRegistry::FindByName(className);
    if (cls == nullptr) {
        engine::Log::Warning(std::string("PanelGame: no window ") + className + " to open");
        return;
    }
    UIManager::Instance()->Base_ShowWindow(*cls, true, nullptr, data);
}

engine::Color WithAlpha(engine::Color c, float a) {
    c.a = a;
    return c;
}

// A tween of an image's colour (alpha included) to `to`.
engine::TweenPtr ColorTo(engine::UIImage* image, engine::Color to, float duration) {
    return engine::Tweens::To<engine::Color>(
        [image] { return image->color(); }, [image](const engine::Color& c) { image->SetColor(c); },
        to, duration, image);
}

engine::TweenPtr AlphaTo(engine::UIImage* image, float alpha, float duration) {
    return engine::Tweens::Alpha([image] { return image->color(); },
                                 [image](const engine::Color& c) { image->SetColor(c); }, alpha,
                                 duration, image);
}

}  // namespace

// ---- properties ---------------------------------------------------------------------------

int PanelGame::colorBlock() const {
    // 0 means that no colour is selected. It does not clash with a real one, since
    // OnFinishRoomGroup counts group ids from 1.
    return _curSelectedItem != nullptr ? _curSelectedItem->id() : 0;
}

void PanelGame::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Normal;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

// ---- initialisation -----------------------------------------------------------------------

void PanelGame::OnInit() {
    itemList.clear();
    if (GameScrollViewItem* prefab = itemPrefab.Get()) {
        if (auto* rt = prefab->rectTransform()) {
            // Remembers the swatch size for LayoutItemsAnimated, which spaces the strip by it.
            itemSize = rt->sizeDelta();
        }
        // The sample swatch is a live object, so it is switched off to stay out of view. Its
        // copies need switching on, which BuildPalette does.
        prefab->gameObject()->SetActive(false);
    }
    // Wires one button to one method. The lock is tested at each tap and not at binding, so a lock
    // set later still blocks the button. A button the template lacks is skipped.
    auto bind = [this](engine::Button* button, void (PanelGame::*action)()) {
        if (button != nullptr) {
            button->onClick().AddWeak(this, [this, action] {
                if (!IsLock()) {
                    (this->*action)();
                }
            });
        }
    };
    bind(backMenuebtn.Get(), &PanelGame::OnClickBack);
    bind(locateBtn.Get(), &PanelGame::OnClickLocate);
    if (engine::Button* hint = m_helpTool.Get()) {
        hint->onClick().AddWeak(this, [this] {
            if (!IsLock()) {
                // The count is read at the moment of the tap, so it does not depend on what the
                // badge shows.
                OnHelpUse(Tintwork::DataHelper::GetAwardHintCount());
            }
        });
    }
    // A template that holds the hint widget hands its taps over the same way.
    if (auto* widget = gameObject()->GetComponentInChildren<Tintwork::UI::HelpTool_New>(true)) {
        widget->OnUseHandle = [this](int count) {
            if (!IsLock()) {
                OnHelpUse(count);
            }
        };
        widget->OnAdHandle = [this] { OnHelpAd(); };
    }
    // The tutorial's current step, unless a test or the tutorial set its own answer.
    auto inStep = [](Guide::GuideStepEnum step) {
        return [step] {
            // Asked anew on each call, so the answer follows the tutorial as it moves on. With no
            // guide manager the answer is "not in this step".
            const auto* guide = Tintwork::GuideManager::InstanceNotAutoCreate();
            return guide != nullptr && guide->GetCurType() == step;
        };
    };
    if (!isInUseHintGuideStep) {
        isInUseHintGuideStep = inStep(Guide::GuideStepEnum::useHelp);
    }
    if (!isInPaintPotGuideStep) {
        isInPaintPotGuideStep = inStep(Guide::GuideStepEnum::usePaintPot);
    }
    if (PopVideoController_New* pot = m_PopVideoController.Get()) {
        pot->OnUseHandle = [this](int count, Tintwork::SpecialPaintType mode) {
            if (!IsLock()) {
                OnPotUse(count, mode);
            }
        };
        pot->OnAdHandle = [this] { OnPotAdOffer(); };
    }

    // Another name for m_handlers, the single list of subscription ids for all the events below. A
    // new subscription needs its id pushed here and a matching Remove in OnDestroyWindow; without
    // the second, the list is cleared while the event still holds the handler.
    auto& paint = m_handlers;
    paint.push_back(GameResponse::Paint::onPaintRoom.AddWeak(this, &PanelGame::OnPaintRoom));
    paint.push_back(
        GameResponse::Paint::onFinishRoomGroup.AddWeak(this, &PanelGame::OnFinishRoomGroup));
    paint.push_back(
        GameResponse::Paint::onPreFinishAllPaint.AddWeak(this, &PanelGame::OnPreFinishAllPaint));
    paint.push_back(
        GameResponse::Paint::onFinishAllPaint.AddWeak(this, &PanelGame::OnFinishAllPaint));
    paint.push_back(GameResponse::Paint::onNeedShowOrHideResetViewButton.AddWeak(
        this, &PanelGame::OnNeedShowOrHideResetViewButton));
    paint.push_back(GameResponse::Paint::onPopVideoPaintStatusChanged.AddWeak(
        this, &PanelGame::OnPopVideoPaintStatusChanged));
    paint.push_back(
        GameResponse::Data::onHintCountChanged.AddWeak(this, &PanelGame::OnHintCountChanged));
    paint.push_back(GameResponse::Data::onPopVideoCountChanged.AddWeak(
        this, &PanelGame::OnPopVideoCountChanged));

    auto* scrollRt = scroll ? scroll->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    auto* locateRt =
        locateBtn ? locateBtn->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    auto* potRt = m_PopVideoController
                      ? m_PopVideoController->gameObject()->GetComponent<engine::RectTransform>()
                      : nullptr;
    if (scrollRt != nullptr) {
        // The original height is stored before the strip grows by bannerHeight; the locate button
        // and the pot button are then raised by the same amount. With a bannerHeight of 100, a
        // button at y 200 moves to 300. This must run once per window: a second pass would take
        // the shifted values as the originals and add the height again.
        originalScrollHeight = scrollRt->sizeDelta().y;
        scrollRt->SetSizeDelta({scrollRt->sizeDelta().x, originalScrollHeight + bannerHeight});
    }
    if (locateRt != nullptr) {
        originalLocateBtnAnchorPos = locateRt->anchoredPosition();
        locateRt->SetAnchoredPosition(
            {originalLocateBtnAnchorPos.x, originalLocateBtnAnchorPos.y + bannerHeight});
    }
    if (potRt != nullptr) {
        originalPopVideoPos = potRt->anchoredPosition();
        potRt->SetAnchoredPosition({originalPopVideoPos.x, originalPopVideoPos.y + bannerHeight});
    }
}

void PanelGame::OnDestroyWindow() {
    // Handler ids are unique across events, so each event forgets only its own.
    for (engine::HandlerId id : m_handlers) {
        GameResponse::Paint::onPaintRoom.Remove(id);
        GameResponse::Paint::onFinishRoomGroup.Remove(id);
        GameResponse::Paint::onPreFinishAllPaint.Remove(id);
        GameResponse::Paint::onFinishAllPaint.Remove(id);
        GameResponse::Paint::onNeedShowOrHideResetViewButton.Remove(id);
        GameResponse::Paint::onPopVideoPaintStatusChanged.Remove(id);
        GameResponse::Data::onHintCountChanged.Remove(id);
        GameResponse::Data::onPopVideoCountChanged.Remove(id);
    }
    m_handlers.clear();
}

// ---- show ---------------------------------------------------------------------------------

void PanelGame::OnBeforeShow(const UIWindowContextDataPtr& showData) {
    if (auto* design = gameObject()->GetComponentInChildren<UIDesignSpace>(true)) {
        design->Adapt();
    }
    SetActive(backbtnImgBg.Get(), true);
    if (backMenuebtn) {
        backMenuebtn->SetInteractable(true);
    }
    m_isFinish = false;
    isCanClickReturnBtn_ = true;
    SetActive(locateBtn.Get(), false);
    RefreshCounts();

    Tintwork::IPaintRuntimeData* const* data =
        showData ? showData->Value<Tintwork::IPaintRuntimeData*>(kRuntimeDataKey) : nullptr;
    // There are two ways to have no data: the context holds no such value, or it holds a null
    // pointer. Both end here, before anything below reads the groups.
    if (data == nullptr || *data == nullptr) {
        m_runtimeData = nullptr;
        return;
    }
    if (content) {
        // Puts the strip back at its left end, as the last showing may have left it scrolled. The
        // y position is kept.
        content->SetAnchoredPosition({0, content->anchoredPosition().y});
    }
    m_runtimeData = *data;
    runtimeRoomGroup.clear();
    const auto finished = m_runtimeData->GetFinishedGroups(false);
    const auto remaining = m_runtimeData->GetRemainGroups(false);
    runtimeRoomGroup.assign(finished->begin(), finished->end());
    runtimeRoomGroup.insert(runtimeRoomGroup.end(), remaining->begin(), remaining->end());
    // Finished and remaining groups arrive as two lists and are merged by id: finished 3 and 1
    // with remaining 2 and 4 become 1, 2, 3, 4. OnFinishRoomGroup finds a swatch by its id minus
    // one, so it depends on this order and on ids that run from 1 without gaps.
    std::stable_sort(runtimeRoomGroup.begin(), runtimeRoomGroup.end(),
                     [](const auto& a, const auto& b) { return a->groupID < b->groupID; });
    UpdateProgress(m_runtimeData);
    colorBlockCount_ = static_cast<int>(runtimeRoomGroup.size());
    ForceCheckState();
    PlayBackButtonEntrance();
}

void PanelGame::PlayBackButtonEntrance() {
    engine::UIImage* bg = backbtnImgBg.Get();
    if (bg == nullptr) {
        return;
    }
    // A sequence left from an earlier showing would drive the same scale and alpha as the new one.
    if (m_backSeq) {
        m_backSeq->Kill();
    }
    engine::Transform* t = bg->transform();
    m_backSeq = engine::Tweens::NewSequence(bg);
    // From 0 to 0.2 s the background fades in and grows to 1.1; the appended tween brings it back
    // to 1.0 by 0.4 s. OnAfterHide sets the alpha to 0, which gives the next showing something to
    // fade from.
    m_backSeq->Insert(0, AlphaTo(bg, 1, 0.2f));
    auto grow = engine::Tweens::LocalScale(t, 1.1f, 0.2f);
    grow->SetEase(engine::Ease::OutQuad);
    m_backSeq->Insert(0, grow);
    auto back = engine::Tweens::LocalScale(t, 1.0f, 0.2f);
    back->SetEase(engine::Ease::OutQuad);
    m_backSeq->Append(back);
}

void PanelGame::ForceCheckState() {
    Tintwork::AdManager::CheckVideoStateNow();
}

void PanelGame::OnAfterShow(const UIWindowContextDataPtr&) {
    Tintwork::AdManager::CheckVideoStateNow();
    // Before the first colour is selected, so the pot step keeps its quiet start.
    StartPaintPotGuideTimer();
    BuildPalette();
    m_isFinish = Tintwork::DataHelper::IsPictureHasFinished(UIResponse::_gamePic);
    SetActive(m_helpTool.Get(), !m_isFinish);
    SetActive(m_PopVideoController.Get(), !m_isFinish);
    if (m_isFinish) {
        // A time of 0 starts no hide timer, so the notice stays up.
        ShowNotice(kCompleted, 0);
    } else {
        SetActive(noticeImg.Get(), false);
        // Selects the first swatch that is visible and still has areas to paint. Inactive ones are
        // finished colours that BuildPalette hid. The strip must be built and laid out by now,
        // because selecting also scrolls to the swatch's position.
        for (GameScrollViewItem* item : itemList) {
            if (item->gameObject()->activeSelf() && !GroupFinished(item->itemId())) {
                SelectItem(item);
                break;
            }
        }
    }
    if (progressRoot) {
        progressRoot->gameObject()->SetActive(false);
    }
    Tintwork::AdManager::ShowOrHideBannerAD(true);
    // Lets the first successful paint of this showing write the resume key again.
    isRecorded = false;
    CheckEnterGuide();
}

// ---- hide ---------------------------------------------------------------------------------

void PanelGame::OnBeforeHide(const UIWindowContextDataPtr&) {
    _StopPaintPotCoroutine();
    ClearPalette();
    Tintwork::AdManager::ShowOrHideBannerAD(false);
    // Every normal hide removes the resume key. It therefore survives just when the program ends
    // with this window still open after an area was painted.
    Game::GamePrefs::DeleteKey(Game::PrefKeys::PaintingPicture);
}

void PanelGame::OnAfterHide(const UIWindowContextDataPtr&) {
    if (engine::UIImage* bg = backbtnImgBg.Get()) {
        // Starts the next entrance from a transparent background; see PlayBackButtonEntrance.
        bg->SetColor(WithAlpha(bg->color(), 0));
    }
    // This flag is shared static state. Left on, it would make OnFinishRoomGroup keep finished
    // swatches in the next picture even when the player chose to hide them.
    UIResponse_KW::IsClickPaintAll = false;
}

// ---- progress and paint results -------------------------------------------------------------

void PanelGame::UpdateProgress(Tintwork::IPaintRuntimeData* runtimeData) {
    if (runtimeData == nullptr) {
        return;
    }
    const float progress = runtimeData->CalculateTotalPaintProgress();
    if (UIFillAmount_RoundCorner* ring = finished_progressImg.Get()) {
        ring->SetAmount(0, progress);
    }
    if (engine::UIText* percent = finishedPercentText.Get()) {
        percent->SetText(std::to_string(PaletteRules::PercentFigure(progress)));
    }
}

void PanelGame::OnPaintRoom(Tintwork::PaintRoomArgs& args) {
    UpdateProgress(args.runtimeData);
    if (_curSelectedItem != nullptr && args.runtimeData != nullptr) {
        // Looks for the selected colour among the unfinished groups. A colour that is no longer in
        // that list gets no new fill here; its swatch is handled by OnFinishRoomGroup.
        const auto remaining = args.runtimeData->GetRemainGroups(false);
        for (const auto& group : *remaining) {
            if (group->groupID == _curSelectedItem->id()) {
                _curSelectedItem->SetProgressFillAmount(
                    PaletteRules::GroupProgress(group->allRooms.size(), group->remainRooms.size()));
                break;
            }
        }
    }
    switch (args.result) {
        case Tintwork::PaintResultType::Success:
            if (PopVideoController_New* pot = m_PopVideoController.Get()) {
                pot->PlayCountDownAni();
            }
            // The key is written and saved once per showing, at the first success, and not for
            // every area painted. Opening a picture without painting leaves no key.
            if (!isRecorded) {
                WriteResumeKey();
                isRecorded = true;
            }
            break;
        case Tintwork::PaintResultType::WrongColor:
            ShowNotice(kWrongArea, kNoticeSeconds);
            break;
        default:
            break;
    }
    // The tutorial hears of each result, wrong colours included, after the panel has reacted to
    // it.
    OnGuidePaintResult(args.result);
}

void PanelGame::WriteResumeKey() {
    Game::GamePrefs::SetString(Game::PrefKeys::PaintingPicture, UIResponse::_gamePic);
    Game::GamePrefs::Save();
}

void PanelGame::OnNeedShowOrHideResetViewButton(Tintwork::NeedShowOrHideResetViewButtonArgs args) {
    SetActive(locateBtn.Get(), args.isShow);
}

void PanelGame::OnPopVideoPaintStatusChanged(Tintwork::PopVideoPaintStatusArgs& args) {
    m_potMode = args.status;
    if (notice_Bucket) {
        notice_Bucket->gameObject()->SetActive(args.status != Tintwork::SpecialPaintType::none);
    }
}

void PanelGame::OnHintCountChanged(Tintwork::HintCountChangedArgs&) {
    RefreshCounts();
}

void PanelGame::OnPopVideoCountChanged(Tintwork::PopVideoCountChangedArgs&) {
    RefreshCounts();
}

void PanelGame::RefreshCounts() {
    // A badge shows the count; without the player's data (a negative count) it stays away.
    auto show = [](engine::UIText* t, int count) {
        if (t == nullptr) {
            return;
        }
        t->SetText(std::to_string(count));
        if (engine::Transform* badge = t->transform()->parent()) {
            badge->gameObject()->SetActive(count >= 0);
        }
    };
    show(helpCountText.Get(), Tintwork::DataHelper::GetAwardHintCount());
}

// ---- notice bubble ------------------------------------------------------------------------

void PanelGame::ShowNotice(const std::string& key, float seconds) {
    engine::UIImage* bubble = noticeImg.Get();
    if (bubble == nullptr) {
        return;
    }
    bubble->gameObject()->SetActive(true);
    if (engine::UIText* text = noticeText.Get()) {
        text->SetText(Localised(key));
        // Compares the untranslated key, so the colour does not depend on the player's language:
        // success for the completed text, danger for a wrong area, plain text for the rest.
        const char* token = key == kCompleted ? "success" : key == kWrongArea ? "danger" : "text";
        text->SetColor(UILook::GetColor(token));
    }
    // Without this, the timer of an earlier notice would hide the new one too soon. The old job
    // has to be stopped before m_noticeJob is overwritten, as the handle is the way to reach it.
    if (m_noticeJob.IsRunning()) {
        StopJob(m_noticeJob);
    }
    // No timer is started for a time of 0, nor while the window is inactive; the bubble then stays
    // until something else hides it.
    if (seconds > 0 && gameObject()->activeInHierarchy()) {
        m_noticeJob = StartJob(HideNoticeImg(seconds));
    }
}

engine::Routine PanelGame::HideNoticeImg(float seconds) {
    // The time is cut to whole seconds, so 2.5 waits 2 seconds and 0.9 waits none. The bubble is
    // looked up after the wait because it may have been destroyed meanwhile.
    co_yield engine::WaitForSeconds{std::floor(seconds)};
    if (engine::UIImage* bubble = noticeImg.Get()) {
        bubble->gameObject()->SetActive(false);
    }
}

void PanelGame::PlayFinishRoomParticle(engine::Vector2 screenPos, engine::Color color) {
    engine::ParticleSystem* p = finishRoomParticle.Get();
    if (p == nullptr) {
        return;
    }
    // Position and colour are set before Play, so that the first particles already come out in the
    // right place and colour.
    p->transform()->SetPosition(Tintwork::GameUtil::TransformScreenPos_To_UIWorldPos(screenPos));
    p->SetStartColor(color);
    p->Play();
}

// ---- completion and leaving ---------------------------------------------------------------

void PanelGame::OnPreFinishAllPaint(Tintwork::PreFinishAllPaintArgs&) {
    // Leaving is blocked from here until the next OnBeforeShow. The flag is needed besides the
    // disabled button because OnAndroidBackDown calls OnClickBack directly, without going through
    // the button.
    isCanClickReturnBtn_ = false;
    SetActive(backbtnImgBg.Get(), false);
    if (backMenuebtn) {
        backMenuebtn->SetInteractable(false);
    }
}

void PanelGame::OnFinishAllPaint(Tintwork::FinishAllPaintArgs& args) {
    m_isFinish = true;
    ShowNotice(kCompleted, 0);
    engine::Log::Info("PanelGame: " + args.picNameID + " is complete");
    // Read before Hide is called. If the window is not on screen, the picture is still marked
    // complete below, but no finish window opens.
    const bool wasShown = IsShown();
    if (wasShown) {
        Hide();
        auto data = std::make_shared<UIWindowContextData>("finish");
        data->Set("picName", args.picNameID);
        ShowWindowByName("Panel_finish1", data);
    }
    SetActive(m_PopVideoController.Get(), false);
    SetActive(m_helpTool.Get(), false);
    SetActive(locateBtn.Get(), false);
}

void PanelGame::OnClickBack() {
    // Guards both the button and the Android back key, since each ends up in this method.
    if (!isCanClickReturnBtn_) {
        return;
    }
    RaiseIfHeard(UIResponse::onClickBackMenue, Tintwork::ClickBackMenueArgs{.isFinsh = true});
    Hide();
    auto data = std::make_shared<UIWindowContextData>("back");
    data->Set("come", std::string("refresh"));
    ShowWindowByName("Panel_MainView", data);
}

void PanelGame::OnAndroidBackDown() {
    OnClickBack();
    // The cast gives the null pointer a definite type, so the call resolves to the GameObject
    // form. The tutorial is told of the key even when OnClickBack returned early.
    Tintwork::GuideManager::Instance().OnUIClick(static_cast<engine::GameObject*>(nullptr));
}

void PanelGame::OnClickLocate() {
    const double now = engine::Time::time();
    // Drops taps that follow too soon after the last accepted one. With a clickColdTime of 2, a
    // tap at 10 s works, one at 11 s is ignored and one at 12 s works again; an ignored tap does
    // not restart the wait. m_hasLocated lets the very first tap through whatever the clock shows.
    if (m_hasLocated && now - clickLocateTime < clickColdTime) {
        return;
    }
    m_hasLocated = true;
    clickLocateTime = now;
    RaiseIfHeard(UIResponse::onClickResetEvent, Tintwork::ClickResetEventArgs{});
}

// ---- hint and paint pot -------------------------------------------------------------------

void PanelGame::OnHelpUse(int hintCount) {
    if (_curSelectedItem == nullptr) {
        ShowNotice(kChooseFirst, kNoticeSeconds);
        return;
    }
    // Read before OnGuideHintUse reports the tap, so the branch below goes by the step that was
    // showing when the player tapped.
    const bool inGuide = isInUseHintGuideStep && isInUseHintGuideStep();
    OnGuideHintUse();
    // Tested ahead of the count, so a player in the tutorial gets the hint and not the video, even
    // with a count of 0.
    if (inGuide) {
        RaiseIfHeard(UIResponse::onClickHelpGame,
                     Tintwork::ClickHelpGameArgs{
                         .inGuide = true, .groupId = colorBlock(), .onPlayVideo = {}});
    } else if (hintCount <= 0) {
        OnHelpAd();
    } else {
        RaiseIfHeard(UIResponse::onClickHelpGame,
                     Tintwork::ClickHelpGameArgs{
                         .inGuide = false, .groupId = colorBlock(), .onPlayVideo = {}});
    }
}

void PanelGame::OnHelpAd() {
    if (_curSelectedItem == nullptr) {
        ShowNotice(kChooseFirst, kNoticeSeconds);
        return;
    }
    if (!Tintwork::AdManager::CanWatchVideoAD()) {
        ShowNotice(kAdNotAvailable, kNoticeSeconds);
    }
    RaiseIfHeard(UIResponse::OnClickHelpAdHint,
                 Tintwork::ClickHelpGameAdHintArgs{.groupId = colorBlock(), .onPlayVideo = {}});
}

void PanelGame::OnPotUse(int potCount, Tintwork::SpecialPaintType armed) {
    // With nobody listening for pot requests the tap does nothing at all, not even for the
    // tutorial.
    if (UIResponse_KW::onPopVideoClick.Count() == 0) {
        return;
    }
    const bool inGuide = isInPaintPotGuideStep && isInPaintPotGuideStep();
    // An isPotOfferVisible function set from outside has the last word. Otherwise the pot button
    // is asked, and a missing pot button counts as no offer.
    const bool offer = isPotOfferVisible
                           ? isPotOfferVisible()
                           : m_PopVideoController && m_PopVideoController->IsAdBtnShown();
    const PaletteRules::PotDecision d = PaletteRules::DecidePot(armed, inGuide, potCount, offer);
    // Opening the video offer does not count as using the pot, so the tutorial is not told in that
    // case. In the others it is told before the request goes out.
    if (d.action != PaletteRules::PotAction::OpenOffer) {
        OnGuidePotUse();
    }
    switch (d.action) {
        case PaletteRules::PotAction::Request:
            RaiseIfHeard(UIResponse_KW::onPopVideoClick,
                         Tintwork::PopVideoClickArgs{.specialPaintType = d.mode});
            break;
        case PaletteRules::PotAction::OpenOffer:
            // With a pot button present, the tap is passed on as a click on its ad button; without
            // one, the offer event is raised directly.
            if (m_PopVideoController) {
                m_PopVideoController->SimulateClickAdBtn();
            } else {
                OnPotAdOffer();
            }
            break;
        case PaletteRules::PotAction::Nothing:
            break;
    }
}

void PanelGame::OnPotAdOffer() {
    RaiseIfHeard(UIResponse_KW::onPopVideoAdClick,
                 Tintwork::PopVideoClickAdArgs{.onPlayVideo = {}});
}

// ---- palette ------------------------------------------------------------------------------

bool PanelGame::GroupFinished(int index) const {
    // An index outside the list counts as finished, so it is not taken for a colour still to
    // paint.
    if (index < 0 || index >= static_cast<int>(itemList.size())) {
        return true;
    }
    // The swatch's own flag is enough by itself. Failing that, the live data decides: a group with
    // no remaining area is finished, and a swatch that has no group is not.
    if (itemList[static_cast<size_t>(index)]->isFinish()) {
        return true;
    }
    if (index < static_cast<int>(runtimeRoomGroup.size())) {
        const auto& group = runtimeRoomGroup[static_cast<size_t>(index)];
        return group->remainRooms.empty();
    }
    return false;
}

void PanelGame::BuildPalette() {
    // Destroys the swatches of an earlier showing first; otherwise the new ones would be added
    // behind them and the indexes would no longer match the groups.
    ClearPalette();
    GameScrollViewItem* prefab = itemPrefab.Get();
    if (prefab == nullptr || !content) {
        return;
    }
    const bool hideFinished = Setting(Tintwork::FD::PlayerSettingType::hide_number);
    for (int i = 0; i < colorBlockCount_ && i < static_cast<int>(runtimeRoomGroup.size()); ++i) {
        const Tintwork::RuntimeRoomGroup& group = *runtimeRoomGroup[static_cast<size_t>(i)];
        engine::GameObject* go = engine::Instantiate(prefab->gameObject());
        go->transform()->SetParent(content.Get(), false);
        go->SetName("item_" + std::to_string(group.groupID));
        go->SetActive(true);
        auto* item = go->GetComponent<GameScrollViewItem>();
        // itemId is the position in itemList, while SetId below stores the group's id. For the
        // first group these are usually 0 and 1, so the two must not be swapped.
        item->set_itemId(static_cast<int>(itemList.size()));
        item->RegisterBtnEvent();
        item->SetId(group.groupID);
        item->onClickHandler = [this](GameScrollViewItem* s) { SelectItem(s); };
        // The colour comes from the group's first area; the group's own colour serves when it has
        // no areas, as front() on an empty list is undefined.
        const engine::Color color =
            group.allRooms.empty() ? group.color : group.allRooms.front()->color;
        item->SetBlockColor(color);
        item->SetProgressFillAmount(
            PaletteRules::GroupProgress(group.allRooms.size(), group.remainRooms.size()));
        // A colour counts as finished only when none of its areas remains: a large colour
        // with one area left is still a colour to paint, whatever its share.
        if (!group.allRooms.empty() && group.remainRooms.empty()) {
            item->SetFinished(color);
            if (hideFinished) {
                // A hidden swatch still goes into itemList below, which keeps the indexes in step
                // with the groups. LayoutItems gives it no space.
                go->SetActive(false);
            }
        }
        itemList.push_back(item);
    }
    LayoutItems();
}

void PanelGame::ClearPalette() {
    // The scroll animation is stopped before the swatches go, so it does not carry on moving the
    // strip for a palette that is being replaced.
    if (m_scrollTween) {
        m_scrollTween->Kill();
        m_scrollTween = nullptr;
    }
    for (GameScrollViewItem* item : itemList) {
        engine::Destroy(item->gameObject());
    }
    itemList.clear();
    // The swatch this pointed to has just been handed to Destroy, so keeping the pointer would
    // leave it dangling.
    _curSelectedItem = nullptr;
}

void PanelGame::LayoutItems() {
    if (itemList.empty() || !content) {
        return;
    }
    const engine::Vector2 size = itemList.front()->rectTransform()->sizeDelta();
    std::vector<bool> active;
    for (GameScrollViewItem* item : itemList) {
        active.push_back(item->gameObject()->activeSelf());
    }
    float width = 0;
    // Pivot 0 makes LayoutX return left edges; the loop then adds each swatch's own pivot. A left
    // edge of 20 with width 100 and pivot 0.5 ends at x 70.
    const auto xs = PaletteRules::LayoutX(active, size.x, 0, paddingLeft, spacing, width);
    for (size_t i = 0; i < itemList.size(); ++i) {
        if (!xs[i]) {
            continue;
        }
        engine::RectTransform* rt = itemList[i]->rectTransform();
        rt->SetAnchoredPosition({*xs[i] + size.x * rt->pivot().x, size.y * rt->pivot().y});
    }
    // ScrollToSelected reads the strip's width from here to find how far it may scroll.
    content->SetSizeDelta({width, content->sizeDelta().y});
}

void PanelGame::LayoutItemsAnimated(int from, std::function<void()> onComplete) {
    if (itemList.empty() || from >= static_cast<int>(itemList.size()) || !content) {
        return;
    }
    auto seq = engine::Tweens::NewSequence(content.Get());
    float x = paddingLeft;
    int k = 0;
    for (size_t i = 0; i < itemList.size(); ++i) {
        GameScrollViewItem* item = itemList[i];
        if (!item->gameObject()->activeInHierarchy()) {
            continue;
        }
        engine::RectTransform* rt = item->rectTransform();
        // Swatches before this index stay where they are but still push x along below. Each one
        // that moves starts 0.05 s after the one before, so the third starts at 0.1 s and arrives
        // at 0.3 s.
        if (static_cast<int>(i) >= from) {
            const float target = x + itemSize.x * rt->pivot().x;
            seq->Insert(static_cast<float>(k) * 0.05f,
                        engine::Tweens::To<float>(
                            [rt] { return rt->anchoredPosition().x; },
                            [rt](const float& v) {
                                rt->SetAnchoredPosition({v, rt->anchoredPosition().y});
                            },
                            target, 0.2f, rt));
            ++k;
        }
        x += itemSize.x + spacing;
    }
    // The width jumps to its final value at once while the swatches are still sliding, so a scroll
    // that starts meanwhile uses the final limits.
    content->SetSizeDelta({x, content->sizeDelta().y});
    if (onComplete) {
        seq->OnComplete(std::move(onComplete));
    }
}

void PanelGame::SelectItem(GameScrollViewItem* s) {
    if (s == nullptr) {
        return;
    }
    // Tapping the selected swatch again raises no event and does not scroll; just the tutorial is
    // told.
    if (s == _curSelectedItem) {
        OnGuideSwatchSelected();
        return;
    }
    GameScrollViewItem* previous = _curSelectedItem;
    if (previous != nullptr) {
        previous->SetUnSelected();
        previous->PlayEffect(GameScrollViewItem::EffectType::Shrink);
    }
    // Set before the event is raised, so a handler that asks for colorBlock() gets the new colour.
    _curSelectedItem = s;
    s->SetSelected();
    s->PlayEffect(GameScrollViewItem::EffectType::Amplify);
    RaiseIfHeard(UIResponse::onClickColorBlock,
                 Tintwork::ClickColorBlockArgs{.isRepeat = previous == s, .groudId = s->id()});
    ScrollToSelected();
    OnGuideSwatchSelected();
}

void PanelGame::ScrollToSelected() {
    if (_curSelectedItem == nullptr || !content || !scroll) {
        return;
    }
    engine::RectTransform* viewport = scroll->viewport();
    if (viewport == nullptr) {
        return;
    }
    // Needs the positions and width that LayoutItems has set, both measured in the strip's own
    // space.
    const float target = PaletteRules::ScrollTarget(
        viewport->width(), content->anchoredPosition().x,
        _curSelectedItem->rectTransform()->anchoredPosition().x, content->sizeDelta().x);
    if (m_scrollTween) {
        m_scrollTween->Kill();
    }
    // Ends any movement left from the player's own drag, which would pull against the 0.4 s tween
    // below. The earlier tween was killed for the same reason.
    scroll->StopMovement();
    engine::RectTransform* rt = content.Get();
    m_scrollTween =
        engine::Tweens::To<float>([rt] { return rt->anchoredPosition().x; },
                                  [rt](const float& v) {
                                      rt->SetAnchoredPosition({v, rt->anchoredPosition().y});
                                  },
                                  target, 0.4f, rt);
}

void PanelGame::AutoSelectNextItem() {
    if (!Setting(Tintwork::FD::PlayerSettingType::auto_switch) || _curSelectedItem == nullptr) {
        return;
    }
    std::vector<bool> finished;
    for (size_t i = 0; i < itemList.size(); ++i) {
        finished.push_back(GroupFinished(static_cast<int>(i)));
    }
    // The search starts at the selected swatch itself. If the player has already moved to another
    // unfinished colour while a finish animation ran, that colour is returned and the selection
    // stays there.
    if (auto next = PaletteRules::NextUnfinished(finished, _curSelectedItem->itemId())) {
        SelectItem(itemList[static_cast<size_t>(*next)]);
    }
}

void PanelGame::OnFinishRoomGroup(Tintwork::FinishRoomGroupArgs& args) {
    // Group ids start at 1 and list positions at 0, so group 5 is itemList[4].
    const int index = args.groupID - 1;
    if (index < 0 || index >= static_cast<int>(itemList.size())) {
        return;
    }
    GameScrollViewItem* item = itemList[static_cast<size_t>(index)];
    item->BeginFinish();
    // With finished numbers hidden, the selection moves on at once and the swatch flies off.
    // Otherwise, and while everything is being painted in one go, the swatch stays in the strip
    // and the selection moves when its animation ends.
    if (Setting(Tintwork::FD::PlayerSettingType::hide_number) && !UIResponse_KW::IsClickPaintAll) {
        AutoSelectNextItem();
        PlayVanishAnimation(index);
    } else {
        // The animation can outlast the window, so its callback holds a weak reference and checks
        // it before use.
        engine::WeakRef<PanelGame> self(this);
        PlayFinishAnimation(index, [self] {
            if (PanelGame* panel = self.Get()) {
                panel->AutoSelectNextItem();
            }
        });
    }
}

void PanelGame::PlayFinishAnimation(int index, std::function<void()> onComplete) {
    GameScrollViewItem* item = itemList[static_cast<size_t>(index)];
    engine::UIImage* white = item->progressImgWhite.Get();
    engine::UIImage* badge = item->finishImg.Get();
    engine::UIImage* block = item->img_block.Get();
    engine::UIImage* burst = item->tweenImg.Get();
    engine::UIImage* small = item->progressImgSmall.Get();
    // The colour is copied now, at full alpha, because the block itself fades to transparent
    // during the animation.
    const engine::Color c =
        block != nullptr ? WithAlpha(block->color(), 1) : engine::Color::White();
    if (white != nullptr) {
        white->gameObject()->SetActive(true);
        white->SetColor(engine::Color(0, 1, 0, 1));
    }
    if (badge != nullptr) {
        badge->SetColor(c);
    }
    auto seq = engine::Tweens::NewSequence(item);
    // A copy of the frame list goes into the tween, which therefore does not reach back into the
    // panel for it.
    const auto frames = finishSprite;
    if (badge != nullptr && !frames.empty()) {
        badge->SetSprite(frames.front());
        auto anim = engine::Tweens::Float(
            0, static_cast<float>(frames.size()), 0.4f,
            [badge, frames](float v) {
                // The value runs from 0 to the number of frames, so its last step is one past the
                // end and is held at the last frame. With 4 frames, 2.6 shows frame 2 and 4.0
                // shows frame 3. Negative values are raised to 0 before the cast to an unsigned
                // type.
                const size_t i =
                    std::min(frames.size() - 1, static_cast<size_t>(std::max(0.0f, v)));
                badge->SetSprite(frames[i]);
            },
            badge);
        // A linear pace gives each frame the same share of the 0.4 s.
        anim->SetEase(engine::Ease::Linear);
        seq->Insert(0, anim);
    }
    if (burst != nullptr) {
        burst->gameObject()->SetActive(true);
        seq->Insert(0, engine::Tweens::LocalScale(burst->transform(), 1.5f, 0.4f));
        seq->Insert(0, AlphaTo(burst, 0, 0.4f));
    }
    if (block != nullptr) {
        seq->Insert(0, AlphaTo(block, 0, 0.4f));
    }
    if (white != nullptr) {
        // Second half, from 0.4 to 0.8 s: the white overlay takes the swatch's colour while fading
        // out, as the small image fades in with that colour.
        seq->Insert(0.4f, ColorTo(white, WithAlpha(c, 0), 0.4f));
    }
    if (small != nullptr) {
        // The small image is switched on at 0.4 s with alpha 0, so it stays unseen during the
        // first half and does not flash before its fade.
        seq->InsertCallback(0.4f, [small] {
            small->gameObject()->SetActive(true);
            small->SetColor(WithAlpha(small->color(), 0));
        });
        seq->Insert(0.4f, ColorTo(small, WithAlpha(c, 1), 0.4f));
    }
    // An entry of no length, so the sequence holds something even when the swatch has none of the
    // images above. The timing does not change.
    seq->AppendInterval(0);
    seq->OnComplete([onComplete] {
        if (onComplete) {
            onComplete();
        }
    });
}

void PanelGame::PlayVanishAnimation(int index) {
    GameScrollViewItem* item = itemList[static_cast<size_t>(index)];
    engine::RectTransform* layer = itemAniTransform.Get();
    const engine::Color c =
        item->img_block ? WithAlpha(item->img_block->color(), 1) : engine::Color::White();
    if (engine::ParticleSystem* p = particle.Get()) {
        // From the swatch's colour to white, fading from full to 0.2.
        const engine::Gradient gradient({{0, c}, {1, engine::Color::White()}}, {{0, 1}, {1, 0.2f}});
        p->SetStartColor(gradient.Evaluate(0), gradient.Evaluate(1));
        p->colorOverLifetimeEnabled = true;
        p->colorOverLifetime = gradient;
    }
    engine::WeakRef<PanelGame> self(this);
    engine::WeakRef<GameScrollViewItem> original(item);
    // Closes the gap in the strip. The original gets its alpha back before it is switched off, so
    // it is not left transparent if it is shown again. Both references are weak because this may
    // run after the panel or the swatch is gone.
    auto slide = [self, original, index] {
        PanelGame* panel = self.Get();
        GameScrollViewItem* it = original.Get();
        if (panel == nullptr || it == nullptr) {
            return;
        }
        it->canvasGroup()->SetAlpha(1);
        it->gameObject()->SetActive(false);
        // The vanished swatch is inactive by now and takes no space, so the ones to its right move
        // left.
        panel->LayoutItemsAnimated(index + 1, nullptr);
    };
    // Without a layer to fly in there is no copy to animate, and the swatch just disappears.
    if (layer == nullptr) {
        slide();
        return;
    }
    engine::GameObject* copyGo = engine::Instantiate(item->gameObject());
    copyGo->transform()->SetParent(layer, false);
    // The world position is set after the change of parent, so the copy starts exactly over the
    // original although its layer has another origin.
    copyGo->transform()->SetPosition(item->transform()->position());
    auto* copy = copyGo->GetComponent<GameScrollViewItem>();
    engine::CanvasGroup* copyGroup = copy->canvasGroup();
    copyGroup->SetBlocksRaycasts(false);
    // The original turns transparent but stays active, which holds its place until slide runs.
    // This comes after the copy was made, or the copy would start out transparent too.
    item->canvasGroup()->SetAlpha(0);
    engine::Transform* t = copyGo->transform();
    auto* copyRt = copyGo->GetComponent<engine::RectTransform>();

    auto seq = engine::Tweens::NewSequence(copyGo);
    // Width and height are animated separately, to 0.8 and 1.2, for a squeezed look during the
    // first 0.25 s. Each setter reads the current scale and changes one axis, so the two tweens do
    // not overwrite each other.
    seq->Insert(0, engine::Tweens::To<float>([t] { return t->localScale().x; },
                                             [t](const float& v) {
                                                 auto s = t->localScale();
                                                 t->SetLocalScale({v, s.y, s.z});
                                             },
                                             0.8f, 0.25f, copyGo));
    auto stretchY = engine::Tweens::To<float>([t] { return t->localScale().y; },
                                              [t](const float& v) {
                                                  auto s = t->localScale();
                                                  t->SetLocalScale({s.x, v, s.z});
                                              },
                                              1.2f, 0.25f, copyGo);
    // The strip starts to close up at 0.25 s, when the stretch is complete, while the copy is
    // still rising.
    stretchY->OnComplete(slide);
    seq->Insert(0, stretchY);
    seq->Insert(0.25f, engine::Tweens::LocalScale(t, 1.0f, 0.25f));
    if (copyRt != nullptr) {
        // Read after the copy has been placed over the original, so the rise of 260 units begins
        // there.
        const engine::Vector2 start = copyRt->anchoredPosition();
        auto rise = engine::Tweens::To<engine::Vector2>(
            [copyRt] { return copyRt->anchoredPosition(); },
            [copyRt](const engine::Vector2& v) { copyRt->SetAnchoredPosition(v); },
            start + engine::Vector2{0, 260}, 0.5f, copyGo);
        engine::WeakRef<engine::GameObject> copyRef(copyGo);
        // At the top, after 0.5 s, the particles burst from where the copy is then. Their colours
        // were set at the start of this method.
        rise->OnComplete([self, copyRef] {
            PanelGame* panel = self.Get();
            engine::GameObject* go = copyRef.Get();
            if (panel == nullptr || go == nullptr) {
                return;
            }
            if (engine::ParticleSystem* p = panel->particle.Get()) {
                p->transform()->SetPosition(go->transform()->position());
                p->Play();
            }
        });
        seq->Insert(0, rise);
    }
    // The copy shakes from 0.5 to 1.0 s, then shrinks and fades until 1.25 s, when it is
    // destroyed.
    seq->Insert(0.5f, engine::Tweens::PunchRotation(t, {0, 0, 30}, 0.5f, 10, 1.0f));
    seq->Insert(1.0f, engine::Tweens::LocalScale(t, 0.0f, 0.25f));
    seq->Insert(1.0f, engine::Tweens::Float(
                          1, 0, 0.25f, [copyGroup](float a) { copyGroup->SetAlpha(a); }, copyGo));
    seq->OnComplete([copyGo] { engine::Destroy(copyGo); });
}

// ---- template -----------------------------------------------------------------------------

const engine::ComponentFields<PanelGame>& PanelGame::Fields() {
    using P = PanelGame;
    // Makes the setter for one reference member: it wraps the raw pointer the template loader
    // found in that member's own WeakRef type, so one lambda serves every reference in the table
    // below.
    auto ref = [](auto P::*member) {
        using W = std::remove_reference_t<decltype(std::declval<P&>().*member)>;
        using X = typename engine::component_fields::WeakTarget<W>::type;
        return [member](P& p, X* x) { p.*member = W(x); };
    };
    // Built once, on the first call, and shared afterwards. The quoted names are the keys a
    // template uses, so renaming one breaks the templates that hold it.
    static const auto fields =
        engine::ComponentFields<P>()
            .Reference("itemPrefab", &P::itemPrefab, ref(&P::itemPrefab))
            .Reference("scroll", &P::scroll, ref(&P::scroll))
            .Reference("content", &P::content, ref(&P::content))
            .Reference("backMenuebtn", &P::backMenuebtn, ref(&P::backMenuebtn))
            .Reference("backbtnImgBg", &P::backbtnImgBg, ref(&P::backbtnImgBg))
            .Reference("m_helpTool", &P::m_helpTool, ref(&P::m_helpTool))
            .Reference("helpCountText", &P::helpCountText, ref(&P::helpCountText))
            .Reference("noticeText", &P::noticeText, ref(&P::noticeText))
            .Reference("noticeImg", &P::noticeImg, ref(&P::noticeImg))
            .Reference("notice_Bucket", &P::notice_Bucket, ref(&P::notice_Bucket))
            .Reference("m_PopVideoController", &P::m_PopVideoController,
                       ref(&P::m_PopVideoController))
            .Add(
                "finishSprite", &P::finishSprite,
                [](P& p, std::vector<std::shared_ptr<engine::Sprite>> frames) {
                    p.finishSprite = std::move(frames);
                },
                [](const nlohmann::json& v) {
                    if (!v.is_array()) {
                        throw std::runtime_error("finishSprite must be a list of \"atlas/name\"");
                    }
                    std::vector<std::shared_ptr<engine::Sprite>> frames;
                    for (const auto& item : v) {
                        frames.push_back(engine::UiTemplates::ReadSprite(item));
                    }
                    return frames;
                })
            .Reference("locateBtn", &P::locateBtn, ref(&P::locateBtn))
            .Reference("finished_progressImg", &P::finished_progressImg,
                       ref(&P::finished_progressImg))
            .Reference("finishedPercentText", &P::finishedPercentText, ref(&P::finishedPercentText))
            .Reference("progressRoot", &P::progressRoot, ref(&P::progressRoot))
            .Reference("itemAniTransform", &P::itemAniTransform, ref(&P::itemAniTransform))
            .Reference("particle", &P::particle, ref(&P::particle))
            .Reference("finishRoomParticle", &P::finishRoomParticle, ref(&P::finishRoomParticle));
    return fields;
}

engine::Component* PanelGame::CloneInto(engine::GameObject* target) const {
    // Copies through the same table that reads templates, so a new template field has to be added
    // there to be carried into the clone.
    return Fields().Clone(*this, target);
}

HUEBERRY_UI_WINDOW(PanelGame);

namespace {
// The template types of the painting screen are known before any template can name them.
const bool s_templatesRegistered = [] {
    // Runs while static objects are initialised, and the bool exists just to trigger it.
    // PanelGame::Fields is ready even this early because its table is a function-local static,
    // built on first use.
    PaintScreenTemplates::Register();
    return true;
}();
}  // namespace

}  // namespace Game::UI
