#pragma once
// The size the game's window opens at: the wanted size when it fits the display's usable
// area, otherwise the largest size of the same aspect that does. Room is left for the
// window's title bar and frame, which the usable area does not count.

namespace engine {

struct WindowSize {
    int width = 0;
    int height = 0;
};

// Height kept free for the title bar and frame when the window must shrink.
inline constexpr int kWindowDecorationAllowance = 48;

// usableWidth / usableHeight: the display's usable area in window points; 0 or less when
// unknown, and then the wanted size is answered.
WindowSize FitWindowToDisplay(int wantedWidth, int wantedHeight, int usableWidth, int usableHeight);

}  // namespace engine
