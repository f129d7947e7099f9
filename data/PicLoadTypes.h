/*
 * Plain value types with explicitly numbered enums, so inserting an enumerator does not shift the
 * values of the others.
 */
#pragma once
// Results and progress of picture data and picture image loads.
#include <cstdint>

#include "game/ConfigMD5Info.h"

namespace Tintwork::FD {

enum class ImageDataLoadType : int32_t {
    CheckUpdate = 0,
    NeedUpdate = 1,
    NoNeedUpdate = 2,
    LocalOnly = 3
};
enum class LoadResultType : int32_t { Success = 0, Failed = 1, Failed_NetLoadingAbort = 2 };

struct LoadProgressInfo {
    bool isNet = false;
    bool isOnStart = false;
    float progress = 0;
    // Compares the float exactly, and a NaN progress makes a value unequal even to itself.
    bool operator==(const LoadProgressInfo&) const = default;
};

struct CheckPicNeedUpdateResult {
    bool needUpdate = false;
    bool isLocal = false;
};

}  // namespace Tintwork::FD

namespace Tintwork {
using Game::PicMD5Type;
}
