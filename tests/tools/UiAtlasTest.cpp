// The committed interface atlas against its sources: every icon the icon table names and every
// shape the look names is in it, white on transparent so the interface can tint it, at the
// size the look draws it. A table edited without rebuilding the atlas fails here.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/codec/Png.h"
#include "engine/files/Files.h"
#include "ui/framework/UILook.h"

namespace {

namespace fs = std::filesystem;
using Game::UI::UILook;

const fs::path kSourceRoot = fs::path(HUEBERRY_TEST_FIXTURES_DIR).parent_path().parent_path();

struct Placed {
    int x, y, w, h;
    int border[4];
};

class UiAtlasTest : public testing::Test {
protected:
    void SetUp() override {
        const fs::path folder = kSourceRoot / "resources" / "UI" / "Atlas";
        auto text = engine::Files::ReadText(folder / "ui_main.json");
        ASSERT_TRUE(text);
        const nlohmann::json table = nlohmann::json::parse(*text);
        for (const auto& s : table["sprites"]) {
            Placed p{s["x"], s["y"], s["w"], s["h"], {}};
            for (int i = 0; i < 4; ++i) {
                p.border[i] = s["border"][i];
            }
            sprites[s["name"].get<std::string>()] = p;
        }
        auto png = engine::Files::ReadAll(folder / table["texture"].get<std::string>());
        ASSERT_TRUE(png);
        auto image = engine::PngCodec::Decode(*png);
        ASSERT_TRUE(image);
        atlas = std::move(*image);
        ASSERT_EQ(atlas.width, table["width"].get<int>());
        ASSERT_EQ(atlas.height, table["height"].get<int>());
    }

    // Counts the sprite's pixels: opaque ones, and ones that are not white (clear pixels too:
    // filtering at an edge blends in their colour).
    void Pixels(const Placed& p, int& opaque, int& coloured) const {
        opaque = coloured = 0;
        for (int y = p.y; y < p.y + p.h; ++y) {
            for (int x = p.x; x < p.x + p.w; ++x) {
                const uint8_t* px = &atlas.rgba[atlas.PixelOffset(x, y)];
                opaque += px[3] == 255;
                coloured += px[0] != 255 || px[1] != 255 || px[2] != 255;
            }
        }
    }

    std::map<std::string, Placed> sprites;
    engine::Image atlas;
};

TEST_F(UiAtlasTest, EveryIconOfTheTableIsAWhiteSpriteOfTheLooksSize) {
    std::ifstream in(kSourceRoot / "tools" / "ui-art" / "icons.tsv");
    ASSERT_TRUE(in);
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream cols(line);
        std::string sprite, icon, style;
        ASSERT_TRUE(std::getline(cols, sprite, '\t') && std::getline(cols, icon, '\t') &&
                    std::getline(cols, style))
            << line;
        ++rows;
        auto it = sprites.find(sprite);
        ASSERT_NE(it, sprites.end()) << "not in the atlas: " << sprite;
        EXPECT_EQ(it->second.w, UILook::IconSize) << sprite;
        EXPECT_EQ(it->second.h, UILook::IconSize) << sprite;
        int opaque = 0, coloured = 0;
        Pixels(it->second, opaque, coloured);
        EXPECT_EQ(coloured, 0) << sprite << " is not white on transparent";
        if (style == "dim") {
            EXPECT_EQ(opaque, 0) << sprite << " is drawn at part opacity";
        } else {
            EXPECT_GT(opaque, 60) << sprite << " has strokes";
        }
    }
    EXPECT_GT(rows, 0);
}

TEST_F(UiAtlasTest, TheLooksShapesAreWhiteAndSlicedWhereTheyStretch) {
    struct Shape {
        std::string_view name;
        int w, h;
        bool sliced;
    };
    const Shape shapes[] = {
        {UILook::CardSprite, 96, 96, true},    {UILook::ThumbnailSprite, 64, 64, true},
        {UILook::PillSprite, 240, 120, true},  {UILook::CircleSprite, 128, 128, false},
        {UILook::RingSprite, 128, 128, false}, {UILook::ShadowSprite, 168, 168, true},
    };
    for (const Shape& s : shapes) {
        auto it = sprites.find(std::string(s.name));
        ASSERT_NE(it, sprites.end()) << s.name;
        const Placed& p = it->second;
        EXPECT_EQ(p.w, s.w) << s.name;
        EXPECT_EQ(p.h, s.h) << s.name;
        EXPECT_EQ(p.border[0] > 0, s.sliced) << s.name;
        int opaque = 0, coloured = 0;
        Pixels(p, opaque, coloured);
        EXPECT_EQ(coloured, 0) << s.name;
        EXPECT_GT(opaque, 0) << s.name;
    }
    // The shadow reaches ShadowSpread past a card of the card's radius: the sliced middle of
    // its edge is opaque (under the card) and its outer pixels almost clear.
    const Placed& shadow = sprites.at(std::string(UILook::ShadowSprite));
    EXPECT_EQ(shadow.w, 96 + 2 * static_cast<int>(UILook::ShadowSpread));
    const int mid = shadow.x + shadow.w / 2;
    EXPECT_LE(atlas.rgba[atlas.PixelOffset(mid, shadow.y + shadow.h - 1) + 3], 2);
    EXPECT_GE(atlas.rgba[atlas.PixelOffset(mid, shadow.y + shadow.h / 2) + 3], 250);
}

}  // namespace
