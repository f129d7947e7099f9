/*
 * Builds decorative shapes from a few primitives and paints them on a Canvas in a unit square
 * where y grows downwards. Wedge, Egg and Zigzag only return outlines; the other shape functions
 * paint straight away. Paint order matters: later fills cover earlier ones, so hidden parts such
 * as roots, tails and roofs go first. The id returned by a Fill is passed on as the clip of later
 * fills, which trims details to that shape. Randomness comes from a Random object, so the order of
 * draws is part of the result for a given seed.
 */
#include "tools/art-gen/Motifs.h"

#include <algorithm>
#include <cmath>

namespace ArtGen {

std::vector<Rgb> Pal(std::initializer_list<const char*> hex) {
    std::vector<Rgb> out;
    for (const char* h : hex)
        out.push_back(Hex(h));
    return out;
}

// The fan reaches radius 2, while the farthest corner is at most about 1.42 from a centre inside
// the unit square, so four or more rays cover it all. Use an even count: with an odd one the first
// and last rays both get b and merge.
void Rays(Canvas& c, double cx, double cy, int count, Rgb a, Rgb b, int clip) {
    for (int i = 0; i < count; ++i) {
        const double t0 = 2 * kPi * i / count, t1 = 2 * kPi * (i + 1) / count;
        c.Fill({{cx, cy},
                {cx + 2 * std::cos(t0), cy + 2 * std::sin(t0)},
                {cx + 2 * std::cos(t1), cy + 2 * std::sin(t1)}},
               i % 2 ? a : b, clip);
    }
}

void Flower(Canvas& c, double cx, double cy, double r, int petals, Rgb petal, Rgb centre,
            double rotation, const Rgb* inner) {
    for (int i = 0; i < petals; ++i) {
        const double t = rotation + 2 * kPi * i / petals;
        c.Fill(Petal(cx, cy, t, r, r * 2.4 * kPi / petals * 0.9), petal);
    }
    // A null inner skips the second ring. These petals are turned by half a step to sit between
    // the outer ones, for example 30 degrees with six petals.
    if (inner) {
        for (int i = 0; i < petals; ++i) {
            const double t = rotation + 2 * kPi * (i + 0.5) / petals;
            c.Fill(Petal(cx, cy, t, r * 0.62, r * 1.5 * kPi / petals), *inner);
        }
    }
    c.Fill(Circle(cx, cy, r * 0.3), centre);
}

void Leaf(Canvas& c, double x, double y, double angle, double length, Rgb color) {
    const int leaf = c.Fill(Petal(x, y, angle, length, length * 0.45), color);
    // The vein runs from 10% to 80% of the length along the leaf's own angle, so a leaf of 0.2 has
    // a vein from 0.02 to 0.16.
    c.Stroke({{x + std::cos(angle) * length * 0.1, y + std::sin(angle) * length * 0.1},
              {x + std::cos(angle) * length * 0.8, y + std::sin(angle) * length * 0.8}},
             2.5, leaf);
}

void Cloud(Canvas& c, double x, double y, double s, Rgb color) {
    // Each row is x offset, y offset and radius in units of s. Together the bumps span -1.35s to
    // 1.3s across and -0.95s to 0.75s down, which matters when placing a cloud near an edge.
    const double bumps[5][3] = {{-0.9, 0.1, 0.45},
                                {-0.4, -0.25, 0.6},
                                {0.25, -0.3, 0.65},
                                {0.85, 0.05, 0.45},
                                {0.0, 0.2, 0.55}};
    for (const auto& b : bumps) {
        c.Fill(Circle(x + b[0] * s, y + b[1] * s, b[2] * s), color);
    }
}

// Scatters pieces by rejection: a random disc is dropped if it touches the keep-out circle (kx,
// ky, kr) or comes within 0.02 of an earlier piece. colors must not be empty, and rmax must stay
// below 0.49 or the position range turns inside out.
void Confetti(Canvas& c, Random& rnd, int count, double rmin, double rmax,
              const std::vector<Rgb>& colors, double kx, double ky, double kr) {
    std::vector<Pt> placed;
    std::vector<double> radii;
    // The cap of 40 tries per piece ends the loop when space runs out, so fewer than count pieces
    // may be painted.
    for (int tries = 0; tries < count * 40 && static_cast<int>(placed.size()) < count; ++tries) {
        const double r = rnd.Uniform(rmin, rmax);
        const Pt p{rnd.Uniform(r + 0.01, 1 - r - 0.01), rnd.Uniform(r + 0.01, 1 - r - 0.01)};
        if (std::hypot(p.x - kx, p.y - ky) < kr + r)
            continue;
        bool ok = true;
        for (size_t i = 0; i < placed.size() && ok; ++i) {
            ok = std::hypot(p.x - placed[i].x, p.y - placed[i].y) > r + radii[i] + 0.02;
        }
        if (!ok)
            continue;
        placed.push_back(p);
        radii.push_back(r);
        // The size is read after the push, so the first piece is number 1: it takes colors[1 %
        // size] and is a circle, the second a heart, the third a star.
        const Rgb col = colors[placed.size() % colors.size()];
        if (placed.size() % 3 == 0) {
            c.Fill(Star(p.x, p.y, r, r * 0.5, 5, rnd.Uniform(0, 1)), col);
        } else if (placed.size() % 3 == 1) {
            c.Fill(Circle(p.x, p.y, r * 0.8), col);
        } else {
            c.Fill(Heart(p.x, p.y, r * 1.6), col);
        }
    }
}

// The ranges bound the star centres only; points can stick out by outer, and stars may overlap.
void StarField(Canvas& c, Random& rnd, int count, double x0, double x1, double y0, double y1,
               double outer, double inner, int points, Rgb color) {
    for (int i = 0; i < count; ++i) {
        const double x = rnd.Uniform(x0, x1);
        const double y = rnd.Uniform(y0, y1);
        c.Fill(Star(x, y, outer, inner, points), color);
    }
}

void Scales(Canvas& c, double r, const std::vector<Rgb>& colors, int clip) {
    int row = 0;
    // Rows are 0.9r apart and painted downwards, so each row overlaps the one above like roof
    // tiles. Both loops step by a multiple of r, so r must be above zero or they never end.
    for (double y = -r; y < 1 + r; y += r * 0.9, ++row) {
        const double offset = row % 2 ? r : 0;
        int k = 0;
        for (double x = -r + offset; x < 1 + 2 * r; x += 2 * r, ++k) {
            c.Fill(Circle(x, y, r), colors[(row + k) % colors.size()], clip);
        }
    }
}

Poly Wedge(double cx, double cy, double r, double a0, double a1) {
    Poly p{{cx, cy}};
    // Segments follow the angle: a full turn gets 160, a quarter turn 40, and narrow wedges at
    // least 8. The absolute value lets a1 be smaller than a0.
    const int n = std::max(8, static_cast<int>(std::abs(a1 - a0) / (2 * kPi) * 160));
    for (int i = 0; i <= n; ++i) {
        const double t = a0 + (a1 - a0) * i / n;
        p.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    return p;
}

Poly Egg(double cx, double cy, double rx, double ry) {
    Poly p;
    for (int i = 0; i < 160; ++i) {
        const double t = 2 * kPi * i / 160;
        const double s = std::sin(t);
        // Wider below the middle, narrower above (y grows downwards).
        const double widen = 1 + 0.18 * s;
        p.push_back({cx + rx * std::cos(t) * widen, cy + ry * s});
    }
    return p;
}

Poly Zigzag(double x0, double x1, double y, double height, int teeth, double thickness) {
    Poly p;
    for (int i = 0; i <= teeth * 2; ++i) {
        p.push_back({x0 + (x1 - x0) * i / (teeth * 2), y + (i % 2 ? -height : height) / 2});
    }
    // The lower edge is walked backwards so the outline closes without crossing itself. Seven
    // teeth give 15 points per edge; teeth must be at least 1, as it is a divisor.
    for (int i = teeth * 2; i >= 0; --i) {
        p.push_back(
            {x0 + (x1 - x0) * i / (teeth * 2), y + (i % 2 ? -height : height) / 2 + thickness});
    }
    return p;
}

void PatternBands(Canvas& c, int clip, double x0, double x1, double y0, double y1, int bands,
                  int style, const std::vector<Rgb>& colors) {
    const double h = (y1 - y0) / bands;
    for (int b = 0; b < bands; ++b) {
        const double y = y0 + b * h;
        const Rgb col = colors[b % colors.size()];
        // Cycles through stripe, zigzag and dots from style on: style 1 with four bands gives
        // zigzag, dots, stripe, zigzag.
        const int kind = (style + b) % 3;
        if (kind == 0) {
            c.Fill(Rect(x0 - 0.1, y + h * 0.3, x1 + 0.1, y + h * 0.7), col, clip);
        } else if (kind == 1) {
            // The ends overrun the sides and rely on clip to be cut off. Vertically the zigzag
            // spans 0.25h to 0.87h, so it stays within its band.
            c.Fill(Zigzag(x0 - 0.05, x1 + 0.05, y + h * 0.45, h * 0.4, 7, h * 0.22), col, clip);
        } else {
            const int dots = 5;
            for (int i = 0; i < dots; ++i) {
                c.Fill(Circle(x0 + (x1 - x0) * (i + 0.5) / dots, y + h / 2, h * 0.22), col, clip);
            }
        }
    }
}

void Gingham(Canvas& c, double y0, int columns, Rgb a, Rgb b) {
    const double s = 1.0 / columns;
    // Colour a fills the whole cloth, so only the b squares are painted on top. With y0 = 0.7 and
    // 8 columns, rows start at 0.7, 0.825 and 0.95, the last running past the bottom edge.
    c.Fill(Rect(-0.01, y0, 1.01, 1.01), a);
    for (int j = 0; y0 + j * s < 1; ++j) {
        for (int i = 0; i < columns; ++i) {
            if ((i + j) % 2 == 0) {
                c.Fill(Rect(i * s, y0 + j * s, (i + 1) * s, y0 + (j + 1) * s), b);
            }
        }
    }
}

void Donut(Canvas& c, double cx, double cy, double r, Rgb dough, Rgb icing,
           const std::vector<Rgb>& sprinkles, int sprinkleCount, double turn) {
    c.Fill(Circle(cx, cy, r), dough);
    Poly wavy;
    for (int i = 0; i < 160; ++i) {
        const double t = 2 * kPi * i / 160;
        // Nine waves move the icing edge between 0.69r and 0.79r. Sprinkles reach from 0.365r to
        // 0.685r, so they fit between the hole and the edge.
        const double rr = r * (0.74 + 0.05 * std::sin(9 * t + turn));
        wavy.push_back({cx + rr * std::cos(t), cy + rr * std::sin(t)});
    }
    const int ice = c.Fill(wavy, icing);
    for (int i = 0; i < sprinkleCount; ++i) {
        const double t = turn + 2 * kPi * i / sprinkleCount;
        const double rr = r * (i % 2 ? 0.45 : 0.6);
        c.Fill(Ellipse(cx + rr * std::cos(t), cy + rr * std::sin(t), r * 0.085, r * 0.045, t * 1.7),
               sprinkles[i % sprinkles.size()], ice);
    }
    // The hole is a white disc, not a gap, so whatever lies behind the donut does not show
    // through.
    c.Fill(Circle(cx, cy, r * 0.3), Hex("#FFFFFF"));
}

void FishShape(Canvas& c, double cx, double cy, double length, Rgb body, Rgb fin, Rgb stripe,
               int stripes, double flip) {
    // Multiplying x offsets by d mirrors the whole fish; a flip of zero counts as facing left.
    const double d = flip > 0 ? 1 : -1;  // the direction the fish faces
    const double L = length;
    c.Fill({{cx - d * L * 0.3, cy},
            {cx - d * L * 0.55, cy - L * 0.22},
            {cx - d * L * 0.47, cy},
            {cx - d * L * 0.55, cy + L * 0.22}},
           fin);
    c.Fill(Petal(cx, cy - L * 0.1, -kPi / 2 - d * 0.5, L * 0.22, L * 0.22), fin);
    const int b = c.Fill(Ellipse(cx, cy, L * 0.38, L * 0.2), body);
    for (int i = 0; i < stripes; ++i) {
        const double x = cx - d * L * (0.15 - i * 0.16);
        // Stripes are taller than the body (0.3L against 0.2L) and are cut to its curve by the
        // clip. They advance from tail to head at -0.15L, 0.01L, 0.17L.
        c.Fill(Ellipse(x, cy, L * 0.04, L * 0.3), stripe, b);
    }
    c.Fill(Circle(cx + d * L * 0.22, cy - L * 0.04, L * 0.06), Hex("#FFFFFF"));
    c.Fill(Circle(cx + d * L * 0.23, cy - L * 0.04, L * 0.032), Hex("#2E3440"));
}

void Building(Canvas& c, double x0, double x1, double top, double ground, Rgb wall, Rgb window,
              int columns, int rows, int roofKind) {
    const double w = x1 - x0;
    if (roofKind == 1) {
        c.Fill({{x0 - w * 0.05, top}, {(x0 + x1) / 2, top - w * 0.45}, {x1 + w * 0.05, top}},
               Hex("#E76F51"));
    } else if (roofKind == 2) {
        c.Fill(Circle((x0 + x1) / 2, top, w * 0.4), Hex("#F4A261"));
    }
    // Painted after the roof so the wall hides the lower half of the dome. Any roofKind other than
    // 1 or 2 leaves the top flat.
    const int id = c.Fill(Rect(x0, top, x1, ground), wall);
    // Walls and windows share equal cells, with windows in the odd ones: three columns on a width
    // of 0.21 give cells of 0.03 and windows at 0.03, 0.09 and 0.15.
    const double gx = w / (columns * 2 + 1), gy = (ground - top) / (rows * 2 + 1);
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            const double wx = x0 + gx * (2 * i + 1), wy = top + gy * (2 * j + 1);
            c.Fill(Rect(wx, wy, wx + gx, wy + gy), window, id);
        }
    }
}

