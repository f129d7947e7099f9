/*
 * Passes load progress to an optional callback, clamped to 0..1; NaN, which clamp would let
 * through, becomes 0.
 */
#include "data/DataProxy.h"

#include <algorithm>
#include <cmath>

namespace Tintwork::FD {

void DataProxy::CallLoadProgress(float progress) const {
    if (!onProgressCallback) {
        return;
    }
    if (std::isnan(progress)) {
        progress = 0;
    }
    onProgressCallback(std::clamp(progress, 0.0f, 1.0f));
}

}  // namespace Tintwork::FD
