#pragma once
// The interface side of the event hub: commands the interface gives the logic, notices
// between windows, and a little shared interface state (the picture being entered, the record
// of the last tapped picture, view flags). Process-wide and static; its lists start empty and
// are never cleared, so every subscriber removes its own handler when it goes away (or binds
// it with AddWeak to its component). Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "HubEvent.h"
#include "UIResponseArgs.h"

namespace Tintwork {

class UIResponse final {
public:
    UIResponse() = delete;

    // ---- events --------------------------------------------------------------------------
    static inline Hub::SharedEvent<ClickBackMenueArgs> onClickBackMenue;
    static inline Hub::SharedEvent<ClickColorBlockArgs> onClickColorBlock;
    static inline Hub::SharedEvent<ClickColorBlock_OrginArgs> onClickColorBlock_Orgin;
    static inline Hub::SharedEvent<EnterTintworkArgs> onEnterTintwork;
    static inline Hub::SharedEvent<ClickMenueArgs> onClickMenue;
    static inline Hub::SharedEvent<ClickRePaintArgs> onClickRePaint;
    static inline Hub::SharedEvent<RefreshViewDataArgs> onRefreshViewData;
    static inline Hub::SharedEvent<ClickHelpGameArgs> onClickHelpGame;
    static inline Hub::SharedEvent<ClickHelpGameAdHintArgs> OnClickHelpAdHint;
    static inline Hub::SharedEvent<ClickPaintedArgs> onClickPainted;
    static inline Hub::SharedEvent<ClickChooseMenueArgs> onClickChooseMenue;
    static inline Hub::SharedEvent<UIDataInitFinishArgs> OnUIDataInitFinish;
    static inline engine::Event<> onGalleryShow;
    static inline Hub::SharedEvent<ClickBottomMenueArgs> onClickBottomMenue;
    static inline Hub::SharedEvent<ClickDetailBtnArgs> onClickDetailBtn;
    static inline Hub::SharedEvent<ClickFinshBtnArgs> onClickFinshBtn;
    static inline Hub::SharedEvent<ClickDeleteMyPaintArgs> onClickDeleteMyPaint;
    static inline Hub::SharedEvent<ClickResetEventArgs> onClickResetEvent;
    static inline Hub::SharedEvent<LoadingViewClickBackBtnArgs> onLoadingViewClickBackBtn;
    static inline Hub::SharedEvent<EnterGameLoadPicFaildArgs> onEnterGameLoadPicFaild;
    static inline Hub::SharedEvent<LoadingPicArgs> onLoadingPic;
    static inline Hub::SharedEvent<ClickRetryBtnArgs> onClickRetryBtn;
    static inline Hub::SharedEvent<PaintPlaybackHelperPlayFinishArgs>
        onPaintPlaybackHelperPlayFinish;
    static inline Hub::SharedEvent<ClickMyViewMenuArgs> OnClickMyViewMenu;
    static inline Hub::SharedEvent<ClickFbActivityItemArgs> OnClickFbActivityItem;
    static inline engine::Event<> OnActivityLoadFinish;
    static inline Hub::SharedEvent<HaveDiffenerceActivityArgs> isHaveDiffenerceActivity;
    static inline Hub::SharedEvent<HaveDiffenerceDailyPicArgs> isHaveDiffenerceDailyPic;
    static inline Hub::SharedEvent<ClickPictureArgs> onClickPicture;
    static inline Hub::SharedEvent<DetailViewShowArgs> onDetailViewShow;
    static inline Hub::SharedEvent<PackItemClickArgs> onPackItemClick;
    static inline Hub::SharedEvent<TokenPurchaseProductArgs> onTokenPurchaseProduct;
    static inline Hub::SharedEvent<ReLoadDataGalleryListArgs> ReLoadDataGalleryList;
    static inline Hub::SharedEvent<CurGuideArgs> OnCurGuideChange;

    // Declared for the interface; nothing raises or hears them yet.
    static inline engine::Event<int> onClickTopScrollView;
    static inline engine::Event<> onClickCloseDetailBtn;
    static inline Hub::SharedEvent<RefreshAlldataArgs> refreshAlldata;
    static inline Hub::ValueEvent<ScrollRectValueChangeArgs> OnScrollRectValueChange;
    static inline Hub::SharedEvent<PreDataInitStart> onPreDataInitStart;
    static inline Hub::SharedEvent<HideFinishedImg> OnHideFinishedImg;
    static inline Hub::SharedEvent<ClickSettingEventsArgs> onClickSettingEvents;

    // ---- shared interface state ----------------------------------------------------------
    static inline std::string _gamePic;  // the picture being entered or opened
    // The last tapped picture; none until a cell is tapped. Readers check for none.
    static inline std::shared_ptr<ClickPaintedArgs> clickPaintedArgs;
    static inline std::shared_ptr<ActivityClass> activityClass;  // none until start-up sets it
    static inline std::vector<std::string> clickedFbEventIds;
    static inline bool isActivityLoadFinish = false;
    static inline bool isGetActivityData = false;
    static inline bool isOnFinishLoadChristmasActivityConfig = false;
    static inline bool _isCanClickItem = true;
    static inline int lastMenueIndex = 0;
    static inline engine::Vector3 mineViewFirstPos;
    static inline RefreshViewName refreshViewName = RefreshViewName::topbanner;
    static inline int isPlayTween = -1;
    static inline bool chooseTweenIsFinish = true;
};

}  // namespace Tintwork
