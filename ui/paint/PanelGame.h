#pragma once
// PanelGame: the window over the picture while it is painted. The picture, its taps, pan and
// zoom belong to the painting engine; this window carries the controls around it (palette,
// hint and paint-pot buttons, back, the reset-view "locate" button, the overall progress ring
// and percent, the notice bubble, the armed-pot notice), turns their taps into hub events,
// mirrors the engine's paint events, keeps the resume key of the picture in progress and, when
// the picture is complete, hides itself and opens the completion screen.
//
// Opened with the context key "runtimeData" (an IPaintRuntimeData* of the painting in
// progress); "UIResponse::_gamePic" names the picture. Hidden by back and by completion,
// never destroyed while the game runs.
//
// Template "UI/Prefabs/NewVersion/Panel_game": the root carries the component "PanelGame",
// whose properties reference the bound elements (see Fields()).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Job.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "game/common/GameResponseArgs.h"
#include "game/common/HubEnums.h"
#include "paint/painting/RuntimeRoom.h"
#include "ui/framework/BaseWindow.h"

namespace engine {
class Button;
class ParticleSystem;
class RectTransform;
class ScrollRect;
class Sprite;
class UIImage;
class UIText;
template <class T>
class ComponentFields;
}  // namespace engine

namespace Game::UI {

class GameScrollViewItem;
class PopVideoController_New;
class UIFillAmount_RoundCorner;

class PanelGame : public BaseWindow {
public:
    // ---- bound in the template -----------------------------------------------------------
    engine::WeakRef<GameScrollViewItem> itemPrefab;
    engine::WeakRef<engine::ScrollRect> scroll;
    engine::WeakRef<engine::RectTransform> content;
    engine::WeakRef<engine::Button> backMenuebtn;
    engine::WeakRef<engine::UIImage> backbtnImgBg;
    // The hint button and its count badge.
    engine::WeakRef<engine::Button> m_helpTool;
    engine::WeakRef<engine::UIText> helpCountText;
    engine::WeakRef<engine::UIText> noticeText;
    engine::WeakRef<engine::UIImage> noticeImg;
    engine::WeakRef<engine::Transform> notice_Bucket;
    engine::WeakRef<PopVideoController_New> m_PopVideoController;
    std::vector<std::shared_ptr<engine::Sprite>> finishSprite;
    engine::WeakRef<engine::Button> locateBtn;
    engine::WeakRef<UIFillAmount_RoundCorner> finished_progressImg;
    engine::WeakRef<engine::UIText> finishedPercentText;
    engine::WeakRef<engine::Transform> progressRoot;
    engine::WeakRef<engine::RectTransform> itemAniTransform;
    engine::WeakRef<engine::ParticleSystem> particle;
    engine::WeakRef<engine::ParticleSystem> finishRoomParticle;

    // ---- constants ------------------------------------------------------------------------
    static constexpr float kNoticeSeconds = 2;
    static constexpr float kFinishedProgress = 0.998f;
    static constexpr const char* kRuntimeDataKey = "runtimeData";
    // The paint-pot tutorial waits this long after a show, then offers itself for a colour
    // with more than kPaintPotGuideAreas areas left.
    static constexpr float kPaintPotGuideDelay = 30;
    static constexpr size_t kPaintPotGuideAreas = 30;

    // ---- what other windows and the tutorial read -----------------------------------------
    // The selected swatch's group number, 0 when none is selected.
    int colorBlock() const;
    bool isFinish() const { return m_isFinish; }
    bool isCanClickReturnBtn() const { return isCanClickReturnBtn_; }
    int colorBlockCount() const { return colorBlockCount_; }
    const std::vector<GameScrollViewItem*>& items() const { return itemList; }
    GameScrollViewItem* selectedItem() const { return _curSelectedItem; }
    engine::ScrollRect* scrollRect() const { return scroll.Get(); }

    // ---- operations ------------------------------------------------------------------------
    // Shows the localised text of key in the bubble and hides it after `seconds` (whole
    // seconds); a notice shown while another waits restarts the wait. seconds <= 0: stays.
    void ShowNotice(const std::string& key, float seconds);
    void ForceCheckState();
    // Plays the burst at a screen point (pixels, origin bottom left) in a colour.
    void PlayFinishRoomParticle(engine::Vector2 screenPos, engine::Color color);
    // Taps play no particle on this screen.
    void CheckPlayRoomParticle(const Tintwork::PaintRoomArgs&) {}
    // Selects swatch s as a tap on it does.
    void SelectItem(GameScrollViewItem* s);

