// hueberry-video-ending OUTPUT_FOLDER [--font FILE] [--sheet FILE]
// Draws the ending sequence of the replay videos: 16 JPEG frames of 512 x 512, written as
// OUTPUT_FOLDER/00001.bytes .. 00016.bytes (the game packs them as raw resources). A berry
// pops in with a ring of sparkles, then the game's name rises under it. Every shape is a
// signed distance in pixels with one pixel of anti-aliasing; the name is drawn with the
// interface's bold face (resources/Fonts/Quicksand-Bold.ttf unless --font names another).
// --sheet also writes all frames small on one PNG page, to look at.
// The output is the same, byte for byte, on every run:
//   build/dev/tools/video-ending/hueberry-video-ending resources/VideoEndingFrames
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/codec/Jpeg.h"
#include "engine/codec/Png.h"
#include "engine/files/Files.h"

namespace {

constexpr int kSize = 512;
constexpr int kFrames = 16;
constexpr int kQuality = 90;

struct Rgb {
    float r, g, b;
};
constexpr Rgb kBackground{255, 247, 242};  // background
constexpr Rgb kBerry{214, 63, 122};        // primary
constexpr Rgb kBerryDark{168, 44, 94};     // primary-pressed
constexpr Rgb kLeaf{53, 179, 126};         // success
constexpr Rgb kSparkle{255, 194, 61};      // reward
constexpr Rgb kText{43, 37, 48};           // text

// Pixels top row first while drawing; flipped for the codec at the end.
class Frame {
public:
    Frame() : m_px(static_cast<size_t>(kSize) * kSize, kBackground) {}

    // Blends colour over every pixel by coverage(x, y) in 0..1.
    template <class F>
    void Paint(Rgb c, float alpha, F coverage) {
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const float a = alpha * std::clamp(coverage(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
                if (a <= 0) {
                    continue;
                }
                Rgb& p = m_px[static_cast<size_t>(y) * kSize + x];
                p = {p.r + (c.r - p.r) * a, p.g + (c.g - p.g) * a, p.b + (c.b - p.b) * a};
            }
        }
    }

