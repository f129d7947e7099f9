/*
 * Shrinks a wanted window size by one common factor when it exceeds the room left on the display.
 */
#include "engine/platform/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

WindowSize FitWindowToDisplay(int wantedWidth, int wantedHeight, int usableWidth,
                              int usableHeight) {
    const WindowSize wanted{wantedWidth, wantedHeight};
    if (wantedWidth <= 0 || wantedHeight <= 0 || usableWidth <= 0 || usableHeight <= 0) {
        return wanted;
    }
    const int roomW = usableWidth;
    const int roomH = std::max(1, usableHeight - kWindowDecorationAllowance);
    if (wantedWidth <= roomW && wantedHeight <= roomH) {
        return wanted;
    }
    const double scale = std::min(static_cast<double>(roomW) / wantedWidth,
                                  static_cast<double>(roomH) / wantedHeight);
    // The 1e-6 keeps floor from losing a pixel to rounding: 2560x1440 in 1920x1080 leaves 1032
    // rows, scales by about 0.7167 and gives 1834x1032.
    return {std::max(1, static_cast<int>(std::floor(wantedWidth * scale + 1e-6))),
            std::max(1, static_cast<int>(std::floor(wantedHeight * scale + 1e-6)))};
}

}  // namespace engine
