#pragma once
// The logic side of the event hub: notifications from the game flow, the data layer and the
// painting engine, in five groups. Static, main thread only, never cleared; see `UIResponse`.
//
// The generic progress overlay is the only listener of Load::onSimpleLoadProgress and
// Load::SetSimpleLoadBreakLoadingAction: it clears each list and adds its own handler.

#include "GameResponseArgs.h"
#include "HubEvent.h"

namespace Tintwork {

class GameResponse final {
public:
    GameResponse() = delete;

    // Application level: data load start and finish, extra configuration, categories, pencils.
    class Common final {
    public:
        Common() = delete;
        static inline Hub::SharedEvent<DataInitStartArgs> onDataInitStart;
        static inline Hub::SharedEvent<DataInitFinishArgs> onDataInitFinish;
        static inline Hub::SharedEvent<RefreshExtraConfigArgs> onRefreshExtraConfig;
        static inline Hub::SharedEvent<FinishLoadPicClassArgs> onFinishLoadPicClass;
        static inline Hub::SharedEvent<TokenPaySuccessArgs> onTokenPaySuccess;
    };

    // Player data: save check point, hint and paint-pot counts, event pictures, pencils.
    class Data final {
    public:
        Data() = delete;
        static inline Hub::SharedEvent<SaveGameDataCheckPointArgs> onSaveGameDataCheckPoint;
        static inline Hub::SharedEvent<HintCountChangedArgs> onHintCountChanged;
        static inline Hub::SharedEvent<PopVideoCountChangedArgs> onPopVideoCountChanged;
        static inline Hub::SharedEvent<CollectedEventPicsArgs> onCollectedEventPics;
        static inline Hub::SharedEvent<TokenNumChangeArgs> onTokenNumChange;
    };

    // Loading progress.
    class Load final {
    public:
        Load() = delete;
        static inline Hub::ValueEvent<InitDataLoadProgressArgs> onInitDataLoadProgress;
        static inline Hub::ValueEvent<ImageDataLoadProgressArgs> onImageDataLoadProgress;
        static inline Hub::SharedEvent<SimpleLoadProgressArgs> onSimpleLoadProgress;
        static inline Hub::SharedEvent<SimpleLoadBreakingLoadingArgs>
            SetSimpleLoadBreakLoadingAction;
    };

    // The painting in progress.
    class Paint final {
    public:
        Paint() = delete;
        static inline Hub::SharedEvent<PaintInitProcessArgs> onPaintInitProcess;
        static inline Hub::SharedEvent<PaintInitFinishArgs> onPaintInitFinish;
        static inline Hub::SharedEvent<PaintRoomArgs> onPaintRoom;
        static inline Hub::SharedEvent<FinishRoomGroupArgs> onFinishRoomGroup;
        static inline Hub::SharedEvent<PreFinishAllPaintArgs> onPreFinishAllPaint;
        static inline Hub::SharedEvent<FinishAllPaintArgs> onFinishAllPaint;
        static inline Hub::SharedEvent<PaintCollectionNewItemArgs> onPaintCollectionNewItem;
        static inline Hub::SharedEvent<ExitPaintArgs> onExitPaint;
        static inline Hub::SharedEvent<SavePaintedDataArgs> onSavePaintedData;
        static inline Hub::SharedEvent<AfterSavePaintedDataArgs> onAfterSavePaintedData;
        static inline Hub::ValueEvent<ZoomChangedArgs> onZoomChanged;
        static inline Hub::SharedEvent<HighlightRoomGroupChangedArgs> onHighlightRoomGroupChanged;
        static inline Hub::ValueEvent<NeedShowOrHideResetViewButtonArgs>
            onNeedShowOrHideResetViewButton;
        static inline Hub::SharedEvent<ADAwardHintShowArgs> onADAwardHintShow;
        static inline Hub::SharedEvent<PopVideoPaintStatusArgs> onPopVideoPaintStatusChanged;
    };

    // Daily tasks.
    class Mission final {
    public:
        Mission() = delete;
        static inline Hub::SharedEvent<CollectMissionRewardArgs> onCollectMissionReward;
        static inline Hub::ValueEvent<CollectActivityArgs> onCollectActivity;
        static inline Hub::SharedEvent<CollectActivityRewardBoxArgs> onCollectActivityRewardBox;
        static inline Hub::SharedEvent<CreateSalePicArgs> onCreateSalcPicture;
    };
};

}  // namespace Tintwork