void Burst(Canvas& c, double cx, double cy, double r, int rays, Rgb a, Rgb b, Rgb centre) {
    for (int i = 0; i < rays; ++i) {
        const double t = 2 * kPi * i / rays;
        c.Fill(Petal(cx, cy, t, r, r * 0.32, r * 0.25), i % 2 ? a : b);
        // Dots sit halfway between petals in the opposite colour and extend the burst to 1.19r.
        c.Fill(Circle(cx + std::cos(t + kPi / rays) * r * 1.12,
                      cy + std::sin(t + kPi / rays) * r * 1.12, r * 0.07),
               i % 2 ? b : a);
    }
    c.Fill(Circle(cx, cy, r * 0.18), centre);
}

void GiftBox(Canvas& c, double x0, double y0, double x1, double y1, Rgb paper, Rgb ribbon,
             Rgb dots) {
    const double cx = (x0 + x1) / 2, w = x1 - x0;
    c.Fill(Petal(cx, y0, -kPi / 2 - 0.7, w * 0.35, w * 0.28), ribbon);
    c.Fill(Petal(cx, y0, -kPi / 2 + 0.7, w * 0.35, w * 0.28), ribbon);
    const int box = c.Fill(Rect(x0, y0, x1, y1), paper);
    const double s = w / 4;
    for (int j = 0; j < 6; ++j) {
        for (int i = 0; i < 5; ++i) {
            // The checkerboard skips every other dot. Column 0 lies wholly left of the box and is
            // clipped away, and rows below a short box vanish the same way.
            if ((i + j) % 2 == 0)
                c.Fill(Circle(x0 + s * (i - 0.5), y0 + s * (j + 0.5), s * 0.2), dots, box);
        }
    }
    c.Fill(Rect(cx - w * 0.07, y0, cx + w * 0.07, y1), ribbon, box);
    c.Fill(Rect(x0, (y0 + y1) / 2 - w * 0.07, x1, (y0 + y1) / 2 + w * 0.07), ribbon, box);
    c.Fill(Circle(cx, y0, w * 0.07), ribbon);
}

