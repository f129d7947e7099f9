#pragma once
// Panel_Gallery: page 0 of the home window. A vertical list with one row per picture
// category of the catalogue, in catalogue order, under a header with the settings button and
// the pencil counter (the header moves with the list). With an interface theme the theme's
// top banner sits above the header with a button that explains the theme. Pulling the list
// down past its top shows a random tip while the list stays pulled down, then it scrolls back.
//
// Template fields: scrollView, btn_setting, lb_tip, headPanle, tokenNum, m_tal,
// m_tipSwitchObj, dynamicUIObj, dynamicUITopBanner, dynamicUITopBannerRoot, dynamicBtnIcon,
// dynamicBtn.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "ui/framework/PageView.h"
#include "ui/framework/ScrollView.h"

namespace engine {
class Button;
class UIImage;
class UIText;
template <class T>
class ComponentFields;
}  // namespace engine

namespace Tintwork {

struct TokenNumChangeArgs;
class PictureList;
class TipsAnimationListener;

class Panel_Gallery : public Game::UI::PageViewItem {
public:
    static constexpr const char* kSettingWindow = "Panel_Setting";
    static constexpr const char* kThemeTipWindow = "Panel_UITheamTipView";
    static constexpr float kBottomPadding = 80;
    static constexpr float kRowTopLimit = -34;
    static constexpr float kRowBottomMargin = 175;
    static constexpr float kMinStep = 2;

    // ---- template fields
    engine::WeakRef<Game::UI::ScrollView> scrollView;
    engine::WeakRef<engine::Button> btn_setting;
    engine::WeakRef<engine::UIText> lb_tip;
    engine::WeakRef<engine::RectTransform> headPanle;
    engine::WeakRef<engine::UIText> tokenNum;
    engine::WeakRef<TipsAnimationListener> m_tal;
    engine::WeakRef<engine::GameObject> m_tipSwitchObj;
    engine::WeakRef<engine::GameObject> dynamicUIObj;
    engine::WeakRef<engine::RectTransform> dynamicUITopBanner;
    engine::WeakRef<engine::RectTransform> dynamicUITopBannerRoot;
    engine::WeakRef<engine::UIImage> dynamicBtnIcon;
    engine::WeakRef<engine::Button> dynamicBtn;

    // ---- constructor values
    float m_tipOffsetY = 140;
    float m_backTime = 0.2f;
    static const std::array<const char*, 8>& tipText();

    void Init() override;
    void Refresh() override;
    void ReLoadData() override;
    // Every row but the feature row reloads.
    void ReLoadDataWithOutFeature();
    void RefreshTokenNum();

    void OnWindowBeforeShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnWindowBeforeHide(const Game::UI::UIWindowContextDataPtr& hideData) override;
    void OnBeforeShow() override;
    void OnBeforeHide() override;
    void OnShow() override;

    void OnTipScrollback();
    void OnTipAnimationEnd();
    void OnTweenerUpdate();

    const std::vector<engine::WeakRef<PictureList>>& rows() const { return _itemList; }
    // The screen's height in canvas units (the unit of the rows' positions).
    static float CanvasHeight();
    bool isTipShowing() const { return m_tipAnimationRun; }

    static const engine::ComponentFields<Panel_Gallery>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

    // The list's handlers (public so that a test can drive them without a finger).
    void __OnValueChanged(engine::Vector2 last, engine::Vector2 current);
    void __OnScrollEnd();

protected:
    void OnDestroy() override;

private:
    void __Init();
    void __InitItem();
    void CheckAndShowDynamicUI();
    void __ShowTips();
    void ResetTip();
    void ResetScrollBack();
    void OnClickSetting();
    void OnClickTheme();
    void OnTokenNumChange(TokenNumChangeArgs& args);
    void SetFollowY(float contentY);

    bool _isInit = false;
    std::vector<engine::WeakRef<PictureList>> _itemList;
    engine::WeakRef<engine::RectTransform> _headTran;
    engine::Vector2 _originPos_head;
    engine::Vector2 _originPos_topBanner;
    bool m_tipAnimationRun = false;
    engine::TweenPtr m_scrollBackTweener;
    engine::HandlerId _tokenSub = 0;
};

}  // namespace Tintwork
