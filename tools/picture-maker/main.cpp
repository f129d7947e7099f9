// picture-maker: line art + colour reference -> picture data file (".pdata" packed, ".npic"
// served), checked by the game's own reader and analysis before it is written.
//
//   picture-maker (--line LINE.png | --outline OUTLINE.png|jpg) --color REF.png|jpg --out FILE
//                 [--xor-key N] [--original COLOUR.png|jpg [--use-origin-colors]]
//                 [--background RRGGBB | --paint-background] [--min-area N] [--min-radius N]
//                 [--palette-tolerance N] [--icon-size N] [--thumbnail ICON.png]
//                 [--areas MIN,MAX] [--colors MIN,MAX] [--id NAME]
//
// --line takes line art whose alpha is the line factor and refuses art without an alpha
// channel; --outline takes dark lines on a light ground and derives alpha = 255 - grey.
// Regions are the 4-connected runs of non-line pixels. Each gets one seed at its most interior
// pixel (Chebyshev distance transform), that distance as label radius, and the dominant colour
// of the reference inside it, snapped to the picture's palette. Regions below --min-area, or
// narrower than --min-radius, are kept out of play (valid 0); regions touching the border in the
// background colour are never painted (notPaintCol 1).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/codec/Png.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "paint/analysis/TextureRoomFinder.h"
#include "paint/file/EngineCodecAdapters.h"
#include "paint/file/ImageDataParser.h"
#include "tools/picture-info/PictureCheck.h"

