#pragma once
// Enumerations carried in the event hub's payload records. They live here, at namespace
// level, so that every layer can name them without pulling in the classes that use them:
// `StatisticsHelper` and `PaintController` take `PaintStartFrom` and `SpecialPaintType` in
// with a using-declaration. The numeric values are part of saved data and analytics texts;
// never renumber them.

#include "data/config/ConfigEnums.h"

namespace Tintwork {

// Where the painting of a picture was started from.
enum class PaintStartFrom { Gallery = 0, Theme = 1, Library = 2, My = 3, Back = 4 };

// The paint controller's paint-pot mode.
enum class SpecialPaintType { none = 0, bucket = 1, bucket_guide = 2 };

enum class ClickDetailBtnName {
    clickClose = 0,
    clickReplay = 1,
    clickPlay = 2,
    clickSave = 3,
    clickShare = 4,
    clickDelete = 5,
};

enum class ClickFinshBtnName { clickSave = 0, clickReplay = 1, clickClose = 2, clickShare = 3 };

enum class ClickRetryBtnName { tryAgain = 0, cancel = 1 };

enum class RefreshViewName {
    topbanner = 0,
    mainview = 1,
    dailyview = 2,
    dailyupdate = 3,
    mineview = 4
};

enum class ActivityType { normal = 0, christmas = 1 };

enum class ActivityName { christmas = 0, christmas1 = 1, _default = 2 };

enum class ActivityPictureType { Christmas = 0 };

enum class SettingType { hideFinishedPic = 0, switchColor = 1, contactUs = 2 };

enum class ProductType { theme = 0, pack = 1, pic = 2 };

// The outcome of one tap on an area.
enum class PaintResultType { Success = 0, WrongColor = 1, AlreadyPaint = 2 };

enum class PopVideoHideReason { None = 0, TimeEnd = 1, VideoInvalid = 2, BtnClick = 3 };

// Kind of one daily-task analytics record.
enum class DailyTaskType { show = 0, finish = 1, active = 2, activie_rv = 3 };

}  // namespace Tintwork

namespace Guide {

// The one-time tutorial steps.
enum class GuideStepEnum {
    inVaild = 0,
    fristEnterGame = 1,
    paintOneRoom = 2,
    completePaintOneRoom = 3,
    FinishPaint = 4,
    useHelp = 5,
    usePaintPot = 6,
};

}  // namespace Guide