void SeaFloor(Canvas& c, Random& rnd, double y0, Rgb sand, Rgb pebble, Rgb weedA, Rgb weedB,
              int weeds) {
    for (int i = 0; i < weeds; ++i) {
        const double x = (i + 0.5) / weeds + rnd.Uniform(-0.02, 0.02);
        const double lean = rnd.Uniform(-0.25, 0.25);
        const double length = rnd.Uniform(0.18, 0.3);
        // Roots start 0.06 below y0 so that the sand band painted next buries them.
        c.Fill(Petal(x, y0 + 0.06, -kPi / 2 + lean, length, 0.07), i % 2 ? weedA : weedB);
    }
    c.Fill(WaveBand(y0, 0.015, 2, 0.7, 1.1), sand);
    for (int i = 0; i < 7; ++i) {
        c.Fill(Ellipse(0.07 + i * 0.145, y0 + 0.07 + 0.02 * (i % 2), 0.035, 0.022), pebble);
    }
}

void Bubbles(Canvas& c, double x, double y, int count, double r, Rgb color) {
    for (int i = 0; i < count; ++i) {
        // Neighbours have radii adding up to at most 2.45r but are 2.6r apart, so bubbles never
        // touch.
        c.Fill(Circle(x + 0.015 * (i % 2 ? 1 : -1), y - i * r * 2.6, r * (1 + 0.15 * (i % 3))),
               color);
    }
}