namespace {

using namespace Tintwork;

// The same number goes into the file as lineFactorDiff, so the mask built here and the threshold
// stored for the reader stay in step. Change both through this constant only.
constexpr int kLineFactorDiff = 127;  // alpha >= 128 is a line pixel

// Filled by ParseArgs and constant from then on. The numeric defaults apply when an option is
// absent; the string members use empty for "not given".
struct Options {
    std::string line;
    std::string outline;
    std::string color;
    std::string original;
    std::string out;
    std::string thumbnail;
    std::string id;
    // Any value above 0 selects the encoded container. The parser accepts 1 to 255 only, so -1 can
    // only mean that the option was absent.
    int xorKey = -1;
    bool useOriginColors = false;
    bool paintBackground = false;
    Color32 background{255, 255, 255, 255};
    int minArea = 20;
    int minRadius = 1;
    int paletteTolerance = 12;
    int iconSize = 256;
    // What the self-check enforces. The id, minimum area and minimum radius are copied in at the
    // end of ParseArgs, the MIN,MAX pairs are parsed straight into it.
    PictureTools::InspectOptions limits;
};

// Ends the process with status 1. Being noreturn, it lets callers go on as if the value they
// tested for were present.
[[noreturn]] void Fail(const std::string& id, const std::string& message) {
    std::cerr << "picture-maker: " << id << ": " << message << "\n";
    std::exit(1);
}

void Usage() {
    std::cerr
        << "usage: picture-maker (--line LINE.png | --outline OUTLINE) --color REF --out FILE\n"
           "       [--xor-key N] [--original IMG [--use-origin-colors]] [--background RRGGBB |\n"
           "       --paint-background] [--min-area N] [--min-radius N] [--palette-tolerance N]\n"
           "       [--icon-size N] [--thumbnail ICON.png] [--areas MIN,MAX] [--colors MIN,MAX]\n"
           "       [--id NAME]\n";
}

// Base 0 lets strtol take hexadecimal and octal too: "0x1F" gives 31 and "010" gives 8. The whole
// text must be a number within low..high, both included. The empty test is needed because strtol
// stops at the terminator of "" and would pass it as 0. On failure out keeps its old value.
bool ParseInt(const std::string& text, int low, int high, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 0);
    if (text.empty() || *end != '\0' || v < low || v > high) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

// Both numbers are required, neither may be negative, and high must reach low, so "5,40" passes
// while "40,5" and "5" do not. The outputs may already be changed when this returns false; the
// callers exit in that case.
bool ParsePair(const std::string& text, int& low, int& high) {
    return std::sscanf(text.c_str(), "%d,%d", &low, &high) == 2 && low >= 0 && high >= low;
}

Options ParseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read an option's value
        // as an option. It must be called exactly once per option that has a value.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                Fail("arguments", arg + " needs a value");
            }
            return argv[++i];
        };
        if (arg == "--line") {
            o.line = value();
        } else if (arg == "--outline") {
            o.outline = value();
        } else if (arg == "--color") {
            o.color = value();
        } else if (arg == "--original") {
            o.original = value();
        } else if (arg == "--use-origin-colors") {
            o.useOriginColors = true;
        } else if (arg == "--out") {
            o.out = value();
        } else if (arg == "--thumbnail") {
            o.thumbnail = value();
        } else if (arg == "--id") {
            o.id = value();
        } else if (arg == "--xor-key") {
            if (!ParseInt(value(), 1, 255, o.xorKey)) {
                Fail("arguments", "--xor-key wants 1..255");
            }
        } else if (arg == "--paint-background") {
            o.paintBackground = true;
        } else if (arg == "--background") {
            unsigned rgb = 0;
            if (std::sscanf(value().c_str(), "%6x", &rgb) != 1) {
                Fail("arguments", "--background wants RRGGBB");
            }
            // Each cast keeps the low eight bits of the shifted number: FF8000 becomes 255, 128,
            // 0.
            o.background = Color32{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                   static_cast<uint8_t>(rgb), 255};
        } else if (arg == "--min-area") {
            if (!ParseInt(value(), 1, 1 << 20, o.minArea)) {
                Fail("arguments", "--min-area wants a positive number");
            }
        } else if (arg == "--min-radius") {
            if (!ParseInt(value(), 1, 1 << 12, o.minRadius)) {
                Fail("arguments", "--min-radius wants a positive number");
            }
        } else if (arg == "--palette-tolerance") {
            if (!ParseInt(value(), 0, 255, o.paletteTolerance)) {
                Fail("arguments", "--palette-tolerance wants 0..255");
            }
        } else if (arg == "--icon-size") {
            if (!ParseInt(value(), 16, 1024, o.iconSize)) {
                Fail("arguments", "--icon-size wants 16..1024");
            }
        } else if (arg == "--areas") {
            if (!ParsePair(value(), o.limits.minAreas, o.limits.maxAreas)) {
                Fail("arguments", "--areas wants MIN,MAX");
            }
        } else if (arg == "--colors") {
            if (!ParsePair(value(), o.limits.minColors, o.limits.maxColors)) {
                Fail("arguments", "--colors wants MIN,MAX");
            }
        } else if (arg == "-h" || arg == "--help") {
            Usage();
            std::exit(0);
        } else {
            Usage();
            Fail("arguments", "unknown argument " + arg);
        }
    }
    // The two empty tests are equal when both line sources are given or when neither is, so this
    // one comparison refuses both cases.
    if ((o.line.empty() == o.outline.empty()) || o.color.empty() || o.out.empty()) {
        Usage();
        Fail("arguments", "give one of --line or --outline, plus --color and --out");
    }
    if (o.useOriginColors && o.original.empty()) {
        Fail("arguments",
             "--use-origin-colors needs --original: without the colour image painted areas "
             "would show black");
    }
    // Without --id the output name serves: "art/cat.pdata" gives "cat". This waits until the loop
    // is over because --id and --out may come in either order.
    if (o.id.empty()) {
        o.id = std::filesystem::path(o.out).stem().string();
    }
    // The self-check gets the same limits that decide below which regions stay in play. With
    // different values, a region kept as paintable here could be reported there as too small.
    o.limits.picNameID = o.id;
    o.limits.minAreaPixels = o.minArea;
    o.limits.minRadius = o.minRadius;
    return o;
}

// Returns the contents or ends the program, so callers need no test of their own. An empty file is
// not refused here; it goes on as an empty vector.
std::vector<uint8_t> ReadFile(const std::string& id, const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = engine::Files::ReadAll(path);
    if (!bytes) {
        Fail(id, "cannot read " + path);
    }
    return std::move(*bytes);
}

// Decodes to pixels or ends the program with the decoder's own message. The path is used for that
// message only.
DecodedImage DecodeFile(const std::string& id, const std::vector<uint8_t>& bytes,
                        const std::string& path) {
    EnginePictureImageDecoder decoder;
    DecodedImage image;
    std::string error;
    if (!decoder.Decode(bytes, image, error)) {
        Fail(id, path + ": " + error);
    }
    return image;
}

