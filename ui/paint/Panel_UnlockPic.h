#pragma once
// The locked-picture dialog and the popup that shows pencils just received.
//
// Panel_UnlockPic shows a picture that has a pencil price and offers to unlock it: with pencils
// at the full price, or, when the picture is on the day's sale, at the sale price after a
// rewarded video. The wallet charges only once the unlock is recorded and refuses a second
// unlock, so the dialog just asks for the purchase and waits for the wallet's answer; on it the
// dialog closes and calls the opener back with whether the sale price was paid. Below the card
// a cat offers free pencils for a video a few times a day; each watched video pays once, also
// when its answer arrives after the dialog was closed and opened again.
//
// Panel_GetTokenTipView shows the pencils just received (context "count").

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "ui/framework/BaseWindow.h"
#include "ui/framework/IWindowAnimation.h"

namespace Game::UI {
class FrameAnimationPlayer;
}

namespace Tintwork {
class PictureData;
class PictureItem;
struct PicPayClass;
struct SalePictureInfo;
}  // namespace Tintwork

namespace Tintwork::UI {

// A popup whose body (found by name) and background mask move in with PopupOpen2 and out
// with PopupClose2.
class BodyPopup : public Game::UI::BaseWindow, public Game::UI::IWindowAnimation {
public:
    void EnterAnimation(const Game::UI::UIWindowContextDataPtr& showData,
                        std::function<void()> onComplete) override;
    void ExitAnimation(const Game::UI::UIWindowContextDataPtr& hideData,
                       std::function<void()> onComplete) override;
    engine::RectTransform* Body() const { return m_body.Get(); }

protected:
    // Finds the body; call first in OnInit.
    void FindBody(const char* name);
    engine::GameObject* Child(const char* name) const;
    static void SetActiveOf(engine::GameObject* go, bool on);
    template <class T>
    T* ChildComponent(const char* name) const {
        engine::GameObject* go = Child(name);
        return go != nullptr ? go->GetComponent<T>() : nullptr;
    }

private:
    engine::WeakRef<engine::RectTransform> m_body;
};

class Panel_UnlockPic : public BodyPopup {
public:
    // Price colour when the balance is too low.
    static constexpr engine::Color kRedColor{219 / 255.0f, 49 / 255.0f, 49 / 255.0f, 1};
    // Global setting: how many free-pencil videos a day are offered.
    static constexpr int kMaxADTokenCountConfig = 2002;
    static constexpr float kToastSeconds = 1.5f;
    static constexpr float kToastFadeSeconds = 0.5f;

    // Shows the dialog for a picture; `action(isSale)` runs once the picture is unlocked.
    static Panel_UnlockPic* ShowUnlockPicPanel(const std::string& PicName, PictureItem* item,
                                               std::function<void(bool)> action);

    void OnTokenBtnClick();
    void OnTokenDisCountBtnClick();
    void OnADBtnClick();

    const PictureData* picData() const { return m_picData.get(); }
    bool canWatchVidio() const { return m_canWatchVidio; }
    int ADGetToken() const { return m_ADGetToken; }
    int MaxADTokenCount() const { return m_MaxADTokenCount; }
    // The cat is out and waving its bubble.
    bool catShown() const;
    engine::RectTransform* rootPanel() const { return Body(); }

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnAfterShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnAfterHide(const Game::UI::UIWindowContextDataPtr& hideData) override;
    void OnClickButton(engine::GameObject* go) override;
    void OnClickBgMask() override;
    void OnAndroidBackDown() override;
    void OnDestroyWindow() override;

private:
    void RefreshForPic(const std::string& picId);
    void ShowPicture();
    void SetBtns();
    void SetADDPanel();
    void ApplyVideoState();
    void CheckShowCatAni();
    void PlayCatAni();
    void StopCatAni();
    const PicPayClass* PencilPrice() const;
    const SalePictureInfo* Sale() const;
    void ToastNotEnough();
    void ToastAdNotReady();
    void OnPaySuccess(bool isSale);

    engine::WeakRef<engine::UIRawImage> picRawImage;
    engine::WeakRef<engine::UIText> desTxt;
    engine::WeakRef<engine::RectTransform> buttonPanel;
    engine::WeakRef<engine::GameObject> bigTokenBtn;
    engine::WeakRef<engine::UIText> bigTokenBtnTxt;
    engine::WeakRef<engine::GameObject> tokenRow;
    engine::WeakRef<engine::GameObject> tokenBtn;
    engine::WeakRef<engine::UIText> tokenBtnTxt;
    engine::WeakRef<engine::GameObject> tokenDisCountBtn;
    engine::WeakRef<engine::UIText> tokenDisCountBtnTxt;
    engine::WeakRef<engine::GameObject> ADPanel;
    engine::WeakRef<engine::GameObject> ADBtn;
    engine::WeakRef<engine::UIText> ADAmountTxt;
    engine::WeakRef<Game::UI::FrameAnimationPlayer> catAni;
    engine::WeakRef<engine::Transform> bubble;

    engine::Color orginTxtColor{1, 1, 1, 1};
    std::shared_ptr<PictureData> m_picData;
    std::function<void(bool)> PaySuccessCallBack;
    engine::WeakRef<PictureItem> pictureItem;
    float orgin_panelHeight = 0;
    float orgin_btnPanelHeight = 0;
    engine::TweenPtr catTween;
    engine::TweenPtr catTween1;
    bool m_canWatchVidio = false;
    int m_ADGetToken = 0;
    int m_MaxADTokenCount = 0;
    // Counts picture loads, so a late texture of an earlier picture is dropped.
    int m_loadTicket = 0;

    engine::HandlerId m_payHook = 0;
    engine::HandlerId m_balanceHook = 0;
    engine::HandlerId m_videoHook = 0;
};

class Panel_GetTokenTipView : public BodyPopup {
public:
    static Panel_GetTokenTipView* ShowGetTokenTipView(int count);
    int shownCount() const { return m_count; }

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& property) override;
    void OnInit() override;
    void OnShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnClickButton(engine::GameObject* go) override;
    void OnClickBgMask() override;
    void OnAndroidBackDown() override;

private:
    int m_count = 0;
};

}  // namespace Tintwork::UI
