#pragma once
// Payload records of the logic-to-interface events (`GameResponse`). Fields a raiser does
// not set keep their defaults: false, 0, the first enumerator, empty texts, no callback, no
// runtime data; the few exceptions are written out below.
//
// `runtimeData` is lent for the raise: it belongs to the paint controller, which may reset
// it once the raise returns, so a handler reads what it needs and does not keep the pointer.

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "DailyTaskReward.h"
#include "HubEnums.h"

namespace Tintwork {

class IPaintRuntimeData;

// ---- Common ------------------------------------------------------------------------------

struct DataInitStartArgs {};

struct DataInitFinishArgs {};

struct RefreshExtraConfigArgs {
    bool isOnInitDefaultData = false;  // raised after the built-in defaults were loaded
};

struct FinishLoadPicClassArgs {
    std::string picClassName;
};

struct TokenPaySuccessArgs {
    ProductType type = ProductType::theme;
    int id = 0;
    std::string nameId;
    bool isSale = false;
};

// ---- Data --------------------------------------------------------------------------------

struct SaveGameDataCheckPointArgs {};

struct HintCountChangedArgs {
    int hintCount_old = 0;
    int hintCount_new = 0;
};

struct PopVideoCountChangedArgs {
    int count_new = 0;
};

struct CollectedEventPicsArgs {
    std::vector<std::string> picNameIDs;
};

struct TokenNumChangeArgs {};

// ---- Load --------------------------------------------------------------------------------

// A value record.
struct InitDataLoadProgressArgs {
    float progress = 0;  // 0 to 1
};

// A value record.
struct ImageDataLoadProgressArgs {
    bool isLoadFromNet = false;
    bool isOnStart = false;
    float progress = 0;  // 0 to 1
};

struct SimpleLoadProgressArgs {
    float progress = 0;
};

// breakloadingCB may be empty.
struct SimpleLoadBreakingLoadingArgs {
    std::function<void()> breakloadingCB;
};

// ---- Paint -------------------------------------------------------------------------------

struct PaintInitProcessArgs {
    enum class ProcessPhase { LoadImageData = 0, LoadImageDataFailed = 1, ProcessTexture = 2 };
    ProcessPhase phase = ProcessPhase::LoadImageData;
};

struct PaintInitFinishArgs {
    std::string picNameID;
    bool isFinishPaint = false;
    IPaintRuntimeData* runtimeData = nullptr;
};

struct PaintRoomArgs {
    PaintResultType result = PaintResultType::Success;
    int roomID = 0;
    int groupID = 0;
    engine::Vector2 triggeredScreenPos;  // screen pixels, origin bottom left
    IPaintRuntimeData* runtimeData = nullptr;
};

struct FinishRoomGroupArgs {
    int groupID = 0;
    IPaintRuntimeData* runtimeData = nullptr;
};

struct PreFinishAllPaintArgs {
    std::string picNameID;
};

struct FinishAllPaintArgs {
    std::string picNameID;
};

struct PaintCollectionNewItemArgs {
    std::string configID;  // the event day
    std::string collectedItemName;
    engine::Vector3 itemWorldPos;
    engine::Vector2 itemScreenPos;  // screen pixels of the main camera
};

struct ExitPaintArgs {
    std::string picNameID;
    bool isPainted = false;  // something was painted since the picture opened
    bool isFinishPaint = false;
    IPaintRuntimeData* runtimeData = nullptr;
};

struct SavePaintedDataArgs {
    std::string picNameID;
    bool isFinishPaint = false;
    IPaintRuntimeData* runtimeData = nullptr;
};

struct AfterSavePaintedDataArgs {};

// A value record.
struct ZoomChangedArgs {
    float curSize = 0;  // the picture's current scale
    float scaleMin = 0;
    float scaleMax = 0;
};

struct HighlightRoomGroupChangedArgs {
    enum class ChangeType { Show = 0, Hide = 1 };
    int groupID = 0;  // the raiser sends -1 on hiding
    ChangeType type = ChangeType::Show;
};

// A value record.
struct NeedShowOrHideResetViewButtonArgs {
    bool isShow = false;
};

struct ADAwardHintShowArgs {
    int awardCount = 0;
    bool shouldKeepStay = false;
    float keepTime = 0;  // seconds
    bool isStartCountTime = false;
};

struct PopVideoPaintStatusArgs {
    SpecialPaintType status = SpecialPaintType::none;
};

// A value record.
struct PaintPreProcessArgs {
    bool isFinish = false;
    std::string msg;
    std::string timeCostMsg;
    std::string paintTextureInfo;
    std::string paintColorInfo;
};

// ---- Mission -----------------------------------------------------------------------------

struct CollectMissionRewardArgs {
    int id = -1;
    bool isSuccess = false;
    int activity = 0;
    DailyMissionLevel level = DailyMissionLevel::login;
    DailyMissionType type = DailyMissionType::login;
    std::vector<DailyTaskReward> reward;
};

// A value record.
struct CollectActivityArgs {
    int lastValue = 0;
    int curValue = 0;
};

struct CollectActivityRewardBoxArgs {
    int id = -1;
    bool isSuccess = false;
    std::vector<DailyTaskReward> reward;
    int multiples = 1;
};

struct CreateSalePicArgs {};

}  // namespace Tintwork