    // ---- the controls' actions (the widgets call these) -----------------------------------
    void OnClickBack();
    void OnClickLocate();
    // The hint widget was used with n hints left / asked for a video.
    void OnHelpUse(int hintCount);
    void OnHelpAd();
    // The paint-pot button with n pots left, the pot mode now armed.
    void OnPotUse(int potCount, Tintwork::SpecialPaintType armed);
    void OnPotAdOffer();

    // ---- seams to the tutorial and the paint-pot offer -----------------------------------
    // Whether the use-hint / paint-pot tutorial step is shown now (none: never).
    std::function<bool()> isInUseHintGuideStep;
    std::function<bool()> isInPaintPotGuideStep;
    // Whether the paint-pot video offer is on screen (none: the pot control's offer button).
    std::function<bool()> isPotOfferVisible;

    static const engine::ComponentFields<PanelGame>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnAfterShow(const UIWindowContextDataPtr& showData) override;
    void OnBeforeHide(const UIWindowContextDataPtr& hideData) override;
    void OnAfterHide(const UIWindowContextDataPtr& hideData) override;
    void OnClickButton(engine::GameObject* go) override;
    void OnAndroidBackDown() override;
    void OnDestroyWindow() override;

private:
    // hub reactions
    void OnPaintRoom(Tintwork::PaintRoomArgs& args);
    void OnFinishRoomGroup(Tintwork::FinishRoomGroupArgs& args);
    void OnPreFinishAllPaint(Tintwork::PreFinishAllPaintArgs& args);
    void OnFinishAllPaint(Tintwork::FinishAllPaintArgs& args);
    void OnNeedShowOrHideResetViewButton(Tintwork::NeedShowOrHideResetViewButtonArgs args);
    void OnPopVideoPaintStatusChanged(Tintwork::PopVideoPaintStatusArgs& args);
    void OnHintCountChanged(Tintwork::HintCountChangedArgs& args);
    void OnPopVideoCountChanged(Tintwork::PopVideoCountChangedArgs& args);

    // tutorial steps of this screen (PanelGameGuide.cpp)
    void StartPaintPotGuideTimer();
    void _StopPaintPotCoroutine();
    engine::Routine PaintPotGuideTimer();
    void CheckEnterGuide();
    void CheckPaintOneGuide();
    void OnGuidePaintResult(Tintwork::PaintResultType result);
    void CheckUseHelpGuide();
    void OnGuideSwatchSelected();
    void CheckPaintPotGuide();
    void OnGuideHintUse();
    void OnGuidePotUse();
    const Tintwork::RuntimeRoomGroup* SelectedGroup() const;
    engine::GameObject* HintIcon() const;
    engine::GameObject* PotIcon() const;

    // palette
    void BuildPalette();
    void ClearPalette();
    void LayoutItems();
    void LayoutItemsAnimated(int from, std::function<void()> onComplete);
    void ScrollToSelected();
    void AutoSelectNextItem();
    void PlayFinishAnimation(int index, std::function<void()> onComplete);
    void PlayVanishAnimation(int index);
    bool GroupFinished(int index) const;
    void SetChecked(GameScrollViewItem* s);

    void UpdateProgress(Tintwork::IPaintRuntimeData* runtimeData);
    void RefreshCounts();
    void WriteResumeKey();
    void PlayBackButtonEntrance();
    engine::Routine HideNoticeImg(float seconds);

    bool m_isFinish = false;
    int colorBlockCount_ = 10;
    std::vector<Tintwork::RuntimeRoomGroupPtr> runtimeRoomGroup;
    engine::Vector2 itemSize;
    std::vector<GameScrollViewItem*> itemList;
    GameScrollViewItem* _curSelectedItem = nullptr;
    float paddingLeft = 34;
    float spacing = 34;
    float clickColdTime = 1.5f;
    double clickLocateTime = 0;
    bool m_hasLocated = false;
    bool isCanClickReturnBtn_ = true;
    float originalScrollHeight = 0;
    engine::Vector2 originalPopVideoPos;
    engine::Vector2 originalLocateBtnAnchorPos;
    float bannerHeight = 160;
    bool isRecorded = false;
    Tintwork::SpecialPaintType m_potMode = Tintwork::SpecialPaintType::none;
    Tintwork::IPaintRuntimeData* m_runtimeData = nullptr;
    engine::JobHandle m_noticeJob;
    engine::JobHandle CheckPaintPotCoroutine;
    engine::SequencePtr m_backSeq;
    engine::TweenPtr m_scrollTween;
    std::vector<engine::HandlerId> m_handlers;
};

}  // namespace Game::UI
