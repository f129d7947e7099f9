/*
 * Lets a step-wise job wait for a proxy frame by frame, and passes on load progress.
 */
#include "DataProxy.h"

#include <algorithm>
#include <cmath>

namespace Tintwork::FD {

engine::Routine DataProxy::WaitFor(DataProxy* proxy) {
    if (proxy == nullptr) {
        co_return;
    }
    while (proxy->MoveNext()) {
        co_yield nullptr;  // Current() is none: one frame
    }
}

void DataProxy::CallLoadProgress(float progress) const {
    if (!onProgressCallback) {
        return;
    }
    // std::clamp would let NaN through, because its comparisons with NaN are false.
    if (std::isnan(progress)) {
        progress = 0;
    }
    onProgressCallback(std::clamp(progress, 0.0f, 1.0f));
}

}  // namespace Tintwork::FD