std::vector<uint8_t> EncodePng(const std::string& id, const std::vector<Color32>& pixels, int w,
                               int h) {
    // The pixels are viewed in place, not copied. This relies on Color32 being exactly four bytes
    // in the order r, g, b, a; another member or another order would corrupt each PNG written
    // here.
    std::span<const uint8_t> rgba(reinterpret_cast<const uint8_t*>(pixels.data()),
                                  pixels.size() * 4);
    std::optional<std::vector<uint8_t>> png = engine::PngCodec::Encode(rgba, w, h, 9);
    if (!png) {
        Fail(id, "PNG encoding failed");
    }
    return std::move(*png);
}

// One connected run of non-line pixels. Its index in the regions vector is also its label in the
// pixel map and its record id in the file, so the vector must not be reordered. cx and cy hold
// coordinate sums during the fill and the mean position afterwards. seed and distance are set in
// the later distance step.
struct Region {
    long long size = 0;
    bool touchesBorder = false;
    int seed = -1;
    int distance = 0;
    double cx = 0;
    double cy = 0;
    Color32 color{};
};

// The line art composited on white, box-filtered down to a square icon.
std::vector<Color32> MakeIcon(const DecodedImage& line, int size) {
    std::vector<Color32> icon(static_cast<size_t>(size) * size);
    for (int oy = 0; oy < size; ++oy) {
        const int y0 = oy * line.height / size;
        // The box covers rows y0 up to but not including y1. The max keeps at least one row when
        // the icon is larger than the art: 100 rows to 256 would give 0..0 for the first box, and
        // n would be 0. Going from 1000 to 256, the second box is rows 3 to 6. The last box ends
        // exactly at the image height.
        const int y1 = std::max(y0 + 1, (oy + 1) * line.height / size);
        for (int ox = 0; ox < size; ++ox) {
            const int x0 = ox * line.width / size;
            const int x1 = std::max(x0 + 1, (ox + 1) * line.width / size);
            double sum[3] = {0, 0, 0};
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const Color32& p = line.pixels[x + y * line.width];
                    const double a = p.a / 255.0;
                    // Alpha weighs the line colour against white: a black pixel with alpha 128
                    // adds 127 to each channel, a fully transparent one adds 255 whatever its
                    // stored colour.
                    sum[0] += 255.0 * (1 - a) + p.r * a;
                    sum[1] += 255.0 * (1 - a) + p.g * a;
                    sum[2] += 255.0 * (1 - a) + p.b * a;
                }
            }
            const double n = static_cast<double>((y1 - y0) * (x1 - x0));
            icon[ox + oy * size] = Color32{static_cast<uint8_t>(sum[0] / n + 0.5),
                                           static_cast<uint8_t>(sum[1] / n + 0.5),
                                           static_cast<uint8_t>(sum[2] / n + 0.5), 255};
        }
    }
    return icon;
}

// Compares channel by channel and ignores alpha. With tolerance 12, (200,100,50) is near
// (212,90,50) but not (213,100,50), since one channel over the limit is enough. Tolerance 0 means
// equal colours.
bool Near(const Color32& a, const Color32& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

}  // namespace

