#pragma once
// Results and progress of picture data and picture image loads.
#include <cstdint>

#include "LoadProgressInfo.h"
#include "game/common/ConfigMD5Info.h"

namespace Tintwork::FD {

enum class ImageDataLoadType : int32_t {
    CheckUpdate = 0,
    NeedUpdate = 1,
    NoNeedUpdate = 2,
    LocalOnly = 3
};
struct CheckPicNeedUpdateResult {
    bool needUpdate = false;
    bool isLocal = false;
};

}  // namespace Tintwork::FD

namespace Tintwork {
using Game::PicMD5Type;
}
