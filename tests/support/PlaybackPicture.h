#pragma once
// Analysed pictures with many areas, made in code for the replay tests and benchmark: a board
// of cols x rows square areas with a one-pixel line around each, area ids from 0 at the bottom
// left, row by row upwards, each in one of eight colours. Also writes a picture's progress
// record, and stands for a packed picture in the data manager's picture lookup. Needs a
// graphics device when a line texture is asked for.

#include <memory>
#include <string>
#include <vector>

#include "PaintFixturePicture.h"
#include "data/config/ConfigRecords.h"
#include "engine/render/Texture2D.h"
#include "game/common/FileHelper.h"
#include "paint/analysis/EnginePaintTexture.h"
#include "paint/analysis/PaintTextureData.h"
#include "paint/analysis/Room.h"
#include "paint/file/PictureSaveData.h"

namespace testing_support {

// A picture packed with the app, as the data manager's lookup hands it out.
class PackedPic final : public Tintwork::IPicData {
public:
    explicit PackedPic(std::string id) : m_id(std::move(id)) {}
    std::string GetPicNameID() const override { return m_id; }
    bool GetIsLocal() const override { return true; }
    Tintwork::PicDataType GetPicDataType() const override { return Tintwork::PicDataType::Normal; }
    std::string GetClassName() const override { return "Test"; }
    bool IsEventPic() const override { return false; }

private:
    std::string m_id;
};

inline Tintwork::Color32 BoardColour(int id) {
    static const Tintwork::Color32 kColours[8] = {
        {220, 40, 40, 255},  {40, 180, 60, 255},  {40, 70, 220, 255},  {230, 200, 40, 255},
        {200, 60, 200, 255}, {30, 190, 200, 255}, {240, 130, 30, 255}, {120, 60, 20, 255}};
    return kColours[id % 8];
}

inline std::shared_ptr<Tintwork::PaintTextureData> MakeBoardPicture(int cols, int rows, int cell,
                                                                    bool lineTexture,
                                                                    std::string picNameID) {
    using namespace Tintwork;
    const int width = cols * cell;
    const int height = rows * cell;
    auto data = Testing::NewBlankPicture(width, height, std::move(picNameID));
    const int areas = cols * rows;
    std::vector<RoomPtr> rooms(static_cast<size_t>(areas));
    std::vector<RoomGroupPtr> groups(8);
    for (int g = 0; g < 8; ++g) {
        groups[g] = std::make_shared<RoomGroup>();
        groups[g]->groupID = g + 1;
        groups[g]->color = BoardColour(g);
    }
    for (int id = 0; id < areas; ++id) {
        auto room = std::make_shared<Room>();
        room->roomID = id;
        room->groupID = id % 8 + 1;
        room->isValid = true;
        room->color = BoardColour(id);
        rooms[static_cast<size_t>(id)] = room;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int index = x + y * width;
            if (x % cell == 0 || y % cell == 0) {
                Testing::AddLinePixel(*data, index);
                continue;
            }
            const int id = x / cell + cols * (y / cell);
            Testing::AddAreaPixel(*data, *rooms[static_cast<size_t>(id)], index);
        }
    }
    for (auto& room : rooms) {
        Testing::FinishArea(*room, width);
        groups[static_cast<size_t>(room->groupID - 1)]->Add(room);
        data->rooms.push_back(room);
    }
    data->roomGroups = groups;
    if (lineTexture) {
        engine::Texture2D* line =
            engine::Texture2D::Create(width, height, engine::TextureFormat::Alpha8, false, "line");
        line->LoadRawTextureData(data->gridData->lineFactors);
        line->Apply(false, false);
        data->lineTexture = std::make_shared<EnginePaintTexture>(line, true);
        data->isNewLineTex = true;
    }
    data->ProcessData();
    return data;
}

// Writes the progress record of the picture: the given area ids in order.
inline bool WriteProgressRecord(const std::string& picNameID, const std::vector<int>& roomIDs) {
    Tintwork::FD::PictureSaveData record;
    record.picNameID = picNameID;
    record.timestamp = "0";
    record.record = std::make_shared<Tintwork::FD::RecordInfo>();
    record.record->steps = std::make_shared<std::vector<Tintwork::FD::StepInfo>>();
    for (int id : roomIDs) {
        record.record->steps->push_back(Tintwork::FD::StepInfo{id, 0, 0});
    }
    return Game::FileHelper::SavePicData(&record).has_value();
}

inline std::vector<int> FirstIds(int count) {
    std::vector<int> ids(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        ids[static_cast<size_t>(i)] = i;
    }
    return ids;
}

}  // namespace testing_support
