#pragma once
// How the loading of a picture data file went and how far it has come. A load reports one
// opening record per phase (isOnStart, progress 0), then fractions of that phase; a local load
// that falls back to a download opens a second, network phase.
#include <cstdint>

namespace Tintwork::FD {

enum class LoadResultType : int32_t { Success = 0, Failed = 1, Failed_NetLoadingAbort = 2 };

struct LoadProgressInfo {
    LoadProgressInfo() = default;
    LoadProgressInfo(bool isNet_, bool isOnStart_, float progress_)
        : isNet(isNet_), isOnStart(isOnStart_), progress(progress_) {}

    bool isNet = false;      // the bytes come from a content server, not from the device
    bool isOnStart = false;  // this report opens a load phase
    float progress = 0;      // completed fraction of the current phase, 0..1

    bool operator==(const LoadProgressInfo&) const = default;
};

}  // namespace Tintwork::FD
