#pragma once
// The parsed picture data file: the metadata record and the three encoded images.
//
// Pixel rows in the metadata (seeds, label centres, item centres) count from the bottom row of
// the decoded image, as the analysis grid does.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Tintwork {

// One area of the picture: its seed pixel, its label and its target colour.
struct RoomData {
    int id = 0;           // area id, 0..65534 (65535 marks pixels of no area)
    int valid = 0;        // non-zero: takes part in grouping and painting
    int notPaintCol = 0;  // non-zero: never painted; the analysis does not fill it
    int px = 0;           // seed column
    int py = 0;           // seed row, counted from the bottom
    int pr = 0;           // label radius in pixels
    int R = 0;
    int G = 0;
    int B = 0;

    friend bool operator==(const RoomData&, const RoomData&) = default;
};

// A collectable item placed on the picture.
struct ImageItemData {
    std::string itemName;
    std::string itemType;       // "Collection" or "Key"; other types are ignored by the game
    std::vector<int> roomdIds;  // the key is spelt so in the file
    int cx = 0;
    int cy = 0;

    friend bool operator==(const ImageItemData&, const ImageItemData&) = default;
};

struct ImageMetaData {
    std::vector<RoomData> roomDatas;
    std::vector<ImageItemData> itemDatas;
    int colorDiff = 0;
    int lineFactorDiff = 0;
    int size = 0;
    int useOriginLineColor = 0;
    int useOriginPicColor = 0;

    friend bool operator==(const ImageMetaData&, const ImageMetaData&) = default;

    // JSON with the keys in declared order. FromJson throws nlohmann::json::exception on a
    // value of the wrong type; a missing key keeps the field's default.
    std::string ToJson() const;
    static ImageMetaData FromJson(const std::string& text);
};

struct ImageData {
    ImageMetaData metaData;
    std::vector<uint8_t> imageBytes;      // encoded line art (PNG with alpha)
    std::vector<uint8_t> imageIconBytes;  // encoded icon
    std::optional<std::vector<uint8_t>> imageOriginalColorBytes;  // encoded colour image

    friend bool operator==(const ImageData&, const ImageData&) = default;
};

}  // namespace Tintwork
