#pragma once
// Small analysed pictures built by hand from an ASCII map, rows as displayed (top row first):
// '#' a line pixel, '.' a gap of no area, any other character an area described in the table.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "paint/PaintTextureData.h"
#include "paint/Room.h"

namespace Tintwork::Testing {

struct AreaSpec {
    int roomID = 0;
    int groupID = -1;  // -1: in no colour group
    Color32 color{};
    bool valid = true;
};

inline std::shared_ptr<PaintTextureData> MakePicture(const std::vector<std::string>& rowsTopFirst,
                                                     const std::map<char, AreaSpec>& areas) {
    auto data = std::make_shared<PaintTextureData>();
    const int height = static_cast<int>(rowsTopFirst.size());
    const int width = static_cast<int>(rowsTopFirst[0].size());
    data->picNameID = "fixture";
    data->width = width;
    data->height = height;
    auto grid = std::make_shared<GridCoreData>();
    grid->width = width;
    grid->height = height;
    grid->length = width * height;
    grid->lineFactors.assign(grid->length, 0);
    grid->roomIDs.assign(grid->length, GridCoreData::kNoRoom);
    data->lineLayer = std::make_shared<LineLayer>();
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
                grid->lineFactors[index] = 255;
                data->lineLayer->Add(index);
            } else if (c != '.') {
                const AreaSpec& spec = areas.at(c);
                grid->roomIDs[index] = static_cast<uint16_t>(spec.roomID);
                rooms[spec.roomID]->Add(index);
            }
        }
    }
    std::map<int, RoomGroupPtr> groups;
    for (auto& [id, room] : rooms) {
        room->centerGrid = room->grids.empty() ? 0 : room->grids[room->grids.size() / 2];
        // The analysis gives every area its box; uploads of changed rows rely on it.
        if (!room->grids.empty()) {
            room->bounds = RoomBounds(room->grids.front(), width);
            for (int index : room->grids) {
                room->bounds.Encapsulate(index, width);
            }
        }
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
    data->gridData = grid;
    data->ProcessData();
    return data;
}

// Grid index of a cell given as column and row counted from the top of the map.
inline int CellIndex(const std::vector<std::string>& map, int x, int rowFromTop) {
    return x + (static_cast<int>(map.size()) - 1 - rowFromTop) * static_cast<int>(map[0].size());
}

}  // namespace Tintwork::Testing
