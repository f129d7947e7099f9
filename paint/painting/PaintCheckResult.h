#pragma once
// The verdict of one tap (or one grid cell): the area found, the cell examined and whether the
// area may be painted now with the selected colour. A plain value; the area belongs to the
// analysed picture and is valid while the picture is held.

namespace Tintwork {

class Room;

struct PaintCheckResult {
    enum class Result {
        NotHit = 0,           // off the screen, or the ray misses the picture
        NoSelectedGroup = 1,  // no colour selected
        NotFindRoom = 2,      // line, gap, area in no colour group, or outside the grid
        AlreadyPaint = 3,
        WrongColor = 4,
        Success = 5,
    };

    PaintCheckResult() = default;
    PaintCheckResult(const Room* room_, int gx_, int gy_, Result result_)
        : room(room_), gx(gx_), gy(gy_), result(result_) {}

    const Room* room = nullptr;
    int gx = -1;
    int gy = -1;
    Result result = Result::NotHit;

    // Success, or with successOnly false also AlreadyPaint.
    bool IsCorrect(bool successOnly) const {
        return result == Result::Success || (!successOnly && result == Result::AlreadyPaint);
    }
};

}  // namespace Tintwork