    std::vector<uint8_t> RgbBottomFirst() const {
        std::vector<uint8_t> out;
        out.reserve(m_px.size() * 3);
        for (int y = kSize - 1; y >= 0; --y) {
            for (int x = 0; x < kSize; ++x) {
                const Rgb& p = m_px[static_cast<size_t>(y) * kSize + x];
                out.push_back(static_cast<uint8_t>(std::lround(p.r)));
                out.push_back(static_cast<uint8_t>(std::lround(p.g)));
                out.push_back(static_cast<uint8_t>(std::lround(p.b)));
            }
        }
        return out;
    }

private:
    std::vector<Rgb> m_px;
};

float Cover(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

auto Disc(float cx, float cy, float r) {
    return [=](float x, float y) { return Cover(std::hypot(x - cx, y - cy) - r); };
}

// A pointed leaf between two arcs from (x0, y0) to (x1, y1), half as wide as it is long.
auto LeafShape(float x0, float y0, float x1, float y1) {
    return [=](float x, float y) {
        const float dx = x1 - x0, dy = y1 - y0;
        const float len = std::hypot(dx, dy);
        const float u = ((x - x0) * dx + (y - y0) * dy) / len;   // along
        const float v = (-(x - x0) * dy + (y - y0) * dx) / len;  // across
        const float half =
            0.25f * len * std::sin(std::numbers::pi_v<float> * std::clamp(u / len, 0.0f, 1.0f));
        if (u < 0 || u > len) {
            return 0.0f;
        }
        return Cover(std::abs(v) - half);
    };
}

float EaseOutBack(float t) {
    const float c1 = 1.70158f, c3 = c1 + 1;
    const float s = t - 1;
    return 1 + c3 * s * s * s + c1 * s * s;
}

// The game's name as coverage, centred on (cx, baseline), from the font's own outlines.
struct Text {
    std::vector<float> alpha;  // kSize x kSize, top row first
};

bool DrawName(const std::string& fontFile, int pixelSize, float cx, float baseline, Text& out) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(lib, fontFile.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(lib);
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    const std::string name = "Hueberry";
    float width = 0;
    for (char ch : name) {
        if (FT_Load_Char(face, static_cast<FT_ULong>(ch), FT_LOAD_DEFAULT) == 0) {
            width += static_cast<float>(face->glyph->advance.x) / 64.0f;
        }
    }
    out.alpha.assign(static_cast<size_t>(kSize) * kSize, 0.0f);
    float pen = cx - width / 2;
    for (char ch : name) {
        if (FT_Load_Char(face, static_cast<FT_ULong>(ch), FT_LOAD_RENDER) != 0) {
            continue;
        }
        const FT_GlyphSlot g = face->glyph;
        const int left = static_cast<int>(std::lround(pen)) + g->bitmap_left;
        const int top = static_cast<int>(std::lround(baseline)) - g->bitmap_top;
        for (unsigned row = 0; row < g->bitmap.rows; ++row) {
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                const int x = left + static_cast<int>(col), y = top + static_cast<int>(row);
                if (x < 0 || y < 0 || x >= kSize || y >= kSize) {
                    continue;
                }
                const float a =
                    g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col] / 255.0f;
                float& dst = out.alpha[static_cast<size_t>(y) * kSize + x];
                dst = std::max(dst, a);
            }
        }
        pen += static_cast<float>(g->advance.x) / 64.0f;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return true;
}

void DrawFrame(Frame& f, int index, const Text& name) {
    const float t = static_cast<float>(index) / (kFrames - 1);  // 0..1 over the sequence
    const float pi = std::numbers::pi_v<float>;
    const float cx = kSize / 2.0f, cy = 210.0f;

    // The berry pops in over the first ten frames.
    const float pop = EaseOutBack(std::clamp(t / 0.6f, 0.0f, 1.0f));
    const float r = 92.0f * std::max(pop, 0.0f);
    if (r > 1) {
        f.Paint(kBerryDark, 1, Disc(cx + 0.06f * r, cy + 0.08f * r, r));
        f.Paint(kBerry, 1, Disc(cx, cy, r * 0.97f));
        // Seeds in two rings.
        for (int i = 0; i < 7; ++i) {
            const float a = 2 * pi * i / 7 + 0.3f;
            const float ring = i % 2 == 0 ? 0.55f : 0.3f;
            f.Paint(kBackground, 0.85f,
                    Disc(cx + std::cos(a) * r * ring, cy + 0.1f * r + std::sin(a) * r * ring,
                         r * 0.07f));
        }
        f.Paint(Rgb{255, 255, 255}, 0.55f, Disc(cx - 0.4f * r, cy - 0.42f * r, r * 0.16f));
        f.Paint(kLeaf, 1, LeafShape(cx, cy - 0.9f * r, cx - 0.95f * r, cy - 1.35f * r));
        f.Paint(kLeaf, 1, LeafShape(cx, cy - 0.9f * r, cx + 0.8f * r, cy - 1.45f * r));
    }

    // A ring of sparkles flies out and fades.
    const float burst = std::clamp((t - 0.25f) / 0.75f, 0.0f, 1.0f);
    if (burst > 0) {
        for (int i = 0; i < 8; ++i) {
            const float a = 2 * pi * i / 8 + pi / 8;
            const float dist = 110.0f + 70.0f * burst;
            const float size = 11.0f * (1 - 0.6f * burst);
            f.Paint(kSparkle, 1 - burst * 0.8f,
                    Disc(cx + std::cos(a) * dist, cy + std::sin(a) * dist, size));
        }
    }

    // The name rises into place and fades in over the second half.
    const float rise = std::clamp((t - 0.4f) / 0.6f, 0.0f, 1.0f);
    if (rise > 0 && !name.alpha.empty()) {
        const int shift = static_cast<int>(std::lround(24.0f * (1 - rise)));
        f.Paint(kText, rise, [&](float x, float y) {
            const int sx = static_cast<int>(x), sy = static_cast<int>(y) - shift;
            if (sy < 0 || sy >= kSize) {
                return 0.0f;
            }
            return name.alpha[static_cast<size_t>(sy) * kSize + sx];
        });
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: hueberry-video-ending OUTPUT_FOLDER [--font FILE] [--sheet FILE]\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::string font = HUEBERRY_DEFAULT_RESOURCES_DIR "/Fonts/Quicksand-Bold.ttf";
    std::string sheetPath;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--font") {
            font = argv[i + 1];
        } else if (arg == "--sheet") {
            sheetPath = argv[i + 1];
        }
    }
    // 4 x 4 frames of a quarter size, rows bottom first like the frames.
    constexpr int kThumb = kSize / 4;
    std::vector<uint8_t> sheet(static_cast<size_t>(kThumb) * 4 * kThumb * 4 * 4, 255);
    Text name;
    if (!DrawName(font, 78, kSize / 2.0f, 420.0f, name)) {
        std::cerr << "hueberry-video-ending: cannot read the font " << font << "\n";
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    for (int i = 0; i < kFrames; ++i) {
        Frame frame;
        DrawFrame(frame, i, name);
        const std::vector<uint8_t> rgb = frame.RgbBottomFirst();
        const int col = i % 4, row = 3 - i / 4;
        for (int y = 0; y < kThumb; ++y) {
            for (int x = 0; x < kThumb; ++x) {
                const size_t from = (static_cast<size_t>(y) * 4 * kSize + x * 4) * 3;
                const size_t to =
                    ((static_cast<size_t>(row) * kThumb + y) * kThumb * 4 + col * kThumb + x) * 4;
                for (int ch = 0; ch < 3; ++ch) {
                    sheet[to + ch] = rgb[from + ch];
                }
            }
        }
        auto jpeg =
            engine::JpegCodec::Encode(rgb, kSize, kSize, engine::JpegPixelFormat::RGB24, kQuality);
        char file[32];
        std::snprintf(file, sizeof(file), "%05d.bytes", i + 1);
        if (!jpeg || !engine::Files::WriteAtomic(out / file, *jpeg)) {
            std::cerr << "hueberry-video-ending: cannot write " << (out / file) << "\n";
            return 1;
        }
    }
    if (!sheetPath.empty()) {
        auto png = engine::PngCodec::Encode(sheet, kThumb * 4, kThumb * 4, 9);
        if (!png || !engine::Files::WriteAtomic(sheetPath, *png)) {
            std::cerr << "hueberry-video-ending: cannot write " << sheetPath << "\n";
            return 1;
        }
    }
    std::cout << "hueberry-video-ending: " << kFrames << " frames in " << out << "\n";
    return 0;
}
