#pragma once
// Process-wide switches that steer the analysis and the group highlight. Main thread only.

namespace Tintwork {

enum class RoomGroupSortType {
    LargestAreaFirst = 0,  // total pixel count, descending
    FewestAreasFirst = 1,  // number of areas, ascending
    MostAreasFirst = 2,    // number of areas, descending
};

enum class RoomGroupHighlightBlinkType {
    EveryTime = 0,
    EveryTimeNotSame = 1,
    Once = 2,
};

class PaintSetting {
public:
    static constexpr bool kPaintTween = true;
    static inline bool AllowPaintTween = kPaintTween;
    static inline RoomGroupSortType roomGroupSortType = RoomGroupSortType::MostAreasFirst;
    static inline RoomGroupHighlightBlinkType roomGroupHighlightBlinkType =
        RoomGroupHighlightBlinkType::EveryTime;
};

}  // namespace Tintwork
