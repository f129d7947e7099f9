#pragma once
// The later set of interface events (paint-pot video, seasonal event pictures, settings
// switches, theme and category cells, bottom menu, daily tasks) with the click locks that
// lists share. Same rules as `UIResponse`: static, main thread only, never cleared.

#include "HubEvent.h"
#include "UIResponseArgs.h"

namespace Tintwork {

class UIResponse_KW final {
public:
    UIResponse_KW() = delete;

    // ---- events --------------------------------------------------------------------------
    static inline Hub::SharedEvent<PopVideoClickAdArgs> onPopVideoAdClick;
    static inline Hub::SharedEvent<PopVideoClickArgs> onPopVideoClick;
    static inline Hub::SharedEvent<PopVideoHideArgs> onPopVideoHide;
    static inline Hub::SharedEvent<PopVideoTimerEndArgs> onPopVideoTimerEnd;
    static inline Hub::SharedEvent<ActivityRewardGetBtnClickArgs> onActivityRewardGetBtnClick;
    static inline Hub::SharedEvent<ActivityPictureEnterArgs> onActivityPictureEnter;
    static inline Hub::SharedEvent<ActivityPictureResumeArgs> onActivityPictureResume;
    static inline Hub::SharedEvent<FinishLoadChristmasActivityConfigArgs>
        onFinishLoadChristmasActivityConfig;
    static inline Hub::SharedEvent<DoUnLockActivityPictureAnimationArgs>
        onDoUnLockActivityPictureAnimation;
    static inline Hub::SharedEvent<UnLockActivityPictureArgs> onUnLockActivityPicture;
    static inline Hub::SharedEvent<HideColoredPictureClickArgs> onHideColoredPictureClick;
    static inline Hub::SharedEvent<HideColoredBlockClickArgs> onHideColoredBlockClick;
    static inline engine::Event<> onAfterHideColoredBlockClick;
    static inline Hub::SharedEvent<ThemeItemClickArgs> onThemeItemClick;
    static inline Hub::SharedEvent<PicClassItemClickArgs> onPicClassItemClick;
    static inline Hub::SharedEvent<BottomMenuClickArgs> onBottomMenuClick;
    static inline Hub::SharedEvent<TaskCompleteArgs> onTaskComplete;
    static inline Hub::SharedEvent<ActivityRewardArgs> onActivityReward;

    // ---- click locks ---------------------------------------------------------------------
    static inline bool IsCanClickPicItem = true;  // false while a feature row animates
    static inline bool IsCanClick = true;
    static inline bool IsClickPaintAll = false;

    static constexpr const char* ImgResPrefix_pictureListTitle = "icon_tag_typelist_";
};

}  // namespace Tintwork
