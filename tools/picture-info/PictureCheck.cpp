/*
 * Checks a picture data file in two ways and compares the answers. InspectPicture parses the file,
 * decodes its images and builds its own map of closed regions with a flood fill, then runs the
 * game's TextureProcessTask on the same data and matches the areas it makes against those regions.
 * Findings are gathered as text in the report's problems while the inspection goes on; it stops
 * early only when the file cannot be read, the line art cannot be decoded or the analysis yields
 * nothing. ReportToJson then turns the finished report into indented JSON, without checking
 * anything further.
 */
#include "tools/picture-info/PictureCheck.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "paint/analysis/PaintTextureData.h"
#include "paint/analysis/TextureProcessTask.h"
#include "paint/analysis/TextureRoomFinder.h"
#include "paint/file/EngineCodecAdapters.h"
#include "paint/file/ImageDataParser.h"
#include "runtime/Format.h"

namespace PictureTools {

using namespace Tintwork;
using Game::Format;

namespace {

// Inclusive limit for area ids. The problem text in InspectPicture spells the same range out, so
// the two have to change together.
constexpr int kMaxRoomId = 65534;

// PNG stores its chunk lengths high byte first: 00 00 00 0D gives 13. Widening before the shift
// keeps a first byte of 0x80 or more out of the sign bit of an int. The caller must make sure that
// four bytes can be read.
uint32_t ReadBigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// 4-connected regions of the non-line pixels; labels[i] = -1 for a line pixel.
struct Regions {
    // Indexed by x + y * width, like the pixels.
    std::vector<int> labels;
    // Pixel count of each region, indexed by its label; labels run from 0 without gaps.
    std::vector<long long> sizes;
};

// Scans the pixels in row order and flood-fills from each one that is neither line nor labelled
// yet, so labels follow the order in which regions are first met. A 3x1 row with a line pixel in
// the middle gives labels 0, -1, 1 and sizes 1, 1. isLine must hold exactly width * height
// entries. The explicit stack keeps a large region from exhausting the call stack, as recursion
// could.
Regions LabelRegions(const std::vector<uint8_t>& isLine, int width, int height) {
    Regions regions;
    regions.labels.assign(isLine.size(), -1);
    std::vector<int> stack;
    for (int start = 0; start < static_cast<int>(isLine.size()); ++start) {
        if (isLine[start] || regions.labels[start] >= 0) {
            continue;
        }
        const int label = static_cast<int>(regions.sizes.size());
        long long size = 0;
        regions.labels[start] = label;
        stack.push_back(start);
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            ++size;
            const int x = i % width;
            const int y = i / width;
            // The x tests stop a step from wrapping into another row: at width 4, index 4 is the
            // start of row 1, and index 3 before it is the far end of row 0. Diagonals are not
            // neighbours, so a line of pixels touching only at their corners still separates two
            // regions.
            const int neighbours[4] = {x > 0 ? i - 1 : -1, y > 0 ? i - width : -1,
                                       y + 1 < height ? i + width : -1, x + 1 < width ? i + 1 : -1};
            for (int n : neighbours) {
                if (n >= 0 && !isLine[n] && regions.labels[n] < 0) {
                    // Labelled when pushed, not when popped; otherwise several neighbours could
                    // push the same pixel and it would be counted more than once.
                    regions.labels[n] = label;
                    stack.push_back(n);
                }
            }
        }
        regions.sizes.push_back(size);
    }
    return regions;
}

std::string ColorText(const Color32& c) {
    // Exactly "#RRGGBB" and the terminating zero; alpha is not shown.
    char text[8];
    std::snprintf(text, sizeof(text), "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

}  // namespace

// Answers from the PNG chunks alone, without decoding pixels. Data that is not PNG counts as
// having no alpha. The 33 bytes are the 8-byte signature and the whole IHDR chunk (4 length, 4
// type, 13 data, 4 checksum), which keeps the read at offset 25 in range.
bool EncodedImageHasAlpha(std::span<const uint8_t> bytes) {
    if (!EnginePictureImageDecoder::IsPng(bytes) || bytes.size() < 33) {
        return false;
    }
    // IHDR is the first chunk: colour type at offset 25 (4 grey+alpha, 6 RGBA).
    const uint8_t colorType = bytes[25];
    if (colorType == 4 || colorType == 6) {
        return true;
    }
    // The other colour types can still carry transparency in a tRNS chunk, so walk the chunks from
    // IHDR, just behind the signature.
    size_t offset = 8;
    while (offset + 8 <= bytes.size()) {
        const uint32_t length = ReadBigEndian32(bytes.data() + offset);
        if (std::memcmp(bytes.data() + offset + 4, "tRNS", 4) == 0) {
            return true;
        }
        // The length test also protects the step below: a length larger than the bytes left ends
        // the walk before it is added to offset.
        if (std::memcmp(bytes.data() + offset + 4, "IDAT", 4) == 0 ||
            length > bytes.size() - offset - 8) {
            return false;  // transparency must come before the image data
        }
        // Length, type and checksum take 12 bytes besides the data: IHDR at 8 with 13 data bytes
        // leads to 33.
        offset += 12 + static_cast<size_t>(length);
    }
    return false;
}

// Fields are filled in as the steps succeed, so after an early return the later ones keep their
// defaults and problems says why. The finder belongs to the caller; the analysis task only gets
// its address and is disposed of before this returns.
PictureReport InspectPicture(std::span<const uint8_t> fileBytes, const InspectOptions& options,
                             TextureRoomFinder& finder) {
    PictureReport report;
    auto problem = [&](std::string text) { report.problems.push_back(std::move(text)); };

    // Read straight from the file before parsing, so that a file the reader refuses still reports
    // its flags. The key is the second byte and is there only when the encode flag is set.
    if (!fileBytes.empty()) {
        report.flags = fileBytes[0];
        report.gzipMetadata = (fileBytes[0] & ImageDataParser::kFlag_Compress) != 0;
        report.xorEncoded = (fileBytes[0] & ImageDataParser::kFlag_Encode) != 0;
        if (report.xorEncoded && fileBytes.size() > 1) {
            report.xorKey = fileBytes[1];
        }
    }
    std::shared_ptr<const ImageData> data = ImageDataParser::ToImageData(fileBytes);
    if (!data) {
        problem("the picture data file is malformed (the reader refused it)");
        return report;
    }
    report.readable = true;
    report.meta = data->metaData;
    // A reference into data, which stays alive to the end of the function because this shared
    // pointer is held throughout.
    const ImageMetaData& meta = data->metaData;
    report.hasColorImage = data->imageOriginalColorBytes && !data->imageOriginalColorBytes->empty();

    EnginePictureImageDecoder decoder;
    DecodedImage lineArt;
    std::string error;
    // Everything below needs the line art's pixels, so this failure ends the inspection, while a
    // bad icon or colour image is only noted.
    if (!decoder.Decode(data->imageBytes, lineArt, error)) {
        problem("the line art cannot be decoded: " + error);
        return report;
    }
    report.width = lineArt.width;
    report.height = lineArt.height;
    report.lineArtHasAlpha = EncodedImageHasAlpha(data->imageBytes);
    if (!report.lineArtHasAlpha) {
        problem("the line art has no alpha channel, so every pixel would be a line pixel");
    }
    if (lineArt.width != lineArt.height) {
        problem(Format("the line art is {0}x{1}; the game shows pictures square", lineArt.width,
                       lineArt.height));
    }
    DecodedImage icon;
    if (!decoder.Decode(data->imageIconBytes, icon, error)) {
        problem("the icon cannot be decoded: " + error);
    } else {
        report.iconWidth = icon.width;
        report.iconHeight = icon.height;
    }
    if (meta.useOriginPicColor != 0 && !report.hasColorImage) {
        problem("useOriginPicColor is set but the file has no original-colour image");
    }
    if (report.hasColorImage) {
        DecodedImage colorImage;
        if (!decoder.Decode(*data->imageOriginalColorBytes, colorImage, error)) {
            problem("the original-colour image cannot be decoded: " + error);
        } else if (colorImage.width * lineArt.height != colorImage.height * lineArt.width) {
            // The cross products compare proportions without division, so the scale may differ:
            // 512x512 fits line art of 1024x1024, while 512x256 does not.
            problem(Format("the original-colour image is {0}x{1}, not the line art's shape",
                           colorImage.width, colorImage.height));
        }
    }
    if (meta.lineFactorDiff < 0 || meta.lineFactorDiff > 255) {
        problem(Format("lineFactorDiff {0} is outside 0..255", meta.lineFactorDiff));
    }

    // The independent view: line pixels and the closed regions between them.
    const int width = lineArt.width;
    const int height = lineArt.height;
    // A pixel is a line when its alpha reaches this value. A lineFactorDiff of 0 leaves only alpha
    // 255 as line, and 55 takes alpha 200 and above. Values outside 0..255 were reported but are
    // still used: -1 gives 256, which no pixel reaches.
    const int threshold = 255 - meta.lineFactorDiff;
    std::vector<uint8_t> isLine(lineArt.pixels.size(), 0);
    for (size_t i = 0; i < isLine.size(); ++i) {
        if (lineArt.pixels[i].a >= threshold) {
            isLine[i] = 1;
            ++report.linePixels;
        }
    }
    const Regions regions = LabelRegions(isLine, width, height);

    // Seeds against the regions.
    std::set<int> ids;
    std::map<int, std::vector<int>> seedsOfRegion;  // region -> indexes into roomDatas
    // Stays -1 for a record that fails one of the checks below; the comparison with the game's
    // areas skips such records, as their fault is already reported.
    std::vector<int> regionOfRecord(meta.roomDatas.size(), -1);
    for (size_t k = 0; k < meta.roomDatas.size(); ++k) {
        const RoomData& r = meta.roomDatas[k];
        if (r.id < 0 || r.id > kMaxRoomId) {
            problem(Format("area {0}: the id is outside 0..65534", r.id));
            continue;
        }
        // The id is stored before the seed is checked, so a repeated id is noticed even if the
        // first record's seed turns out bad. The first record keeps the id.
        if (!ids.insert(r.id).second) {
            problem(Format("area {0}: the id is used twice", r.id));
            continue;
        }
        // Has to come before the index is computed: a px equal to width would otherwise land
        // silently on the first pixel of the next row.
        if (r.px < 0 || r.px >= width || r.py < 0 || r.py >= height) {
            problem(Format("area {0}: the seed ({1}, {2}) is outside the {3}x{4} picture", r.id,
                           r.px, r.py, width, height));
            continue;
        }
        const int index = r.px + r.py * width;
        if (isLine[index]) {
            problem(Format("area {0}: the seed ({1}, {2}) lies on a line pixel", r.id, r.px, r.py));
            continue;
        }
        // No continue here: the seed itself is valid, so the record still claims its region.
        // Records with notPaintCol set need no label radius, but they claim regions as well.
        if (r.notPaintCol == 0 && r.pr < 1) {
            problem(Format("area {0}: the label radius {1} is below 1", r.id, r.pr));
        }
        regionOfRecord[k] = regions.labels[index];
        seedsOfRegion[regions.labels[index]].push_back(static_cast<int>(k));
    }
    for (const auto& [region, records] : seedsOfRegion) {
        // Only the first two records, in file order, are named, even if more share the region.
        if (records.size() > 1) {
            problem(Format("areas {0} and {1} have their seeds in one region of {2} pixels",
                           meta.roomDatas[records[0]].id, meta.roomDatas[records[1]].id,
                           regions.sizes[region]));
        }
    }
    for (size_t region = 0; region < regions.sizes.size(); ++region) {
        // A region whose only seed failed a check above counts as unclaimed too, so one bad seed
        // can lead to two problems.
        if (!seedsOfRegion.count(static_cast<int>(region))) {
            report.unclaimedPixels += regions.sizes[region];
        }
    }
    if (report.unclaimedPixels > 0) {
        int firstIndex = 0;
        // Finds the first unclaimed pixel in row order. The loop needs no bound because a positive
        // unclaimedPixels guarantees that there is one. The line test is needed since the label -1
        // is never a key of seedsOfRegion, and the loop would otherwise stop on a line pixel.
        while (isLine[firstIndex] || seedsOfRegion.count(regions.labels[firstIndex])) {
            ++firstIndex;
        }
        problem(Format("{0} non-line pixels belong to no area, e.g. ({1}, {2})",
                       report.unclaimedPixels, firstIndex % width, firstIndex / width));
    }

    // The game's own analysis of the same file.
    HeadlessLineArtPreparer preparer(decoder);
    LineArtPreparation prepared;
    ITextureProcessPreparer::Request request;
    request.picNameID = options.picNameID;
    request.imageData = data.get();
    request.useOriginalLineColors = meta.useOriginLineColor != 0;
    // The callback fills a local that is moved into the task a few lines below, so this relies on
    // the callback having run by the time PrepareLineArt returns.
    preparer.PrepareLineArt(request, [&](LineArtPreparation p) { prepared = std::move(p); });
    auto task = std::make_shared<TextureProcessTask>(data, options.picNameID,
                                                     RoomGroupSortType::LargestAreaFirst);
    // The finder and the prepared input must both be set before Run.
    task->SetRoomFinder(&finder);
    task->SetPreparedInput(std::move(prepared));
    std::shared_ptr<PaintTextureData> result;
    try {
        // The task's steps are called by hand, one after the other, and the result is fetched only
        // after OnFinish. An exception becomes a problem in the report, so Dispose is still
        // reached.
        task->Run();
        task->OnFinish(0.0f);
        if (task->IsFailed()) {
            problem("the analysis failed: " + task->FailureMessage());
        } else {
            result = task->GetResult();
        }
    } catch (const std::exception& e) {
        problem(std::string("the analysis failed: ") + e.what());
    }
    task->Dispose();
    if (!result) {
        // The general message is added only when nothing else has been reported. Areas and groups
        // stay empty in this case, but the line and region counts are kept.
        if (report.problems.empty()) {
            problem("the analysis gave no result");
        }
        return report;
    }

    // The game's areas by id, to be looked up for each record of the file.
    std::map<int, RoomPtr> rooms;
    for (const RoomPtr& room : result->rooms) {
        rooms[room->roomID] = room;
    }
    // Ordered by red, green and blue only, so areas of the same colour count once. The comparison
    // function is passed in because the set's type names just a function pointer.
    std::set<Color32, bool (*)(const Color32&, const Color32&)> palette(
        [](const Color32& a, const Color32& b) {
            return std::tie(a.r, a.g, a.b) < std::tie(b.r, b.g, b.b);
        });
    for (size_t k = 0; k < meta.roomDatas.size(); ++k) {
        const RoomData& r = meta.roomDatas[k];
        AreaReport area;
        area.record = r;
        auto it = rooms.find(r.id);
        if (it != rooms.end()) {
            const Room& room = *it->second;
            // One grid entry stands for one pixel, which makes this comparable with the flood
            // fill's region size.
            area.pixelCount = static_cast<long long>(room.grids.size());
            // Group 0 in the report marks an area that cannot be painted or that the game did not
            // make.
            area.group = room.CanPaint() ? room.groupID : 0;
            if (regionOfRecord[k] >= 0 && area.pixelCount != regions.sizes[regionOfRecord[k]]) {
                problem(Format("area {0}: the game fills {1} pixels, its region has {2}", r.id,
                               area.pixelCount, regions.sizes[regionOfRecord[k]]));
            }
            if (room.CanPaint()) {
                ++report.paintableAreas;
                // The casts keep the low byte, so 256 would enter the palette as 0; the range
                // check further down reports such a colour.
                palette.insert(Color32{static_cast<uint8_t>(r.R), static_cast<uint8_t>(r.G),
                                       static_cast<uint8_t>(r.B), 255});
                if (area.pixelCount < options.minAreaPixels) {
                    problem(Format("area {0}: {1} pixels are too few to tap (at least {2})", r.id,
                                   area.pixelCount, options.minAreaPixels));
                }
                // This is the radius stored in the file, not one measured here.
                if (r.pr < options.minRadius) {
                    problem(
                        Format("area {0}: its inner radius {1} is too narrow to tap (at "
                               "least {2})",
                               r.id, r.pr, options.minRadius));
                }
            }
        } else if (r.notPaintCol == 0 && regionOfRecord[k] >= 0) {
            // Reported only for a paintable record with a valid seed; for the others the absence
            // is either explained by an earlier problem or not held against the file.
            problem(Format("area {0}: the analysis made no area from its seed", r.id));
        }
        if (r.R < 0 || r.R > 255 || r.G < 0 || r.G > 255 || r.B < 0 || r.B > 255) {
            problem(Format("area {0}: the colour ({1}, {2}, {3}) is outside 0..255", r.id, r.R, r.G,
                           r.B));
        }
        // Added for each record, matched or not, so areas has the order and length of roomDatas.
        report.areas.push_back(area);
    }
    for (const RoomGroupPtr& group : result->roomGroups) {
        GroupReport g;
        g.number = group->groupID;
        g.color = group->color;
        g.areaCount = static_cast<int>(group->rooms.size());
        g.pixelCount = group->CalcTotalGridCount();
        report.groups.push_back(g);
    }
    // The counts are compared only when colorDiff is 0. Three painted areas, two of them sharing
    // one RGB value, then call for exactly two groups.
    if (meta.colorDiff == 0 && report.groups.size() != palette.size()) {
        problem(Format("the game makes {0} colour groups, the palette has {1} colours",
                       report.groups.size(), palette.size()));
    }
    const int areaCount = report.paintableAreas;
    if (areaCount == 0) {
        problem("no area can be painted");
    }
    const int colorCount = static_cast<int>(report.groups.size());
    // For these four limits, zero or less switches the check off. The colour limits are tested
    // against the number of groups the game made, not against the palette set above.
    if (options.minAreas > 0 && areaCount < options.minAreas) {
        problem(Format("{0} areas are too few (at least {1})", areaCount, options.minAreas));
    }
    if (options.maxAreas > 0 && areaCount > options.maxAreas) {
        problem(Format("{0} areas are too many (at most {1})", areaCount, options.maxAreas));
    }
    if (options.minColors > 0 && colorCount < options.minColors) {
        problem(Format("{0} palette colours are too few (at least {1})", colorCount,
                       options.minColors));
    }
    if (options.maxColors > 0 && colorCount > options.maxColors) {
        problem(Format("{0} palette colours are too many (at most {1})", colorCount,
                       options.maxColors));
    }
    // Comes last because the rooms and groups read above belong to this result.
    result->Dispose();
    return report;
}

// The ordered JSON type writes keys in the order they are added here, so moving a line changes the
// output. The key xorKey appears only for an encoded file.
std::string ReportToJson(const PictureReport& report) {
    nlohmann::ordered_json j;
    j["readable"] = report.readable;
    j["flags"] = report.flags;
    j["gzipMetadata"] = report.gzipMetadata;
    j["xorEncoded"] = report.xorEncoded;
    if (report.xorEncoded) {
        j["xorKey"] = report.xorKey;
    }
    j["width"] = report.width;
    j["height"] = report.height;
    j["lineArtHasAlpha"] = report.lineArtHasAlpha;
    j["icon"] = {{"width", report.iconWidth}, {"height", report.iconHeight}};
    j["hasColorImage"] = report.hasColorImage;
    const ImageMetaData& m = report.meta;
    j["colorDiff"] = m.colorDiff;
    j["lineFactorDiff"] = m.lineFactorDiff;
    j["useOriginLineColor"] = m.useOriginLineColor;
    j["useOriginPicColor"] = m.useOriginPicColor;
    j["linePixels"] = report.linePixels;
    j["unclaimedPixels"] = report.unclaimedPixels;
    j["areaCount"] = report.paintableAreas;
    j["groupCount"] = report.groups.size();
    nlohmann::ordered_json areas = nlohmann::ordered_json::array();
    for (const AreaReport& a : report.areas) {
        const RoomData& r = a.record;
        // The JSON library turns a braced list into an object if each element is a pair starting
        // with a string, and into an array otherwise; so the record becomes an object and seed
        // becomes [x, y]. Masking keeps the low byte of an out-of-range colour: 256 is shown as 00
        // and -1 as FF.
        areas.push_back({{"id", r.id},
                         {"valid", r.valid},
                         {"notPaintCol", r.notPaintCol},
                         {"pixels", a.pixelCount},
                         {"seed", {r.px, r.py}},
                         {"radius", r.pr},
                         {"color", ColorText(Color32{static_cast<uint8_t>(r.R & 0xFF),
                                                     static_cast<uint8_t>(r.G & 0xFF),
                                                     static_cast<uint8_t>(r.B & 0xFF), 255})},
                         {"group", a.group}});
    }
    j["areas"] = std::move(areas);
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    for (const GroupReport& g : report.groups) {
        groups.push_back({{"number", g.number},
                          {"color", ColorText(g.color)},
                          {"areas", g.areaCount},
                          {"pixels", g.pixelCount}});
    }
    j["groups"] = std::move(groups);
    // The collectables as the picture file's own writer spells them.
    j["items"] = nlohmann::ordered_json::parse(m.ToJson())["itemDatas"];
    // An empty array when the inspection found nothing to report.
    j["problems"] = report.problems;
    return j.dump(2);
}

}  // namespace PictureTools
