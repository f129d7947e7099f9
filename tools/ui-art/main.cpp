// hueberry-ui-art OUTPUT_FOLDER
// Draws the interface's basic shapes and icons (white on transparent, so the interface can
// tint them) as PNG files, with side files giving nine-slice borders where a shape stretches.
// Every shape is a signed distance in pixels, shaded with one pixel of anti-aliasing.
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
P operator*(P a, float s) {
    return {a.x * s, a.y * s};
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
// A stroke from a to b with round ends.
Sdf Segment(P a, P b, float width) {
    return [=](P p) {
        P pa = p - a, ba = b - a;
        float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
        return Len(pa - ba * h) - width * 0.5f;
    };
}
Sdf Polygon(std::vector<P> v) {
    return [v](P p) {
        float d = Dot(p - v[0], p - v[0]);
        float s = 1.0f;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            P e = v[j] - v[i], w = p - v[i];
            P b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
            d = std::min(d, Dot(b, b));
            const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
                s = -s;
            }
        }
        return s * std::sqrt(d);
    };
}
Sdf Union(std::vector<Sdf> parts) {
    return [parts](P p) {
        float d = 1e9f;
        for (const auto& s : parts) {
            d = std::min(d, s(p));
        }
        return d;
    };
}
Sdf Cut(Sdf a, Sdf b) {
    return [a, b](P p) { return std::max(a(p), -b(p)); };
}
Sdf Rotate(Sdf s, P c, float degrees) {
    const float r = -degrees * std::numbers::pi_v<float> / 180.0f;
    return [=](P p) {
        P d = p - c;
        return s(P{c.x + d.x * std::cos(r) - d.y * std::sin(r),
                   c.y + d.x * std::sin(r) + d.y * std::cos(r)});
    };
}

struct Art {
    std::string name;
    int w, h;
    Sdf shape;
    std::function<float(P)> shade;  // grey level 0..1 of the fill, white when missing
    std::vector<int> border;        // l, b, r, t; empty for none
};

engine::Image Draw(const Art& a) {
    engine::Image img;
    img.width = a.w;
    img.height = a.h;
    img.rgba.assign(static_cast<size_t>(a.w) * a.h * 4, 0);
    for (int y = 0; y < a.h; ++y) {
        for (int x = 0; x < a.w; ++x) {
            const P p{x + 0.5f, y + 0.5f};
            const float cover = std::clamp(0.5f - a.shape(p), 0.0f, 1.0f);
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

    // Icons, 64x64.
    art.push_back(
        {"icon_pencil",
         64,
         64,
         Rotate(Union({RoundBox({36, 32}, {18, 7}, 2), Polygon({{18, 25}, {18, 39}, {6, 32}}),
                       RoundBox({56, 32}, {3, 7}, 2)}),
                {32, 32}, 45),
         {},
         {}});
    art.push_back({"icon_back",
                   64,
                   64,
                   Union({Segment({14, 32}, {50, 32}, 7), Segment({14, 32}, {30, 48}, 7),
                          Segment({14, 32}, {30, 16}, 7)}),
                   {},
                   {}});
    art.push_back({"icon_hint",
                   64,
                   64,
                   Union({Cut(Circle({32, 38}, 17), Circle({26, 44}, 5)),
                          Polygon({{22, 28}, {42, 28}, {38, 18}, {26, 18}}),
                          RoundBox({32, 13}, {6, 2}, 1.5f), RoundBox({32, 7}, {4, 2}, 1.5f)}),
                   {},
                   {}});
    art.push_back({"icon_paint_pot",
                   64,
                   64,
                   Union({Polygon({{14, 40}, {50, 40}, {45, 8}, {19, 8}}),
                          Cut(Ring({32, 40}, 15, 4), Polygon({{0, 40}, {64, 40}, {64, 0}, {0, 0}})),
                          RoundBox({32, 42}, {19, 3}, 2), Segment({46, 40}, {50, 26}, 5),
                          Circle({50, 24}, 3.5f)}),
                   {},
                   {}});
    {
        std::vector<P> star;
        for (int i = 0; i < 10; ++i) {
            const float r = i % 2 == 0 ? 29.0f : 12.5f;
            const float a = (90.0f + 36.0f * i) * std::numbers::pi_v<float> / 180.0f;
            star.push_back({32 + r * std::cos(a), 31 + r * std::sin(a)});
        }
        art.push_back({"icon_star", 64, 64, Polygon(star), {}, {}});
    }
    art.push_back({"icon_check",
                   64,
                   64,
                   Union({Segment({12, 34}, {26, 20}, 8), Segment({26, 20}, {52, 46}, 8)}),
                   {},
                   {}});
    art.push_back({"icon_lock",
                   64,
                   64,
                   Union({Cut(RoundBox({32, 22}, {18, 14}, 4), Circle({32, 24}, 4)),
                          Cut(Ring({32, 38}, 11, 6), Polygon({{0, 36}, {64, 36}, {64, 0}, {0, 0}})),
                          RoundBox({21, 37}, {3, 3}, 0), RoundBox({43, 37}, {3, 3}, 0)}),
                   {},
                   {}});
    art.push_back({"icon_close",
                   64,
                   64,
                   Union({Segment({16, 16}, {48, 48}, 7), Segment({16, 48}, {48, 16}, 7)}),
                   {},
                   {}});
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