// The steps share two kinds of index: pixel arrays use x + y * w, and per-region arrays use the
// region id. Every failure leaves before the write at the end, so a refused picture leaves the
// output path untouched.
int main(int argc, char** argv) {
    engine::Log::SetFilter(engine::LogType::Warning);
    const Options o = ParseArgs(argc, argv);
    const std::string& id = o.id;

    // 1. The line art, with alpha as line factor.
    const std::string linePath = o.line.empty() ? o.outline : o.line;
    // These bytes become the line art in the picture file: unchanged for --line, replaced by a
    // fresh PNG for --outline.
    std::vector<uint8_t> lineBytes = ReadFile(id, linePath);
    DecodedImage line = DecodeFile(id, lineBytes, linePath);
    if (!o.line.empty()) {
        // The encoded bytes are examined because a decoded pixel has an alpha field whether or not
        // the file stored one.
        if (!PictureTools::EncodedImageHasAlpha(lineBytes)) {
            Fail(id, linePath +
                         ": the line art has no alpha channel (every pixel would be a line); "
                         "give it alpha, or pass it as --outline to derive alpha from darkness");
        }
    } else {
        for (Color32& p : line.pixels) {
            // The weights add up to 1000, so grey stays within 0..255. An opaque pixel of grey 100
            // gets alpha 155 and is a line; grey 127 gives 128 and just counts, grey 128 gives 127
            // and does not.
            const int grey = (p.r * 299 + p.g * 587 + p.b * 114) / 1000;
            const int coverage = p.a;  // a transparent outline pixel is no line
            p = Color32{0, 0, 0, static_cast<uint8_t>((255 - grey) * coverage / 255)};
        }
        // The stored art must carry the derived alpha, since the analysis reads it back from the
        // file and has to see the same mask as this program.
        lineBytes = EncodePng(id, line.pixels, line.width, line.height);
    }
    // The metadata holds a single size for both sides, and the square icon would distort any other
    // shape.
    if (line.width != line.height) {
        Fail(id, "the line art must be square, it is " + std::to_string(line.width) + "x" +
                     std::to_string(line.height));
    }
    const int w = line.width;
    const int h = line.height;
    const int n = w * h;

    // 2. The colour reference, sampled at the line art's size.
    const std::vector<uint8_t> colorBytes = ReadFile(id, o.color);
    const DecodedImage reference = DecodeFile(id, colorBytes, o.color);
    // Picks the nearest lower reference pixel, so the reference may have any size: at 1000 wide
    // over 500 wide art, x 499 reads column 998. As x is below w, the result is always inside the
    // reference. A different aspect ratio is stretched to fit.
    auto refAt = [&](int x, int y) -> const Color32& {
        const int rx = static_cast<int>(static_cast<long long>(x) * reference.width / w);
        const int ry = static_cast<int>(static_cast<long long>(y) * reference.height / h);
        return reference.pixels[rx + ry * reference.width];
    };

    // 3. Line mask and 4-connected regions.
    std::vector<uint8_t> isLine(static_cast<size_t>(n));
    long long linePixels = 0;
    for (int i = 0; i < n; ++i) {
        isLine[i] = line.pixels[i].a >= 255 - kLineFactorDiff;
        linePixels += isLine[i];
    }
    if (linePixels == n) {
        Fail(id, "every pixel of the line art is a line pixel; there is nothing to paint");
    }
    // -1 means a line pixel or one not reached yet. After the fill only line pixels keep it, which
    // the seed step relies on.
    std::vector<int> label(static_cast<size_t>(n), -1);
    std::vector<Region> regions;
    std::vector<int> stack;
    // Scanning row by row fixes the ids: region 0 holds the first non-line pixel, and the same art
    // gives the same numbering each time. The explicit stack avoids a recursion as deep as a
    // region is large.
    for (int start = 0; start < n; ++start) {
        if (isLine[start] || label[start] >= 0) {
            continue;
        }
        const int r = static_cast<int>(regions.size());
        regions.emplace_back();
        // This reference stays valid because nothing is added to regions until the fill of this
        // one has ended.
        Region& region = regions.back();
        label[start] = r;
        stack.push_back(start);
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            const int x = i % w;
            const int y = i / w;
            ++region.size;
            region.cx += x;
            region.cy += y;
            region.touchesBorder |= x == 0 || y == 0 || x == w - 1 || y == h - 1;
            // -1 stands for a neighbour outside the picture. Without the x tests, a pixel at a
            // row's end would connect to the start of the next row. Diagonals are left out, so
            // areas that meet only at a corner stay separate.
            const int next[4] = {x > 0 ? i - 1 : -1, y > 0 ? i - w : -1, y + 1 < h ? i + w : -1,
                                 x + 1 < w ? i + 1 : -1};
            for (int k : next) {
                if (k >= 0 && !isLine[k] && label[k] < 0) {
                    // Marked when pushed, not when popped. Otherwise a pixel with two filled
                    // neighbours could enter the stack twice and be counted twice in size and
                    // centre.
                    label[k] = r;
                    stack.push_back(k);
                }
            }
        }
        region.cx /= static_cast<double>(region.size);
        region.cy /= static_cast<double>(region.size);
    }
    if (regions.size() > 65535) {
        Fail(id, std::to_string(regions.size()) + " regions are more than the 65535 ids allow");
    }

    // 4a. Chebyshev distance to the nearest line pixel or the border (two chamfer passes).
    std::vector<int> dist(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Half of the maximum is larger than any real distance and still leaves room for the + 1
        // in the passes, which would overflow from the full maximum.
        dist[i] = isLine[i] ? 0 : std::numeric_limits<int>::max() / 2;
    }
    // Outside counts as 0, just like a line, so the border limits the label radius too. In a 5x5
    // picture without lines the corner gets 1 and the centre 3.
    auto at = [&](int x, int y) {
        return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : dist[x + y * w];
    };
    // This pass looks only at the left and upper neighbours, which it has already settled. The
    // pass below runs backwards and adds the right and lower ones. Each scan direction must match
    // its neighbours, or distances would be taken from values not yet worked out.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int& d = dist[x + y * w];
            d = std::min({d, at(x - 1, y) + 1, at(x - 1, y - 1) + 1, at(x, y - 1) + 1,
                          at(x + 1, y - 1) + 1});
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        for (int x = w - 1; x >= 0; --x) {
            int& d = dist[x + y * w];
            d = std::min({d, at(x + 1, y) + 1, at(x + 1, y + 1) + 1, at(x, y + 1) + 1,
                          at(x - 1, y + 1) + 1});
        }
    }
    // 4b. Seed = the most interior pixel; among equals, the one nearest the region's centre.
    std::vector<double> bestCentreDistance(regions.size(), 0.0);
    std::vector<std::unordered_map<uint32_t, long long>> histograms(regions.size());
    for (int i = 0; i < n; ++i) {
        const int r = label[i];
        if (r < 0) {
            continue;
        }
        Region& region = regions[r];
        const double dx = i % w - region.cx;
        const double dy = i / w - region.cy;
        const double centre = dx * dx + dy * dy;
        // The seed is always a pixel of the region itself, even for a ring whose centre lies
        // outside it. The strict comparison leaves a complete tie with the pixel met first.
        if (dist[i] > region.distance ||
            (dist[i] == region.distance && centre < bestCentreDistance[r])) {
            region.distance = dist[i];
            region.seed = i;
            bestCentreDistance[r] = centre;
        }
        const Color32& c = refAt(i % w, i / w);
        // Packs the colour into 24 bits, so (255,128,0) is counted under 0xFF8000. The colour step
        // unpacks it with the same shifts.
        ++histograms[r][(uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b];
    }
    // 4c. Colour: the reference's dominant colour, snapped to a palette built largest first.
    std::vector<int> order(regions.size());
    for (size_t r = 0; r < regions.size(); ++r) {
        order[r] = static_cast<int>(r);
        uint32_t best = 0;
        long long bestCount = -1;
        for (const auto& [rgb, count] : histograms[r]) {
            // Map iteration has no fixed order, so equal counts are settled by the smaller packed
            // colour. Without that rule the same input could yield different pictures.
            if (count > bestCount || (count == bestCount && rgb < best)) {
                best = rgb;
                bestCount = count;
            }
        }
        regions[r].color =
            Color32{static_cast<uint8_t>(best >> 16), static_cast<uint8_t>(best >> 8),
                    static_cast<uint8_t>(best), 255};
    }
    // Large areas go first so that they set the palette and smaller ones adapt to them. The stable
    // sort keeps id order among equal sizes. Only the index list is sorted; regions keeps its
    // order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return regions[a].size > regions[b].size; });
    std::vector<Color32> palette;
    // One rule for both the palette and the records below. With the defaults, 19 pixels is too
    // small and 20 is enough. The radius is raised to 1 in the same way as the one stored in the
    // record.
    auto tooSmall = [&](const Region& region) {
        return region.size < o.minArea || std::max(1, region.distance) < o.minRadius;
    };
    for (int r : order) {
        if (tooSmall(regions[r])) {
            continue;  // specks do not add palette entries
        }
        // Takes the first entry within tolerance, not the closest. With tolerance 12, a large
        // (200,40,40) enters the palette, a smaller (208,44,36) becomes that colour, and
        // (213,40,40) differs by 13 and gets its own entry.
        auto it = std::find_if(palette.begin(), palette.end(), [&](const Color32& p) {
            return Near(p, regions[r].color, o.paletteTolerance);
        });
        if (it == palette.end()) {
            palette.push_back(regions[r].color);
        } else {
            regions[r].color = *it;
        }
    }

    // 4d/5. Records: bottom-first rows are the game's rows already.
    ImageData data;
    ImageMetaData& meta = data.metaData;
    meta.colorDiff = 0;
    meta.lineFactorDiff = kLineFactorDiff;
    meta.size = w;
    meta.useOriginLineColor = 0;
    meta.useOriginPicColor = o.useOriginColors ? 1 : 0;
    int tiny = 0;
    int background = 0;
    // Records are pushed in id order, so position, id and region index agree. The pixel comparison
    // in the self-check depends on that.
    for (size_t r = 0; r < regions.size(); ++r) {
        const Region& region = regions[r];
        RoomData record;
        record.id = static_cast<int>(r);
        record.px = region.seed % w;
        record.py = region.seed / w;
        record.pr = std::max(1, region.distance);
        record.R = region.color.r;
        record.G = region.color.g;
        record.B = region.color.b;
        record.valid = 1;
        // The exact comparison uses the colour after snapping: a border region of (250,250,250)
        // counts as white ground only if it was snapped to a white entry. This test precedes the
        // size test, so a small piece of ground is background and not a speck. Both get valid 0,
        // but only background gets notPaintCol 1.
        if (!o.paintBackground && region.touchesBorder && Near(region.color, o.background, 0)) {
            record.valid = 0;
            record.notPaintCol = 1;
            ++background;
        } else if (tooSmall(region)) {
            record.valid = 0;  // drawn as line art, never counted
            ++tiny;
        }
        meta.roomDatas.push_back(record);
    }
    data.imageBytes = lineBytes;
    data.imageIconBytes = EncodePng(id, MakeIcon(line, o.iconSize), o.iconSize, o.iconSize);
    if (!o.original.empty()) {
        data.imageOriginalColorBytes = ReadFile(id, o.original);
        // The decoded image is dropped; the call only ends the program if the colour image cannot
        // be decoded. The file's own bytes are what gets stored.
        DecodeFile(id, *data.imageOriginalColorBytes, o.original);
    }

    // 6. The container.
    const std::vector<uint8_t> bytes = o.xorKey > 0 ? ImageDataParser::ToImageDataBytesAndEncode(
                                                          data, static_cast<uint8_t>(o.xorKey))
                                                    : ImageDataParser::ToImageDataBytes(data);

    // 8. Self-check before anything is written: the game's reader and analysis on the bytes.
    {
        std::unique_ptr<ImageData> back = ImageDataParser::ToImageData(bytes);
        // An empty pointer means the reader refused the bytes. The comparison also catches a file
        // that is accepted but comes back with different contents.
        if (!back || !(*back == data)) {
            Fail(id, "self-check failed: the file does not read back as written");
        }
    }
    TextureRoomFinder finder;
    const PictureTools::PictureReport report =
        PictureTools::InspectPicture(bytes, o.limits, finder);
    finder.OnGameQuit();
    // Compares the game's fill with the regions found here, index by index. A reported problem
    // stops the loop, as the area list may then not match. Never-painted areas are skipped because
    // their pixel count is 0; specks are compared like the rest.
    for (size_t r = 0; r < regions.size() && report.problems.empty(); ++r) {
        const PictureTools::AreaReport& area = report.areas[r];
        if (area.record.notPaintCol == 0 && area.pixelCount != regions[r].size) {
            Fail(id, "self-check failed: area " + std::to_string(r) + " fills " +
                         std::to_string(area.pixelCount) + " pixels, its region has " +
                         std::to_string(regions[r].size));
        }
    }
    // All problems are printed, not just the first, and the return comes before anything is
    // written.
    if (!report.Ok()) {
        for (const std::string& p : report.problems) {
            std::cerr << "picture-maker: " << id << ": self-check failed: " << p << "\n";
        }
        std::cerr << "picture-maker: " << id << ": nothing written\n";
        return 1;
    }

    // 7. Write the file and the thumbnail.
    if (!engine::Files::CreateParentFolders(o.out) || !engine::Files::WriteAtomic(o.out, bytes)) {
        Fail(id, "cannot write " + o.out);
    }
    // The thumbnail is the very icon stored in the picture. It is written second, so if this fails
    // the picture file is already in place while the exit status is 1.
    if (!o.thumbnail.empty() && (!engine::Files::CreateParentFolders(o.thumbnail) ||
                                 !engine::Files::WriteAtomic(o.thumbnail, data.imageIconBytes))) {
        Fail(id, "cannot write " + o.thumbnail);
    }
    // Areas and colours come from the report, so they are the counts as the game's analysis sees
    // them; specks and background were counted while building the records.
    std::cout << id << ": " << w << "x" << h << ", " << report.paintableAreas << " areas, "
              << report.groups.size() << " colours, " << tiny << " specks, " << background
              << " background, " << bytes.size() << " bytes -> " << o.out << "\n";
    return 0;
}
