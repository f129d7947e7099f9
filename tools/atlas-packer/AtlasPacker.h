#pragma once
// Packs many small interface pictures into one atlas picture plus a sprite table.
//
// Sprite table (<atlas>.json beside <atlas>.png), in the format the interface's SpriteAtlas
// loads (engine/ui/Sprite.h):
//   {
//     "texture": "ui_main.png",        // the atlas picture, in the same folder
//     "width": 512, "height": 256,     // its size in pixels
//     "sprites": [                     // sorted by name; names are unique
//       {
//         "name": "button_round",      // the source file name without ".png"
//         "x": 2, "y": 2, "w": 96, "h": 48,
//                                      // pixels in the atlas, origin at the BOTTOM-LEFT
//                                      // corner (row 0 is the bottom row), y up
//         "border": [20, 20, 20, 20],  // nine-slice insets l, b, r, t in pixels;
//                                      // all 0 for a sprite that only scales
//         "pivot": [0.5, 0.5]          // fraction of the sprite's own rect, from bottom-left
//       }
//     ]
//   }
// Every sprite is surrounded by `padding` transparent pixels (2 by default), so bilinear
// sampling at a sprite's edge never picks up its neighbour. Clear pixels, in a sprite and in
// its padding, carry the colour of the nearest visible ones (alpha stays 0), so that filtering
// at an edge never darkens a tinted sprite.
//
// Sources: every "*.png" directly in the source folder. A file "<name>.json" beside a
// picture may give its border and pivot: {"border": [l, b, r, t], "pivot": [x, y]}.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/Image.h"

namespace atlas {

struct Sprite {
    std::string name;
    engine::Image image;
    int border[4] = {0, 0, 0, 0};  // l, b, r, t
    float pivot[2] = {0.5f, 0.5f};
    int x = 0, y = 0;  // placement in the atlas
};

struct Atlas {
    std::string name;
    int width = 0;
    int height = 0;
    engine::Image image;
    std::vector<Sprite> sprites;
};

// Reads the sources; an unreadable picture or side file is an error (returned as text).
std::optional<std::vector<Sprite>> ReadSources(const std::filesystem::path& folder,
                                               std::string& error);
// Places the sprites (tallest first, on shelves) in the smallest power-of-two atlas up to
// 4096x4096 that holds them; none when they do not fit.
std::optional<Atlas> Pack(std::string name, std::vector<Sprite> sprites, int padding,
                          std::string& error);
// The sprite table text.
std::string TableJson(const Atlas& atlas);
// Writes <folder>/<name>.png and <name>.json, then reads them back and checks every
// sprite's pixels against its source.
bool Write(const Atlas& atlas, const std::filesystem::path& folder, std::string& error);

}  // namespace atlas
