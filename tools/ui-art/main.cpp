// hueberry-ui-art OUTPUT_FOLDER
// Draws the interface's shapes (white on transparent, so the interface can tint them) as PNG
// files, with side files giving nine-slice borders where a shape stretches. Every shape is a
// signed distance in pixels, shaded with one pixel of anti-aliasing. The icons come from the
// icon table instead (icons.tsv, rasterised by build-atlas.sh).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/codec/Image.h"
#include "engine/codec/Png.h"
#include "engine/files/Files.h"

namespace {

struct P {
    float x, y;
};
P operator-(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}
float Dot(P a, P b) {
    return a.x * b.x + a.y * b.y;
}
float Len(P a) {
    return std::sqrt(Dot(a, a));
}

using Sdf = std::function<float(P)>;

Sdf Circle(P c, float r) {
    return [=](P p) { return Len(p - c) - r; };
}
Sdf Ring(P c, float r, float thickness) {
    return [=](P p) { return std::abs(Len(p - c) - r) - thickness * 0.5f; };
}
// Box centred at c with half sizes h and corner radius r.
Sdf RoundBox(P c, P h, float r) {
    return [=](P p) {
        P q{std::abs(p.x - c.x) - h.x + r, std::abs(p.y - c.y) - h.y + r};
        P outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Len(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
    };
}

struct Art {
    std::string name;
    int w, h;
    Sdf shape;
    std::function<float(P)> shade;       // grey level 0..1 of the fill, white when missing
    std::vector<int> border;             // l, b, r, t; empty for none
    std::function<float(P)> cover = {};  // opacity 0..1; from the shape with one pixel of
                                         // anti-aliasing when missing
};

engine::Image Draw(const Art& a) {
    engine::Image img;
    img.width = a.w;
    img.height = a.h;
    img.rgba.assign(static_cast<size_t>(a.w) * a.h * 4, 0);
    for (int y = 0; y < a.h; ++y) {
        for (int x = 0; x < a.w; ++x) {
            const P p{x + 0.5f, y + 0.5f};
            const float cover = std::clamp(a.cover ? a.cover(p) : 0.5f - a.shape(p), 0.0f, 1.0f);
            if (cover <= 0) {
                continue;
            }
            const float grey = a.shade ? a.shade(p) : 1.0f;
            uint8_t* px = &img.rgba[img.PixelOffset(x, y)];
            px[0] = px[1] = px[2] = static_cast<uint8_t>(std::lround(grey * 255));
            px[3] = static_cast<uint8_t>(std::lround(cover * 255));
        }
    }
    return img;
}

std::vector<Art> AllArt() {
    std::vector<Art> art;
    art.push_back(
        {"rounded_rect_16", 64, 64, RoundBox({32, 32}, {32, 32}, 16), {}, {20, 20, 20, 20}});
    art.push_back(
        {"rounded_rect_8", 32, 32, RoundBox({16, 16}, {16, 16}, 8), {}, {10, 10, 10, 10}});
    art.push_back({"circle", 64, 64, Circle({32, 32}, 31.5f), {}, {}});
    art.push_back({"circle_outline", 64, 64, Ring({32, 32}, 29.5f, 4), {}, {}});
    art.push_back({"pill", 96, 40, RoundBox({48, 20}, {48, 20}, 20), {}, {22, 0, 22, 0}});
    // A button: a lighter face over a darker bottom lip.
    art.push_back({"button",
                   128,
                   64,
                   RoundBox({64, 32}, {64, 32}, 24),
                   [](P p) { return p.y < 6 ? 0.78f : 1.0f; },
                   {28, 28, 28, 28}});
    art.push_back({"white", 4, 4, RoundBox({2, 2}, {2, 2}, 0), {}, {1, 1, 1, 1}});

    // The interface's own shapes at the design resolution: cards and popups (radius 32),
    // thumbnails (radius 24), 120-tall pill buttons, round buttons, progress rings and the
    // soft shadow under a card.
    art.push_back(
        {"rounded_rect_32", 96, 96, RoundBox({48, 48}, {48, 48}, 32), {}, {34, 34, 34, 34}});
    art.push_back(
        {"rounded_rect_24", 64, 64, RoundBox({32, 32}, {32, 32}, 24), {}, {26, 26, 26, 26}});
    art.push_back({"pill_120", 240, 120, RoundBox({120, 60}, {120, 60}, 60), {}, {61, 0, 61, 0}});
    art.push_back({"circle_128", 128, 128, Circle({64, 64}, 63.5f), {}, {}});
    art.push_back({"ring_128", 128, 128, Ring({64, 64}, 58, 12), {}, {}});
    // Blur 24 (a Gaussian of sigma 12, reaching 3 sigma = 36 past the card) around a radius-32
    // card; full strength here, the template tints it with the shadow colour. The stretched
    // middle lies on the card's straight edges, where the profile only varies across the edge.
    {
        Art shadow{"shadow_32", 168, 168, RoundBox({84, 84}, {48, 48}, 32), {}, {70, 70, 70, 70}};
        const Sdf card = shadow.shape;
        shadow.cover = [card](P p) {
            return 0.5f * std::erfc(card(p) / (12.0f * std::numbers::sqrt2_v<float>));
        };
        art.push_back(std::move(shadow));
    }

    return art;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    int count = 0;
    for (const Art& a : AllArt()) {
        auto png = engine::PngCodec::Encode(Draw(a), 9);
        if (!png ||
            !engine::Files::WriteAtomic(out / (a.name + ".png"), std::span<const uint8_t>(*png))) {
            std::fprintf(stderr, "ui-art: cannot write %s\n", a.name.c_str());
            return 1;
        }
        if (!a.border.empty()) {
            const std::string side = "{\"border\": [" + std::to_string(a.border[0]) + ", " +
                                     std::to_string(a.border[1]) + ", " +
                                     std::to_string(a.border[2]) + ", " +
                                     std::to_string(a.border[3]) + "]}\n";
            if (!engine::Files::WriteAtomic(out / (a.name + ".json"), side)) {
                std::fprintf(stderr, "ui-art: cannot write %s.json\n", a.name.c_str());
                return 1;
            }
        }
        ++count;
    }
    std::printf("ui-art: %d pictures in %s\n", count, out.string().c_str());
    return 0;
}
