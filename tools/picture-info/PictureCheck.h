#pragma once
// What the game sees in a picture data file, and the rules a shippable picture must keep.
//
// InspectPicture reads the file with the game's own reader, decodes its images, runs the
// game's own analysis (metadata mode, headless) and compares the areas it finds with an
// independent labelling of the line art's 4-connected regions. Every broken rule becomes one
// line in `problems`; an empty list means the picture is sound.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "paint/file/Color32.h"
#include "paint/file/ImageData.h"

namespace Tintwork {
class TextureRoomFinder;
}

namespace PictureTools {

struct InspectOptions {
    std::string picNameID = "picture";
    int minAreaPixels = 20;  // a paintable area smaller than this cannot be found at full zoom
    int minRadius = 1;       // nor one whose label radius (inner radius) is below this
    // Limits for a good sample picture; 0 leaves a limit unchecked.
    int minAreas = 0;
    int maxAreas = 0;
    int minColors = 0;
    int maxColors = 0;
};

struct AreaReport {
    Tintwork::RoomData record;
    long long pixelCount = 0;  // what the analysis filled (0 for never-painted regions)
    int group = 0;             // palette number, 0 when the area is not painted
};

struct GroupReport {
    int number = 0;
    Tintwork::Color32 color{};
    int areaCount = 0;
    long long pixelCount = 0;
};

struct PictureReport {
    bool readable = false;  // the reader accepted the file
    uint8_t flags = 0;
    bool gzipMetadata = false;
    bool xorEncoded = false;
    int xorKey = 0;
    int width = 0;
    int height = 0;
    bool lineArtHasAlpha = false;
    int iconWidth = 0;
    int iconHeight = 0;
    bool hasColorImage = false;
    long long linePixels = 0;
    long long unclaimedPixels =
        0;  // non-line pixels no seed reaches (outside never-painted regions)
    Tintwork::ImageMetaData meta;
    std::vector<AreaReport> areas;    // in file order
    std::vector<GroupReport> groups;  // in palette-number order
    int paintableAreas = 0;
    std::vector<std::string> problems;

    bool Ok() const { return readable && problems.empty(); }
};

PictureReport InspectPicture(std::span<const uint8_t> fileBytes, const InspectOptions& options,
                             Tintwork::TextureRoomFinder& finder);

// The report as JSON text (pretty-printed).
std::string ReportToJson(const PictureReport& report);

// True when an encoded PNG carries alpha (a colour type with alpha, or a transparency chunk).
// JPEG and anything else have none.
bool EncodedImageHasAlpha(std::span<const uint8_t> bytes);

}  // namespace PictureTools
