#pragma once
// The analysed picture handed to the paint controller and the replay. Owned by whoever asked
// for the analysis until it calls Dispose. Main thread only once handed over.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "paint/file/Color32.h"
#include "GridCoreData.h"
#include "PaintTexture.h"
#include "Room.h"

namespace Tintwork {

class PaintTextureData {
public:
    PaintTextureData() = default;
    ~PaintTextureData();
    PaintTextureData(const PaintTextureData&) = delete;
    PaintTextureData& operator=(const PaintTextureData&) = delete;

    std::string picNameID;
    int width = 0;
    int height = 0;
    std::shared_ptr<GridCoreData> gridData;
    std::shared_ptr<LineLayer> lineLayer;
    std::vector<RoomGroupPtr> roomGroups;  // in group-number order
    std::vector<RoomPtr> rooms;            // ascending by roomID

    std::shared_ptr<IPaintTexture> lineTexture;
    bool isNewLineTex = false;
    bool useOriginalLineTexColors = false;
    std::vector<Color32> lineTextureColors;  // empty unless the line colours are kept
    bool useOriginalPicColors = false;
    std::shared_ptr<IPaintTexture> originalColorTex;
    int colorDiff = 0;
    int lineFactorDiff = 0;
    std::map<int, RoomPtr> roomsDic;

    // Rebuilds the id map from rooms.
    void ProcessData();
    // The area with that id, or null (areas marked never to be painted have none).
    RoomPtr GetRoom(int roomID) const;
    // Drops the model and gives its textures back; a second call does nothing.
    void Dispose();

private:
    bool m_disposed = false;
};

}  // namespace Tintwork
