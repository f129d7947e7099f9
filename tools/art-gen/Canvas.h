#pragma once
// A flat-colour drawing surface for procedural line art. Shapes are filled in painter's order
// at twice the output size; every shape gets its own region id, so the outlines are exactly
// the borders between visible shapes (hidden parts of a shape draw no line). Open strokes add
// decorative lines. Coordinates are 0..1 across the square, y pointing down.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace ArtGen {

struct Rgb {
    uint8_t r = 255, g = 255, b = 255;
};
Rgb Hex(const char* text);  // "#RRGGBB"

struct Pt {
    double x = 0, y = 0;
};
using Poly = std::vector<Pt>;

// Deterministic on every platform (the standard distributions are not).
class Random {
public:
    explicit Random(uint32_t seed) : m_engine(seed) {}
    double Uniform(double low, double high) {
        return low + (high - low) * (static_cast<double>(m_engine()) / 4294967296.0);
    }
    int Int(int low, int highInclusive) {
        return low + static_cast<int>(m_engine() % static_cast<uint32_t>(highInclusive - low + 1));
    }

private:
    std::mt19937 m_engine;
};

class Canvas {
public:
    static constexpr int kNoClip = -1;

    explicit Canvas(int outputSize, double lineWidth = 4.5);

    // Fills a polygon (even-odd) with a new region; with clip, only over that region's
    // visible pixels. Returns the new region id.
    int Fill(const Poly& poly, Rgb color, int clip = kNoClip);
    // Fills every pixel of the canvas (the background) with a new region.
    int FillAll(Rgb color);
    // An open decorative stroke (width in output pixels). With an owner region, the stroke
    // shows only where that region stays visible, so a later shape on top hides it.
    void Stroke(const Poly& line, double width, int owner = kNoClip);
    // Folds every visible piece of a shape that is too narrow to tap (its most interior point
    // lies closer than minRadius output pixels to another shape or a stroke) into the
    // neighbour it shares the longest border with. Call once, after drawing.
    void MergeNarrowPieces(double minRadius);

    // Output: line art (black, alpha = line coverage) and the colour reference, RGBA rows
    // bottom first as the image codecs want.
    std::vector<uint8_t> LineArtRgba() const;
    std::vector<uint8_t> ColorRgba() const;
    // Colour reference with the lines on top (a preview of the finished picture).
    std::vector<uint8_t> PreviewRgba() const;
    int OutputSize() const { return m_out; }

private:
    std::vector<float> LineAlpha() const;  // output-size coverage, top row first
    bool IsStroke(size_t i) const {
        return m_strokes[i] == -1 || (m_strokes[i] > 0 && m_strokes[i] - 1 == m_ids[i]);
    }

    int m_out;
    int m_size;  // supersampled side
    double m_halfWidth;
    std::vector<uint16_t> m_ids;
    std::vector<Rgb> m_colors;
    std::vector<int32_t> m_strokes;  // 0 none, -1 free, else owner id + 1
};

// Shape helpers (all closed polygons).
Poly Circle(double cx, double cy, double r, int segments = 160);
Poly Ellipse(double cx, double cy, double rx, double ry, double rotation = 0, int segments = 160);
Poly Rect(double x0, double y0, double x1, double y1);
Poly RoundRect(double x0, double y0, double x1, double y1, double radius);
Poly Star(double cx, double cy, double outer, double inner, int points, double rotation = 0);
Poly RegularPolygon(double cx, double cy, double r, int sides, double rotation = 0);
// A pointed petal from (cx, cy) outwards along angle, of the given length and width.
Poly Petal(double cx, double cy, double angle, double length, double width, double start = 0);
Poly Heart(double cx, double cy, double size);
// Band between y = top(x) and y = bottom(x) across the whole width (waves, hills).
Poly WaveBand(double top, double amplitude, double waves, double phase, double bottom);
Poly Translate(Poly poly, double dx, double dy);
Poly Ring(double cx, double cy, double r, int segments = 160);  // alias of Circle

}  // namespace ArtGen
