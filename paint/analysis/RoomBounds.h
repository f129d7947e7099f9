#pragma once
// Integer bounding box of an area, inclusive columns and rows (down is the lower row).

namespace Tintwork {

struct RoomBounds {
    int left = 0;
    int right = 0;
    int down = 0;
    int up = 0;

    RoomBounds() = default;
    RoomBounds(int index, int width)
        : left(index % width), right(index % width), down(index / width), up(index / width) {}

    // Extents without the plus one: a one-pixel box is 0 by 0.
    int width() const { return right - left; }
    int height() const { return up - down; }
    int centerX() const { return (left + right) / 2; }
    int centerY() const { return (down + up) / 2; }

    void Encapsulate(int index, int gridWidth) {
        EncapsulateXY(index % gridWidth, index / gridWidth);
    }
    void EncapsulateXY(int x, int y) {
        if (x < left) {
            left = x;
        } else if (x > right) {
            right = x;
        }
        if (y < down) {
            down = y;
        } else if (y > up) {
            up = y;
        }
    }
    void EncapsulateBounds(const RoomBounds& other) {
        left = other.left < left ? other.left : left;
        down = other.down < down ? other.down : down;
        right = other.right > right ? other.right : right;
        up = other.up > up ? other.up : up;
    }

    friend bool operator==(const RoomBounds&, const RoomBounds&) = default;
};

}  // namespace Tintwork
