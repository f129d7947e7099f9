#pragma once
// Where a block sits inside a rectangle: text in its label, children in a layout group.

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0 left, 1 centre, 2 right.
inline int AlignColumn(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
// 0 top, 1 middle, 2 bottom.
inline int AlignRow(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

}  // namespace engine