// Paints rings from the outside inwards, each disc covering the middle of the previous layer. pal
// needs at least three entries: the first is the background, the last the centre.
void Mandala(Canvas& c, int seed, const std::vector<Rgb>& pal) {
    Random rnd(static_cast<uint32_t>(seed));
    c.FillAll(pal[0]);
    const int corners = 4;
    for (int k = 0; k < corners; ++k) {
        // Integer division is intended here: k = 0 to 3 gives the corners (0,0), (1,0), (0,1),
        // (1,1).
        const double x = k % 2, y = k / 2;
        c.Fill(Circle(x, y, 0.2), pal[1]);
        c.Fill(Circle(x, y, 0.12), pal[2]);
    }
    double r = 0.48;
    int layer = 0;
    while (r > 0.06) {
        // A multiple of four makes each layer repeat every quarter turn, in step with the four
        // corners.
        const int n = 8 + 4 * rnd.Int(0, 3);
        const int kind = layer == 0 ? 0 : rnd.Int(0, 2);
        // Skips the background colour pal[0]. With five entries layer 0 uses 1 and 2, layer 1 uses
        // 3 and 4, and layer 2 starts over.
        const Rgb a = pal[1 + (layer * 2) % (pal.size() - 1)];
        const Rgb b = pal[1 + (layer * 2 + 1) % (pal.size() - 1)];
        const double step = r * rnd.Uniform(0.18, 0.28);
        if (kind == 0) {
            for (int i = 0; i < n; ++i)
                c.Fill(Petal(0.5, 0.5, 2 * kPi * i / n, r, 2 * kPi * r / n * 1.1, r - step * 1.6),
                       a);
        } else if (kind == 1) {
            c.Fill(Circle(0.5, 0.5, r), a);
            for (int i = 0; i < n; ++i) {
                const double t = 2 * kPi * (i + 0.5) / n;
                c.Fill(Circle(0.5 + std::cos(t) * (r - step / 2),
                              0.5 + std::sin(t) * (r - step / 2), step * 0.38),
                       b);
            }
        } else {
            c.Fill(Star(0.5, 0.5, r, r - step, n, 0), a);
        }
        // Each pass removes 1.25 steps, leaving 65% to 77.5% of r, so the loop ends after five to
        // nine layers. From r = 0.48 with a step of 0.1, the b disc has radius 0.38 and the next
        // layer starts at 0.355, leaving a b ring between them.
        r -= step;
        c.Fill(Circle(0.5, 0.5, r), b);
        r -= step * 0.25;
        ++layer;
    }
    c.Fill(Circle(0.5, 0.5, std::max(r, 0.04)), pal[pal.size() - 1]);
}

}  // namespace ArtGen
