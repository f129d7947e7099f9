#pragma once
// Small analysed pictures built by hand from an ASCII map, rows as displayed (top row first):
// '#' a line pixel, '.' a gap of no area, any other character an area described in the table.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "paint/analysis/PaintTextureData.h"
#include "paint/analysis/Room.h"

namespace Tintwork::Testing {

struct FixtureArea {
    int roomID = 0;
    int groupID = -1;  // -1: in no colour group
    Color32 color{};
    bool valid = true;
};

// The building blocks of every hand-built picture. A picture of the size with an empty line
// layer and every grid cell in no area:
inline std::shared_ptr<PaintTextureData> NewBlankPicture(int width, int height,
                                                         std::string picNameID) {
    auto data = std::make_shared<PaintTextureData>();
    data->picNameID = std::move(picNameID);
    data->width = width;
    data->height = height;
    auto grid = std::make_shared<GridCoreData>();
    grid->width = width;
    grid->height = height;
    grid->length = width * height;
    grid->lineFactors.assign(grid->length, 0);
    grid->roomIDs.assign(grid->length, GridCoreData::kNoRoom);
    data->gridData = grid;
    data->lineLayer = std::make_shared<LineLayer>();
    return data;
}

inline void AddLinePixel(PaintTextureData& data, int index) {
    data.gridData->lineFactors[index] = 255;
    data.lineLayer->Add(index);
}

inline void AddAreaPixel(PaintTextureData& data, Room& room, int index) {
    data.gridData->roomIDs[index] = static_cast<uint16_t>(room.roomID);
    room.Add(index);
}

// Once its pixels are in: the area's centre pixel and, as the analysis gives every area, its
// box (uploads of changed rows rely on it).
inline void FinishArea(Room& room, int width) {
    room.centerGrid = room.grids.empty() ? 0 : room.grids[room.grids.size() / 2];
    if (!room.grids.empty()) {
        room.bounds = RoomBounds(room.grids.front(), width);
        for (int index : room.grids) {
            room.bounds.Encapsulate(index, width);
        }
    }
}

inline std::shared_ptr<PaintTextureData> MakePicture(const std::vector<std::string>& rowsTopFirst,
                                                     const std::map<char, FixtureArea>& areas) {
    const int height = static_cast<int>(rowsTopFirst.size());
    const int width = static_cast<int>(rowsTopFirst[0].size());
    auto data = NewBlankPicture(width, height, "fixture");
    std::map<int, RoomPtr> rooms;
    for (const auto& [key, spec] : areas) {
        auto room = std::make_shared<Room>();
        room->roomID = spec.roomID;
        room->groupID = spec.groupID;
        room->color = spec.color;
        room->isValid = spec.valid;
        rooms[spec.roomID] = room;
    }
    for (int y = 0; y < height; ++y) {
        const std::string& row = rowsTopFirst[height - 1 - y];
        for (int x = 0; x < width; ++x) {
            const int index = x + y * width;
            const char c = row[x];
            if (c == '#') {
                AddLinePixel(*data, index);
            } else if (c != '.') {
                AddAreaPixel(*data, *rooms[areas.at(c).roomID], index);
            }
        }
    }
    std::map<int, RoomGroupPtr> groups;
    for (auto& [id, room] : rooms) {
        FinishArea(*room, width);
        data->rooms.push_back(room);
        if (room->groupID > 0 && room->isValid) {
            auto& group = groups[room->groupID];
            if (!group) {
                group = std::make_shared<RoomGroup>();
                group->groupID = room->groupID;
                group->color = room->color;
            }
            group->Add(room);
        }
    }
    for (auto& [id, group] : groups) {
        data->roomGroups.push_back(group);
    }
    data->ProcessData();
    return data;
}

// Grid index of a cell given as column and row counted from the top of the map.
inline int CellIndex(const std::vector<std::string>& map, int x, int rowFromTop) {
    return x + (static_cast<int>(map.size()) - 1 - rowFromTop) * static_cast<int>(map[0].size());
}

}  // namespace Tintwork::Testing
