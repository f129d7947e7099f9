/*
 * Turns a folder of PNG pictures into one atlas picture with a JSON sprite table. ReadSources
 * decodes the pictures and their optional side files, Pack places them and builds the atlas pixels
 * in memory, and Write stores the result, using TableJson for the table. The Sprite objects travel
 * through all three steps: Pack fills in their positions and also recolours the clear pixels in
 * their own images, so Write compares the stored file with those altered images and not with the
 * source files. Failures come back as an empty optional or false, with the reason in the error
 * text.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/codec/Png.h"
#include "engine/files/Files.h"

namespace atlas {
namespace {

// Overrides the sprite's default border and pivot with those in its side file; a missing key
// leaves the default. The sprite's image must already be decoded, because the border is checked
// against its size. A failure may leave the border partly changed, so the caller drops the sprite.
bool ReadSide(const std::filesystem::path& file, Sprite& sprite, std::string& error) {
    auto text = engine::Files::ReadText(file);
    if (!text) {
        error = "cannot read " + file.string();
        return false;
    }
    // With exceptions turned off, bad text yields a discarded value, which the next test turns
    // into an ordinary error.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "malformed JSON in " + file.string();
        return false;
    }
    if (doc.contains("border")) {
        const auto& b = doc["border"];
        if (!b.is_array() || b.size() != 4) {
            error = file.string() + ": \"border\" must be [l, b, r, t]";
            return false;
        }
        for (int i = 0; i < 4; ++i) {
            // A number written as 2.0 is refused too, since the parser stores it as floating
            // point.
            if (!b[i].is_number_integer() || b[i].get<int>() < 0) {
                error = file.string() + ": border values must be whole numbers >= 0";
                return false;
            }
            sprite.border[i] = b[i].get<int>();
        }
        // The order is l, b, r, t, so entries 0 and 2 share the width and entries 1 and 3 the
        // height. Insets that exactly fill the picture pass: for a width of 96, 48 + 48 is
        // accepted and 48 + 49 is not.
        if (sprite.border[0] + sprite.border[2] > sprite.image.width ||
            sprite.border[1] + sprite.border[3] > sprite.image.height) {
            error = file.string() + ": the border is larger than the picture";
            return false;
        }
    }
    if (doc.contains("pivot")) {
        const auto& p = doc["pivot"];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
            error = file.string() + ": \"pivot\" must be [x, y]";
            return false;
        }
        sprite.pivot[0] = p[0].get<float>();
        sprite.pivot[1] = p[1].get<float>();
    }
    return true;
}

// Gives the smallest power of two that is at least v: 130 becomes 256, 256 stays, and anything up
// to 1 gives 1. Pack calls it only for heights up to 4096, so the shift cannot overflow.
int NextPow2(int v) {
    int p = 1;
    while (p < v) {
        p <<= 1;
    }
    return p;
}

// Gives fully transparent pixels the colour of their visible neighbours (their alpha stays 0),
// ring by ring for at most `rings` rings, so that bilinear sampling at a shape's edge blends
// towards the shape's own colour instead of black: a white sprite tinted at run time gets no
// dark fringe. `known` marks the pixels whose colour counts and grows with every ring.
void BleedColour(engine::Image& img, std::vector<uint8_t>& known, int rings) {
    // Pixels coloured in the current pass wait here and become known only when it ends. Marking
    // them at once would let colour run along the scan direction within a single pass.
    std::vector<size_t> ring;
    for (int pass = 0; pass < rings; ++pass) {
        ring.clear();
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                const size_t at = static_cast<size_t>(y) * img.width + x;
                if (known[at]) {
                    continue;
                }
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= img.width || ny >= img.height ||
                            !known[static_cast<size_t>(ny) * img.width + nx]) {
                            continue;
                        }
                        const uint8_t* c = &img.rgba[img.PixelOffset(nx, ny)];
                        sum[0] += c[0], sum[1] += c[1], sum[2] += c[2];
                        ++n;
                    }
                }
                if (n == 0) {
                    continue;
                }
                uint8_t* px = &img.rgba[img.PixelOffset(x, y)];
                for (int k = 0; k < 3; ++k) {
                    // Adding n / 2 rounds to the nearest value: a sum of 5 over 2 neighbours gives
                    // (5 + 1) / 2 = 3. Only the three colour channels are written.
                    px[k] = static_cast<uint8_t>((sum[k] + n / 2) / n);
                }
                ring.push_back(at);
            }
        }
        // An empty ring means that no unknown pixel touches a known one, so further passes would
        // change nothing. This also ends the work at once for a picture with no visible pixel,
        // which keeps its colours.
        if (ring.empty()) {
            return;
        }
        for (size_t at : ring) {
            known[at] = 1;
        }
    }
}

// Bleeds every clear pixel of the sprite (see BleedColour).
void BleedSprite(engine::Image& img) {
    std::vector<uint8_t> known(static_cast<size_t>(img.width) * img.height);
    for (size_t i = 0; i < known.size(); ++i) {
        // Even the faintest alpha counts as visible, so such a pixel keeps its own colour and
        // passes it on.
        known[i] = img.rgba[i * 4 + 3] > 0;
    }
    // Width plus height exceeds the distance between any two pixels of the picture, so the ring
    // limit cannot stop the spread early.
    BleedColour(img, known, img.width + img.height);
}

// Shelf placement at a given width; the used height, or -1 when a sprite is wider.
int Place(std::vector<Sprite>& sprites, int width, int padding) {
    int x = padding, y = padding, shelf = 0;
    for (Sprite& s : sprites) {
        if (s.image.width + 2 * padding > width) {
            return -1;
        }
        // Starts a new shelf when the sprite and its right padding would cross the edge. With
        // width 64 and padding 2, a first sprite 30 wide moves x from 2 to 34; a second one would
        // need 34 + 30 + 2 = 66, so it goes to the next shelf. The width test above ensures that a
        // sprite always fits at the start of a shelf.
        if (x + s.image.width + padding > width) {
            x = padding;
            y += shelf + padding;
            shelf = 0;
        }
        s.x = x;
        s.y = y;
        x += s.image.width + padding;
        shelf = std::max(shelf, s.image.height);
    }
    return y + shelf + padding;
}

}  // namespace

std::optional<std::vector<Sprite>> ReadSources(const std::filesystem::path& folder,
                                               std::string& error) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        // The extension is compared exactly, so a file ending in ".PNG" is passed over.
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            files.push_back(entry.path());
        }
    }
    // If the folder cannot be opened the iterator starts at its end, so the loop is skipped and
    // the error shows up here.
    if (ec) {
        error = "cannot list " + folder.string() + ": " + ec.message();
        return std::nullopt;
    }
    std::sort(files.begin(), files.end());  // listing order is not fixed
    std::vector<Sprite> sprites;
    for (const auto& file : files) {
        auto bytes = engine::Files::ReadAll(file);
        // An unreadable file and an undecodable one both end as an empty image and share one
        // message.
        auto image = bytes ? engine::PngCodec::Decode(*bytes) : std::nullopt;
        if (!image) {
            error = "cannot decode " + file.string();
            return std::nullopt;
        }
        Sprite s;
        s.name = file.stem().string();
        s.image = std::move(*image);
        auto side = file;
        side.replace_extension(".json");
        if (std::filesystem::exists(side) && !ReadSide(side, s, error)) {
            return std::nullopt;
        }
        sprites.push_back(std::move(s));
    }
    if (sprites.empty()) {
        error = "no .png pictures in " + folder.string();
        return std::nullopt;
    }
    return sprites;
}

std::optional<Atlas> Pack(std::string name, std::vector<Sprite> sprites, int padding,
                          std::string& error) {
    // Tallest first keeps shelves tight, because the first sprite on a shelf sets its height.
    // Names break ties, so the layout does not depend on the order of the input.
    std::stable_sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) {
        return a.image.height != b.image.height ? a.image.height > b.image.height : a.name < b.name;
    });
    long area = 0;
    for (const Sprite& s : sprites) {
        area += static_cast<long>(s.image.width + padding) * (s.image.height + padding);
    }
    // Try square-ish sizes first, smallest total area wins.
    Atlas best;
    long bestArea = -1;
    for (int w = 64; w <= 4096; w *= 2) {
        // Skips a width whose tallest permitted atlas is still smaller than the sprites with one
        // padding each way: at 64 the limit is 64 * 4096 = 262144 pixels.
        if (static_cast<long>(w) * 4096 < area) {
            continue;
        }
        const int used = Place(sprites, w, padding);
        if (used < 0 || used > 4096) {
            continue;
        }
        const int h = NextPow2(used);
        // Equal areas go to the squarer shape: 256x256 replaces 64x1024, both 65536 pixels. If the
        // shapes are equally square, as 128x256 and 256x128 are, the narrower one stays because it
        // was tried first.
        if (bestArea < 0 || static_cast<long>(w) * h < bestArea ||
            (static_cast<long>(w) * h == bestArea &&
             std::abs(w - h) < std::abs(best.width - best.height))) {
            bestArea = static_cast<long>(w) * h;
            best.width = w;
            best.height = h;
        }
    }
    if (bestArea < 0) {
        error = "the pictures do not fit in a 4096x4096 atlas";
        return std::nullopt;
    }
    // Each trial overwrote the sprites' positions, so they now hold those of the last width tried.
    // Placing again at the chosen width restores the matching ones.
    Place(sprites, best.width, padding);
    best.name = std::move(name);
    best.image.width = best.width;
    best.image.height = best.height;
    best.image.rgba.assign(static_cast<size_t>(best.width) * best.height * 4, 0);
    // The padding around each sprite takes the colour of the sprite's edge, its clear pixels
    // that of their visible neighbours.
    std::vector<uint8_t> placed(static_cast<size_t>(best.width) * best.height);
    for (Sprite& s : sprites) {
        BleedSprite(s.image);
        for (int row = 0; row < s.image.height; ++row) {
            std::memcpy(&best.image.rgba[best.image.PixelOffset(s.x, s.y + row)],
                        &s.image.rgba[s.image.PixelOffset(0, row)],
                        static_cast<size_t>(s.image.width) * 4);
            // The whole rectangle is marked, clear pixels included, so the bleed below changes
            // only pixels outside the sprites and Write can still match them exactly.
            std::fill_n(placed.begin() + static_cast<std::ptrdiff_t>(s.y + row) * best.width + s.x,
                        s.image.width, uint8_t{1});
        }
    }
    // As many rings as the padding is wide cover the gap around each sprite; empty space farther
    // away stays transparent black.
    BleedColour(best.image, placed, padding);
    // Sorting by name sets the order of the table and brings equal names together, so comparing
    // neighbours finds duplicates.
    std::sort(sprites.begin(), sprites.end(),
              [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
    for (size_t i = 1; i < sprites.size(); ++i) {
        if (sprites[i].name == sprites[i - 1].name) {
            error = "two pictures are named " + sprites[i].name;
            return std::nullopt;
        }
    }
    best.sprites = std::move(sprites);
    return best;
}

std::string TableJson(const Atlas& atlas) {
    // The ordered variant keeps keys as inserted; the plain json type would sort them
    // alphabetically.
    nlohmann::ordered_json doc;
    doc["texture"] = atlas.name + ".png";
    doc["width"] = atlas.width;
    doc["height"] = atlas.height;
    doc["sprites"] = nlohmann::ordered_json::array();
    for (const Sprite& s : atlas.sprites) {
        nlohmann::ordered_json e;
        e["name"] = s.name;
        e["x"] = s.x;
        e["y"] = s.y;
        e["w"] = s.image.width;
        e["h"] = s.image.height;
        e["border"] = {s.border[0], s.border[1], s.border[2], s.border[3]};
        e["pivot"] = {s.pivot[0], s.pivot[1]};
        doc["sprites"].push_back(std::move(e));
    }
    return doc.dump(2) + "\n";
}

bool Write(const Atlas& atlas, const std::filesystem::path& folder, std::string& error) {
    auto png = engine::PngCodec::Encode(atlas.image, 9);
    if (!png) {
        error = "cannot encode the atlas picture";
        return false;
    }
    const auto pngFile = folder / (atlas.name + ".png");
    const auto jsonFile = folder / (atlas.name + ".json");
    // The steps stop at the first failure, and the table comes after the picture, so a failed
    // picture leaves any existing table untouched.
    if (!engine::Files::CreateParentFolders(pngFile) ||
        !engine::Files::WriteAtomic(pngFile, std::span<const uint8_t>(*png)) ||
        !engine::Files::WriteAtomic(jsonFile, TableJson(atlas))) {
        error = "cannot write into " + folder.string();
        return false;
    }
    // Read back what was written and compare every sprite with its source.
    auto bytes = engine::Files::ReadAll(pngFile);
    auto back = bytes ? engine::PngCodec::Decode(*bytes) : std::nullopt;
    // The size must match before rows are compared, since the offsets below rely on it.
    if (!back || back->width != atlas.width || back->height != atlas.height) {
        error = "the written atlas does not read back";
        return false;
    }
    for (const Sprite& s : atlas.sprites) {
        for (int row = 0; row < s.image.height; ++row) {
            // All four channels are compared, so the colour under clear pixels must survive
            // encoding too. The padding is not checked.
            if (std::memcmp(&back->rgba[back->PixelOffset(s.x, s.y + row)],
                            &s.image.rgba[s.image.PixelOffset(0, row)],
                            static_cast<size_t>(s.image.width) * 4) != 0) {
                error = "sprite " + s.name + " differs from its source in the written atlas";
                return false;
            }
        }
    }
    return true;
}

}  // namespace atlas
