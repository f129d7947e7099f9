// The larger part of the catalogue: food, sea, holidays and mandalas, a few more of the first
// classes, and the month of daily pictures. Most scenes take a variant number that changes
// their palette, seed and amount of detail, so one drawing serves several pictures.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/art-gen/Motifs.h"
#include "tools/art-gen/Scenes.h"

namespace ArtGen {

namespace {

// A palette by variant, wrapping around.
template <size_t N>
const std::vector<Rgb>& Pick(const std::vector<Rgb> (&options)[N], int v) {
    // The variant is cast to unsigned before the remainder, so it has to be zero or more. Variant
    // 3 with three palettes gives 3 % 3 = 0, the first one again. The result refers into the
    // caller's array, which is why the scenes keep their palette arrays static.
    return options[static_cast<size_t>(v) % N];
}

// ---- Food -----------------------------------------------------------------------------------

void Watermelon(Canvas& c, int v) {
    // The background has to come first, because FillAll gives every pixel a new region and would
    // wipe out anything drawn before it.
    c.FillAll(Hex("#FFF4E0"));
    Gingham(c, 0.62, 8, Hex("#FFD6D6"), Hex("#FF9B9B"));
    // Variants 0, 1 and 2 give one, two and three slices, and variant 3 starts again at one.
    const int slices = 1 + v % 3;
    for (int s = 0; s < slices; ++s) {
        // A lone slice gets a fixed large radius. Several slices share the width: two have r =
        // 0.22 and centres at 0.25 and 0.75, so they span 0.03 to 0.47 and 0.53 to 0.97 without
        // touching.
        const double r = slices == 1 ? 0.42 : 0.44 / slices;
        const double cx = slices == 1 ? 0.5 : (s + 0.5) / slices;
        // With several slices, the odd-numbered ones sit 0.06 lower, which breaks up the row.
        const double cy = slices == 1 ? 0.42 : 0.46 + 0.06 * (s % 2);
        // Rind, pale rim and flesh are the same wedge at three shrinking radii, painted largest
        // first. What stays visible of the outer two is a strip 0.025 wide each along the curve.
        c.Fill(Wedge(cx, cy, r, 0.15, kPi - 0.15), Hex("#2D6A4F"));
        c.Fill(Wedge(cx, cy, r - 0.025, 0.15, kPi - 0.15), Hex("#95D5B2"));
        // The flesh id is kept as the clip for the seeds, so a seed near the edge is cut off there
        // instead of spilling onto the rim.
        const int flesh = c.Fill(Wedge(cx, cy, r - 0.05, 0.15, kPi - 0.15), Hex("#EF476F"));
        for (int ring = 0; ring < 2; ++ring) {
            // Five seeds go on the inner arc at 0.35 r and seven on the outer at 0.6 r. The half
            // step in t centres them in the range from 0.4 to pi - 0.4, and as y points down, the
            // positive sines put them below the flat edge.
            const int n = 5 + ring * 2;
            for (int i = 0; i < n; ++i) {
                const double t = 0.4 + (kPi - 0.8) * (i + 0.5) / n;
                const double rr = r * (0.35 + ring * 0.25);
                // The lower limits stop the seeds shrinking along with the slice. At r = 0.42 the
                // length is 0.042, but at r = 0.147 the scaled value would be 0.015 and 0.04 is
                // used instead.
                c.Fill(Petal(cx + std::cos(t) * rr, cy + std::sin(t) * rr, t,
                             std::max(0.04, r * 0.1), std::max(0.026, r * 0.06)),
                       Hex("#3A2E39"), flesh);
            }
        }
    }
    // The seed depends on the variant, so variants scatter differently while a given variant comes
    // out the same on every run and platform.
    Random rnd(71 + v);
    Confetti(c, rnd, 12 + 4 * slices, 0.03, 0.045, Pal({"#FFD166", "#8ECAE6", "#B5E48C"}), 0.5,
             0.75, 0.5);
}

// Variant 1 draws a full box and returns early. Other variants draw one large donut on a plate, so
// the code after the return sees 0 and 2 from the catalogue.
void DonutScene(Canvas& c, int v) {
    static const std::vector<Rgb> icings[] = {Pal({"#FF99C8", "#6F4E37", "#FCF6BD", "#A0E7E5"}),
                                              Pal({"#B28DFF", "#FFB5E8", "#85E3FF", "#FFF5BA"}),
                                              Pal({"#F4A261", "#E76F51", "#2A9D8F", "#E9C46A"})};
    const std::vector<Rgb>& ice = Pick(icings, v);
    const std::vector<Rgb> sprinkles = Pal({"#FFFFFF", "#FFD60A", "#4CC9F0", "#F15BB5"});
    c.FillAll(Hex("#FFE5EC"));
    if (v == 1) {  // a box of nine
        c.Fill(RoundRect(0.04, 0.04, 0.96, 0.96, 0.04), Hex("#C8A27A"));
        c.Fill(RoundRect(0.08, 0.08, 0.92, 0.92, 0.03), Hex("#F2D7B6"));
        // The grid is four by four, sixteen donuts, with centres at 0.185, 0.395, 0.605 and 0.815.
        // The step of 0.21 leaves 0.02 between neighbours of radius 0.095.
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 4; ++i) {
                const int k = i + j * 4;
                // The icing index k + j equals i + 5j, which with four icings is the same as (i +
                // j) % 4. Each row therefore starts one colour further on, and neighbours in a row
                // or column differ.
                Donut(c, 0.185 + i * 0.21, 0.185 + j * 0.21, 0.095, Hex("#E9B872"),
                      ice[(k + j) % ice.size()], sprinkles, 0, k * 0.7);
            }
        }
        return;
    }
    Rays(c, 0.5, 0.5, 20, Hex("#FFC2D1"), Hex("#FFE5EC"));
    c.Fill(Circle(0.5, 0.52, 0.42), Hex("#FFFFFF"));
    c.Fill(Circle(0.5, 0.52, 0.36), Hex("#E0E1DD"));
    Donut(c, 0.5, 0.5, 0.3, Hex("#E9B872"), ice[0], sprinkles, v == 0 ? 18 : 22, 0.3 * v);
}

// The layers go plate, crust, cheese, toppings, one slice at a time. Each slice is complete before
// the next begins, so toppings need a clip to stay off slices that are already drawn.
void Pizza(Canvas& c, int v) {
    c.FillAll(Hex("#E9F5DB"));
    Gingham(c, 0.0, 8, Hex("#FFFFFF"), Hex("#E63946"));
    c.Fill(Circle(0.5, 0.5, 0.46), Hex("#ADB5BD"));
    // Odd variants are cut into six slices and even ones into eight.
    const int slices = v % 2 ? 6 : 8;
    for (int s = 0; s < slices; ++s) {
        // The end angle of one slice is worked out with the same expression as the start of the
        // next, so both get the identical value and the slices meet without a gap.
        const double a0 = 2 * kPi * s / slices, a1 = 2 * kPi * (s + 1) / slices;
        c.Fill(Wedge(0.5, 0.5, 0.42, a0, a1), Hex("#E9A15B"));
        // Cheese stops at 0.36 and crust at 0.42, leaving a rim 0.06 wide. The toppings below are
        // clipped to this id. A clip covers just the pixels the cheese still owns, so where two
        // toppings overlap, the one drawn first stays whole and the later one loses the shared
        // part.
        const int cheese = c.Fill(Wedge(0.5, 0.5, 0.36, a0, a1), Hex("#FFD166"));
        const double mid = (a0 + a1) / 2;
        c.Fill(Circle(0.5 + std::cos(mid) * 0.22, 0.5 + std::sin(mid) * 0.22, 0.05), Hex("#D62828"),
               cheese);
        // With eight slices this disc is only 0.143 radians from the cut, about 0.014 at a
        // distance of 0.1, while its radius is 0.025. The clip trims the part that would cross
        // into the neighbouring slice.
        c.Fill(Circle(0.5 + std::cos(mid + 0.25) * 0.1, 0.5 + std::sin(mid + 0.25) * 0.1, 0.025),
               Hex("#2B2D42"), cheese);
        c.Fill(Petal(0.5 + std::cos(mid - 0.25) * 0.27, 0.5 + std::sin(mid - 0.25) * 0.27,
                     mid + 1.2, 0.09, 0.05),
               Hex("#52B788"), cheese);
        c.Fill(Wedge(0.5 + std::cos(mid + 0.2) * 0.3, 0.5 + std::sin(mid + 0.2) * 0.3, 0.035, mid,
                     mid + kPi),
               Hex("#DDB892"), cheese);
    }
}

// The burger is stacked from the bottom up, so each layer hides the top or the overlap of the one
// below it. Changing the order changes which edges show.
void Burger(Canvas& c) {
    c.FillAll(Hex("#CDEAC0"));
    Rays(c, 0.5, 0.5, 24, Hex("#FFF1B5"), Hex("#CDEAC0"));
    c.Fill(Ellipse(0.5, 0.86, 0.42, 0.06), Hex("#FFFFFF"));
    c.Fill(RoundRect(0.16, 0.7, 0.84, 0.82, 0.05), Hex("#E9A15B"));
    c.Fill(RoundRect(0.14, 0.6, 0.86, 0.7, 0.05), Hex("#7F4F24"));
    // The cheese has a straight top at 0.58 and a zigzag lower edge. It comes after the patty,
    // which starts at 0.6, so the points down to 0.68 hang over the meat.
    c.Fill({{0.14, 0.58},
            {0.86, 0.58},
            {0.8, 0.66},
            {0.72, 0.6},
            {0.62, 0.68},
            {0.52, 0.6},
            {0.42, 0.68},
            {0.32, 0.6},
            {0.22, 0.67}},
           Hex("#FFC300"));
    for (int i = 0; i < 3; ++i)
        c.Fill(Ellipse(0.28 + i * 0.22, 0.54, 0.11, 0.035), Hex("#E63946"));
    // A WaveBand spans the whole width and there is no clip here, so this band runs from edge to
    // edge of the picture.
    c.Fill(WaveBand(0.5, 0.015, 6, 0, 0.53), Hex("#80B918"));
    // Angles from pi to 2 pi are the upper half, since y points down. The flat side lies at 0.5
    // and covers the lettuce crests that rise above that height.
    const int bun = c.Fill(Wedge(0.5, 0.5, 0.37, kPi, 2 * kPi), Hex("#F4A261"));
    const double seeds[][2] = {{0.35, 0.32}, {0.5, 0.24},  {0.65, 0.32}, {0.42, 0.42},
                               {0.58, 0.42}, {0.28, 0.43}, {0.72, 0.43}};
    for (const auto& s : seeds)
        c.Fill(Ellipse(s[0], s[1], 0.025, 0.014, 0.4), Hex("#FFF3C4"), bun);
    // The top of the bun is at 0.5 - 0.37 = 0.13, and the stick reaches down to 0.2. Being drawn
    // after the bun, it appears stuck into the front.
    c.Fill(Rect(0.49, 0.08, 0.51, 0.2), Hex("#BC6C25"));
    c.Fill({{0.51, 0.08}, {0.62, 0.11}, {0.51, 0.14}}, Hex("#E63946"));
}

void FruitBowl(Canvas& c) {
    c.FillAll(Hex("#FEFAE0"));
    for (int i = 0; i < 10; ++i)
        c.Fill(Rect(i * 0.1, 0, i * 0.1 + 0.05, 0.7), Hex("#FAEDCD"));
    // The table reaches beyond the square on three sides. Its outer edges fall outside the
    // picture, and the top edge at 0.7 is the one that makes a line.
    c.Fill(Rect(-0.1, 0.7, 1.1, 1.1), Hex("#D4A373"));
    c.Fill(Petal(0.25, 0.38, -0.9, 0.34, 0.14), Hex("#FFD60A"));  // banana
    c.Fill(Circle(0.32, 0.5, 0.12), Hex("#E63946"));
    c.Fill(Circle(0.5, 0.42, 0.13), Hex("#F77F00"));
    c.Fill(Circle(0.7, 0.5, 0.11), Hex("#80B918"));
    for (int i = 0; i < 9; ++i) {  // grapes
        // i % 3 is the column and i / 3 the row, and each row moves 0.025 right and 0.05 down. The
        // grapes are 0.07 across but 0.05 apart, so later ones overlap earlier ones and form a
        // cluster.
        c.Fill(Circle(0.6 + (i % 3) * 0.05 + (i / 3) * 0.025, 0.3 + (i / 3) * 0.05, 0.035),
               Hex("#7B2CBF"));
    }
    Leaf(c, 0.5, 0.29, -kPi / 2 - 0.5, 0.1, Hex("#52B788"));
    Leaf(c, 0.32, 0.38, -kPi / 2 + 0.6, 0.08, Hex("#52B788"));
    // The bowl follows the fruit so that its flat rim at 0.52 cuts off their lower parts and they
    // seem to lie inside it. The bands on the next line use its id and its exact width, 0.5 plus
    // or minus 0.36.
    const int bowl = c.Fill(Wedge(0.5, 0.52, 0.36, 0, kPi), Hex("#4D96FF"));
    PatternBands(c, bowl, 0.14, 0.86, 0.56, 0.84, 3, 1, Pal({"#FFFFFF", "#FFD93D"}));
    c.Fill(RoundRect(0.38, 0.86, 0.62, 0.9, 0.01), Hex("#3D7DD8"));
}

void LayerCake(Canvas& c, int v) {
    static const std::vector<Rgb> pals[] = {Pal({"#FFB5C2", "#FFFFFF", "#E63946", "#FFD166"}),
                                            Pal({"#A0C4FF", "#FDFFB6", "#9BF6FF", "#FFADAD"}),
                                            Pal({"#CDB4DB", "#FFC8DD", "#BDE0FE", "#F1C0E8"})};
    const std::vector<Rgb>& p = Pick(pals, v);
    c.FillAll(Hex("#E0FBFC"));
    Random rnd(81 + v);
    Confetti(c, rnd, 24, 0.03, 0.045, Pal({"#FFD6E0", "#C7E9B0", "#FFE8A3"}), 0.5, 0.6, 0.42);
    c.Fill(Ellipse(0.5, 0.88, 0.4, 0.05), Hex("#ADB5BD"));
    // Even variants have two tiers and odd ones three.
    const int tiers = 2 + v % 2;
    // top is the height at which the next tier stands. It begins at the plate and drops by 0.18
    // per tier, as smaller y is higher. After the loop it is the top of the cake, 0.5 for two
    // tiers and 0.32 for three, and the candles rely on that.
    double top = 0.86;
    for (int t = 0; t < tiers; ++t) {
        const double half = 0.34 - t * 0.08, h = 0.18;
        const int layer = c.Fill(Rect(0.5 - half, top - h, 0.5 + half, top), p[t % 2]);
        PatternBands(c, layer, 0.5 - half, 0.5 + half, top - h * 0.6, top, 1, t, {p[2]});
        // Icing drips along the top edge.
        Poly drip{{0.5 - half, top - h}, {0.5 + half, top - h}};
        // The points run right to left because the top edge above was added left to right. Going
        // the other way would make the outline cross itself. Odd points hang 0.05 down and even
        // ones 0.025, which gives the drips.
        for (int i = 8; i >= 0; --i) {
            const double x = 0.5 - half + 2 * half * i / 8;
            drip.push_back({x, top - h + (i % 2 ? 0.05 : 0.025)});
        }
        c.Fill(drip, p[3]);
        top -= h;
    }
    // The candles span 0.328 to 0.672. That just fits the smallest possible top tier, which for
    // three tiers runs from 0.32 to 0.68, so a wider spread or a fourth tier would leave candles
    // in the air.
    for (int i = 0; i < 5; ++i) {
        const double x = 0.34 + i * 0.08;
        c.Fill(Rect(x - 0.012, top - 0.1, x + 0.012, top), Hex("#4CC9F0"));
        c.Fill(Petal(x, top - 0.1, -kPi / 2, 0.07, 0.04), Hex("#FF9F1C"));
    }
}

void Sushi(Canvas& c) {
    c.FillAll(Hex("#F1FAEE"));
    Rays(c, 0.5, 0.5, 16, Hex("#E5E5E5"), Hex("#F1FAEE"));
    c.Fill(RoundRect(0.08, 0.2, 0.92, 0.8, 0.06), Hex("#1D3557"));
    c.Fill(RoundRect(0.12, 0.24, 0.88, 0.76, 0.05), Hex("#457B9D"));
    const Rgb fill[3] = {Hex("#F4A261"), Hex("#E63946"), Hex("#90BE6D")};
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 4; ++i) {
            // Columns are 0.18 apart and a roll is 0.17 across, so 0.01 of tray stays visible
            // between neighbours.
            const double x = 0.23 + i * 0.18, y = 0.38 + j * 0.24;
            c.Fill(Circle(x, y, 0.085), Hex("#2B2D42"));
            c.Fill(Circle(x, y, 0.062), Hex("#FFFFFF"));
            // Adding j shifts the second row by one filling, so a roll differs from the one above
            // it.
            c.Fill(Circle(x, y, 0.032), fill[(i + j) % 3]);
        }
    }
    c.Fill({{0.2, 0.88}, {0.95, 0.83}, {0.95, 0.85}, {0.2, 0.9}}, Hex("#BC6C25"));
    c.Fill({{0.2, 0.93}, {0.95, 0.9}, {0.95, 0.92}, {0.2, 0.95}}, Hex("#DDA15E"));
    c.Fill(Circle(0.12, 0.9, 0.07), Hex("#FFFFFF"));
    c.Fill(Circle(0.12, 0.9, 0.05), Hex("#6F4518"));
}

// ---- Sea ------------------------------------------------------------------------------------

void SeaWater(Canvas& c, Rgb top, Rgb band) {
    // SeaWater repaints the whole canvas, so a scene must call it before drawing anything else.
    c.FillAll(top);
    // The three bands start at 0.2, 0.4 and 0.6 and all run past the bottom. Each one covers the
    // lower part of the band before it, so drawing them top to bottom leaves stripes. More waves
    // and a new phase keep the edges from being parallel.
    for (int i = 0; i < 3; ++i)
        c.Fill(WaveBand(0.2 + i * 0.2, 0.015, 2 + i, i, 1.1), i % 2 ? top : band);
}

void Jellyfish(Canvas& c, int v) {
    SeaWater(c, Hex("#CAF0F8"), Hex("#ADE8F4"));
    static const std::vector<Rgb> pals[] = {Pal({"#F15BB5", "#FEE440", "#9B5DE5"}),
                                            Pal({"#FF9F1C", "#FFBF69", "#CBF3F0"})};
    const std::vector<Rgb>& p = Pick(pals, v);
    Random rnd(95 + v);
    SeaFloor(c, rnd, 0.86, Hex("#F2D49B"), Hex("#C9ADA7"), Hex("#52B788"), Hex("#2D6A4F"), 6);
    FishShape(c, 0.8, 0.7, 0.18, Hex("#FFD166"), Hex("#F77F00"), Hex("#FFFFFF"), 1, -1);
    // Even variants show one large jellyfish in the middle, odd ones two smaller ones at (0.3,
    // 0.32) and (0.72, 0.52).
    const int count = 1 + v % 2;
    for (int k = 0; k < count; ++k) {
        const double cx = count == 1 ? 0.5 : 0.3 + k * 0.42,
                     cy = count == 1 ? 0.38 : 0.32 + k * 0.2;
        const double r = count == 1 ? 0.24 : 0.16;
        // Tentacles start at even steps from -0.7 r to 0.7 r. With y down, an angle below pi / 2
        // leans right, so the left tentacles lean right, the right ones lean left, and the middle
        // one hangs straight.
        for (int i = 0; i < 5; ++i) {
            const double x = cx - r * 0.7 + i * r * 0.35;
            c.Fill(Petal(x, cy, kPi / 2 + (i - 2) * 0.08, r * 2.2, r * 0.22), p[(i + 1) % 3]);
        }
        // The bell comes after the tentacles to hide their roots, and its id keeps the spots
        // inside it.
        const int bell = c.Fill(Wedge(cx, cy + 0.02, r, kPi, 2 * kPi), p[0]);
        for (int i = 0; i < 4; ++i)
            c.Fill(Circle(cx - r * 0.55 + i * r * 0.37, cy - r * 0.35, r * 0.12), p[1], bell);
    }
    Bubbles(c, 0.12, 0.9, 5, 0.02, Hex("#FFFFFF"));
    Bubbles(c, 0.88, 0.85, 4, 0.02, Hex("#FFFFFF"));
}

void Octopus(Canvas& c) {
    SeaWater(c, Hex("#90E0EF"), Hex("#48CAE4"));
    Random rnd(91);
    SeaFloor(c, rnd, 0.84, Hex("#F2D49B"), Hex("#C9ADA7"), Hex("#52B788"), Hex("#2D6A4F"), 6);
    const Rgb skin = Hex("#F77F00"), spot = Hex("#FCBF49");
    // The eight arms fan from 0.1 pi to 0.9 pi, so all of them point downwards. They start at
    // (0.5, 0.5), inside the head ellipse that is painted over them next.
    for (int i = 0; i < 8; ++i) {
        const double t = kPi * (0.1 + 0.8 * i / 7.0);
        c.Fill(Petal(0.5, 0.5, t, 0.38, 0.1), i % 2 ? skin : Hex("#E85D04"));
    }
    const int head = c.Fill(Ellipse(0.5, 0.38, 0.2, 0.22), skin);
    for (int i = 0; i < 3; ++i)
        c.Fill(Circle(0.42 + i * 0.08, 0.24 + (i % 2) * 0.03, 0.025), spot, head);
    // s takes the values -1 and 1, so one body draws both sides as mirror images around x = 0.5.
    // Several scenes below use the same loop.
    for (int s = -1; s <= 1; s += 2) {
        c.Fill(Circle(0.5 + s * 0.08, 0.42, 0.045), Hex("#FFFFFF"));
        c.Fill(Circle(0.5 + s * 0.08, 0.43, 0.025), Hex("#2E3440"));
    }
    Bubbles(c, 0.15, 0.6, 5, 0.02, Hex("#FFFFFF"));
}

void Whale(Canvas& c) {
    c.FillAll(Hex("#FFE5B4"));
    c.Fill(Circle(0.8, 0.18, 0.08), Hex("#FFB703"));
    Cloud(c, 0.2, 0.14, 0.06, Hex("#FFFFFF"));
    Cloud(c, 0.55, 0.1, 0.05, Hex("#FFFFFF"));
    Cloud(c, 0.3, 0.3, 0.045, Hex("#FFFFFF"));
    Rays(c, 0.8, 0.18, 16, Hex("#FFD6A5"), Hex("#FFE5B4"));
    // The disc follows the rays that share its centre, so it lies whole on top of them.
    c.Fill(Circle(0.8, 0.18, 0.08), Hex("#FFB703"));
    for (int i = 0; i < 5; ++i)
        c.Fill(WaveBand(0.55 + i * 0.08, 0.02, 3 + i, i, 1.1),
               i % 2 ? Hex("#4CC9F0") : Hex("#4895EF"));
    c.Fill(Petal(0.5, 0.3, -kPi / 2 - 0.4, 0.12, 0.06), Hex("#BDE0FE"));  // spout
    c.Fill(Petal(0.5, 0.3, -kPi / 2 + 0.4, 0.12, 0.06), Hex("#BDE0FE"));
    // The tail starts at 0.78 while the body reaches 0.82, so the body, painted afterwards, covers
    // the joint.
    c.Fill({{0.78, 0.5}, {0.95, 0.36}, {0.9, 0.5}, {0.95, 0.58}}, Hex("#3A5A98"));
    const int body = c.Fill(Ellipse(0.5, 0.52, 0.32, 0.18), Hex("#577590"));
    c.Fill(Ellipse(0.45, 0.68, 0.3, 0.12), Hex("#BDE0FE"), body);
    for (int i = 0; i < 4; ++i)
        c.Fill(Rect(0.27 + i * 0.08, 0.6, 0.3 + i * 0.08, 0.72), Hex("#A2D2FF"), body);
    c.Fill(Circle(0.3, 0.5, 0.025), Hex("#2E3440"));
    c.Fill(Petal(0.5, 0.62, kPi / 2 + 0.5, 0.1, 0.06), Hex("#3A5A98"));
    FishShape(c, 0.2, 0.85, 0.16, Hex("#FF8C42"), Hex("#FFD166"), Hex("#FFFFFF"), 1, 1);
    FishShape(c, 0.75, 0.9, 0.14, Hex("#F15BB5"), Hex("#FEE440"), Hex("#FFFFFF"), 1, -1);
    FishShape(c, 0.5, 0.93, 0.12, Hex("#FFD166"), Hex("#FF8C42"), Hex("#FFFFFF"), 1, 1);
    Bubbles(c, 0.08, 0.95, 3, 0.02, Hex("#FFFFFF"));
}

void Crab(Canvas& c) {
    c.FillAll(Hex("#FAEDCD"));
    Random rnd(93);
    Confetti(c, rnd, 26, 0.03, 0.045, Pal({"#E9C46A", "#D4A373", "#CCD5AE"}), 0.5, 0.5, 0.4);
    const Rgb red = Hex("#E63946"), dark = Hex("#B5172A");
    for (int s = -1; s <= 1; s += 2) {
        // For the right side the leg angles are about 0.97, 0.62 and 0.27 radians, from steep to
        // nearly level. Multiplying by s mirrors them on the left. Their roots lie within the body
        // ellipse, which is drawn after this loop and hides them.
        for (int i = 0; i < 3; ++i)
            c.Fill(Petal(0.5 + s * 0.18, 0.58, kPi / 2 - s * (0.6 + i * 0.35), 0.22, 0.05), dark);
        c.Fill(Petal(0.5 + s * 0.2, 0.45, -kPi / 2 - s * 0.6, 0.2, 0.06), dark);
        c.Fill(Circle(0.5 + s * 0.32, 0.28, 0.08), red);
        // The open claw is a triangle in the background colour laid over the disc, with its tip at
        // the centre. If the background colour changes, this one has to change with it. It is
        // still a region of its own with its own outline.
        c.Fill({{0.5 + s * 0.32, 0.28}, {0.5 + s * 0.42, 0.16}, {0.5 + s * 0.26, 0.18}},
               Hex("#FAEDCD"));
        c.Stroke({{0.5 + s * 0.06, 0.42}, {0.5 + s * 0.08, 0.32}}, 4);
        c.Fill(Circle(0.5 + s * 0.08, 0.3, 0.035), Hex("#FFFFFF"));
        c.Fill(Circle(0.5 + s * 0.08, 0.3, 0.018), Hex("#2E3440"));
    }
    const int body = c.Fill(Ellipse(0.5, 0.55, 0.22, 0.15), red);
    c.Fill(Ellipse(0.5, 0.62, 0.14, 0.05), Hex("#FF8FA3"), body);
    c.Fill(WaveBand(0.86, 0.02, 2, 0, 1.1), Hex("#4CC9F0"));
    c.Fill(WaveBand(0.92, 0.015, 3, 1, 1.1), Hex("#4895EF"));
    Bubbles(c, 0.1, 0.78, 3, 0.02, Hex("#FFFFFF"));
    Bubbles(c, 0.9, 0.78, 3, 0.02, Hex("#FFFFFF"));
}

void Beach(Canvas& c) {
    c.FillAll(Hex("#F2D49B"));
    // The lower limit of -0.1 is above the picture, so this band fills upwards from the wave line
    // and puts the water at the top. The next band stops higher up and leaves a strip of this one
    // showing.
    c.Fill(WaveBand(0.18, 0.02, 2, 0, -0.1), Hex("#4CC9F0"));
    c.Fill(WaveBand(0.12, 0.015, 3, 1, -0.1), Hex("#4895EF"));
    const Rgb stars[3] = {Hex("#F77F00"), Hex("#E63946"), Hex("#9B5DE5")};
    const double pos[][3] = {{0.25, 0.4, 0.14}, {0.72, 0.62, 0.12}, {0.3, 0.8, 0.08}};
    for (int i = 0; i < 3; ++i) {
        // The star's id clips its centre disc. The rotation grows by 0.3 per star so that they do
        // not all point the same way.
        const int s =
            c.Fill(Star(pos[i][0], pos[i][1], pos[i][2], pos[i][2] * 0.45, 5, i * 0.3), stars[i]);
        c.Fill(Circle(pos[i][0], pos[i][1], pos[i][2] * 0.2), Hex("#FFD166"), s);
    }
    // A scallop shell: a fan of ribs.
    for (int i = 0; i < 7; ++i) {
        // Seven ribs fan 0.66 radians to each side of straight up. Each overlaps the one on its
        // left, and the small wedge drawn after them covers the point where they meet.
        const double t = -kPi / 2 + (i - 3) * 0.22;
        c.Fill(Petal(0.68, 0.42, t, 0.2, 0.1), i % 2 ? Hex("#FFB4A2") : Hex("#FFCDB2"));
    }
    c.Fill(Wedge(0.68, 0.44, 0.05, 0, kPi), Hex("#E5989B"));
    c.Fill(Ellipse(0.55, 0.85, 0.08, 0.04, 0.4), Hex("#CDB4DB"));
    c.Fill(Ellipse(0.85, 0.86, 0.06, 0.035, -0.3), Hex("#BDE0FE"));
    c.Fill(Ellipse(0.12, 0.6, 0.05, 0.03, 0.2), Hex("#CDB4DB"));
    Random rnd(97);
    Confetti(c, rnd, 24, 0.025, 0.04, Pal({"#E9C46A", "#FFFFFF", "#A8DADC"}), 0.45, 0.55, 0.3);
}

void FishSchool(Canvas& c, int v) {
    static const std::vector<Rgb> pals[] = {Pal({"#FF8C42", "#FFD166", "#FFFFFF"}),
                                            Pal({"#4361EE", "#4CC9F0", "#F72585"}),
                                            Pal({"#06D6A0", "#FFD166", "#118AB2"})};
    const std::vector<Rgb>& p = Pick(pals, v);
    SeaWater(c, Hex("#BDE8F5"), Hex("#8FD3EC"));
    Random rnd(101 + v);
    SeaFloor(c, rnd, 0.82, Hex("#F2D49B"), Hex("#C39BD3"), Hex("#6CC58B"), Hex("#3FA37A"), 7);
    // Variants 0, 1 and 2 give three, five and seven fish.
    const int count = 3 + 2 * (v % 3);
    for (int i = 0; i < count; ++i) {
        // The fish stand in rows of three, and every second row shifts right by 0.12. Fish 3 is in
        // row 1 and column 0, which puts it at x = 0.32 and y = 0.38.
        const double x = 0.2 + (i % 3) * 0.3 + (i / 3 % 2) * 0.12, y = 0.18 + (i / 3) * 0.2;
        const double len = count == 3 ? 0.34 : 0.24;
        // With three fish the row height is ignored and they step down diagonally at 0.25, 0.45
        // and 0.65. The first two colours swap from fish to fish, and the last argument changes
        // sign.
        FishShape(c, x, count == 3 ? 0.25 + i * 0.2 : y, len, p[i % 2], p[(i + 1) % 2], p[2], 2,
                  i % 2 ? 1 : -1);
    }
}

void Reef(Canvas& c) {
    SeaWater(c, Hex("#CAF0F8"), Hex("#90E0EF"));
    Random rnd(111);
    const Rgb coral[3] = {Hex("#FF6B6B"), Hex("#FFB703"), Hex("#C77DFF")};
    for (int k = 0; k < 3; ++k) {
        const double x = 0.2 + k * 0.3;
        // The branches shorten from 0.28 in the middle to 0.24 and 0.2 at the sides. They are
        // drawn before the sea floor at 0.84, so that it can cover their base at 0.86.
        for (int i = -2; i <= 2; ++i)
            c.Fill(Petal(x, 0.86, -kPi / 2 + i * 0.35, 0.28 - std::abs(i) * 0.04, 0.07), coral[k]);
    }
    SeaFloor(c, rnd, 0.84, Hex("#F2D49B"), Hex("#ADB5BD"), Hex("#52B788"), Hex("#74C69D"), 5);
    const Rgb an[2] = {Hex("#F15BB5"), Hex("#4CC9F0")};
    for (int i = 0; i < 2; ++i)
        Flower(c, 0.08 + i * 0.84, 0.78, 0.06, 9, an[i], Hex("#FFD166"));
    FishShape(c, 0.3, 0.3, 0.24, Hex("#FFD166"), Hex("#F77F00"), Hex("#FFFFFF"), 2, 1);
    FishShape(c, 0.72, 0.22, 0.2, Hex("#4361EE"), Hex("#F72585"), Hex("#4CC9F0"), 2, -1);
    FishShape(c, 0.62, 0.5, 0.18, Hex("#06D6A0"), Hex("#118AB2"), Hex("#FFFFFF"), 1, 1);
    Bubbles(c, 0.1, 0.45, 4, 0.018, Hex("#FFFFFF"));
}

void Shells(Canvas& c) {
    c.FillAll(Hex("#E9EDC9"));
    Gingham(c, 0, 5, Hex("#FEFAE0"), Hex("#FAEDCD"));
    const Rgb cols[6] = {Hex("#FFB4A2"), Hex("#CDB4DB"), Hex("#A2D2FF"),
                         Hex("#FFD166"), Hex("#E5989B"), Hex("#B5E48C")};
    for (int k = 0; k < 4; ++k) {
        // k % 2 selects the column and k / 2 the row, for a grid of two by two.
        const double cx = 0.28 + (k % 2) * 0.44, cy = 0.3 + (k / 2) * 0.42;
        // The test holds for k = 0 and k = 3, so the scallops occupy one diagonal and the snail
        // shells the other.
        if (k % 3 == 0) {  // scallop
            for (int i = 0; i < 7; ++i)
                c.Fill(Petal(cx, cy + 0.1, -kPi / 2 + (i - 3) * 0.24, 0.24, 0.11),
                       i % 2 ? cols[k] : cols[(k + 4) % 6]);
            c.Fill(Wedge(cx, cy + 0.12, 0.05, 0, kPi), cols[(k + 2) % 6]);
        } else {  // spiral snail shell
            // The radius drops by 0.027 per step while the centre moves by about 0.016, so each
            // circle lies inside the one before it. Drawing the largest first leaves a row of
            // off-centre crescents that reads as a spiral.
            for (int i = 0; i < 6; ++i)
                c.Fill(Circle(cx + i * 0.012, cy + i * 0.01, 0.17 - i * 0.027), cols[(k + i) % 6]);
        }
    }
}

// ---- Holidays -------------------------------------------------------------------------------

void Valentine(Canvas& c) {
    c.FillAll(Hex("#FFE5EC"));
    Rays(c, 0.5, 0.5, 28, Hex("#FFC2D1"), Hex("#FFE5EC"));
    const int big = c.Fill(Heart(0.5, 0.5, 0.7), Hex("#E63946"));
    (void)big;
    // The hearts share one centre and shrink, so they must be painted from large to small or the
    // bigger ones would hide the rest.
    c.Fill(Heart(0.5, 0.5, 0.5), Hex("#FF758F"));
    c.Fill(Heart(0.5, 0.5, 0.3), Hex("#FFB3C1"));
    c.Fill(Heart(0.5, 0.5, 0.12), Hex("#FFD166"));
    // Ten hearts with three colours means that the last and the first, which are neighbours, both
    // get index 0. They are about 0.26 apart, so the equal colours do not meet.
    for (int i = 0; i < 10; ++i) {
        const double t = 2 * kPi * i / 10;
        c.Fill(Heart(0.5 + std::cos(t) * 0.42, 0.5 + std::sin(t) * 0.42, 0.1),
               i % 3 == 0   ? Hex("#C9184A")
               : i % 3 == 1 ? Hex("#FF8FA3")
                            : Hex("#9D4EDD"));
    }
}

void EasterEgg(Canvas& c, int v) {
    static const std::vector<Rgb> pals[] = {Pal({"#FFD166", "#EF476F", "#06D6A0", "#118AB2"}),
                                            Pal({"#CDB4DB", "#FFC8DD", "#A2D2FF", "#FFAFCC"}),
                                            Pal({"#F4A261", "#2A9D8F", "#E9C46A", "#E76F51"})};
    const std::vector<Rgb>& p = Pick(pals, v);
    c.FillAll(Hex("#E9F5DB"));
    Rays(c, 0.5, 0.5, 24, Hex("#CFE1B9"), Hex("#E9F5DB"));
    c.Fill(WaveBand(0.86, 0.02, 3, 0, 1.1), Hex("#95D5B2"));
    // The egg id goes to PatternBands with a box slightly wider than the egg, so the bands can
    // reach its sides at the widest point.
    const int egg = c.Fill(Egg(0.5, 0.5, 0.28, 0.38), p[0]);
    PatternBands(c, egg, 0.2, 0.8, 0.14, 0.88, 6, v, {p[1], p[2], p[3]});
    for (int i = 0; i < 6; ++i)
        Flower(c, 0.1 + i * 0.16, 0.93, 0.04, 5, i % 2 ? Hex("#FFFFFF") : Hex("#FF8FAB"),
               Hex("#FFD166"));
}

void EggBasket(Canvas& c) {
    c.FillAll(Hex("#FFF3B0"));
    Random rnd(121);
    Confetti(c, rnd, 14, 0.025, 0.04, Pal({"#CDB4DB", "#A2D2FF", "#FFAFCC"}), 0.5, 0.6, 0.45);
    const std::vector<Rgb> p = Pal({"#EF476F", "#06D6A0", "#118AB2", "#FFD166", "#9B5DE5"});
    // The order is depth: three eggs at the back, then two in front that overlap them.
    const double eggs[][2] = {{0.3, 0.45}, {0.5, 0.4}, {0.7, 0.45}, {0.4, 0.5}, {0.6, 0.5}};
    for (int i = 0; i < 5; ++i) {
        const int e = c.Fill(Egg(eggs[i][0], eggs[i][1], 0.09, 0.12), p[i]);
        // Offsets 1 and 3 modulo 5 cannot return i itself, so the band colours always differ from
        // the egg underneath.
        PatternBands(c, e, eggs[i][0] - 0.1, eggs[i][0] + 0.1, eggs[i][1] - 0.1, eggs[i][1] + 0.1,
                     3, i, {p[(i + 1) % 5], p[(i + 3) % 5]});
    }
    // The basket is painted after the eggs and hides whatever lies below 0.55. The rim at the end
    // covers the seam.
    const int basket =
        c.Fill({{0.16, 0.55}, {0.84, 0.55}, {0.74, 0.88}, {0.26, 0.88}}, Hex("#B08968"));
    // The strips span the full width and the clip cuts them to the sloping sides, so no widths
    // need to be worked out per row.
    for (int j = 0; j < 4; ++j)
        c.Fill(Rect(0, 0.6 + j * 0.075, 1, 0.63 + j * 0.075), Hex("#DDB892"), basket);
    c.Fill(RoundRect(0.14, 0.53, 0.86, 0.58, 0.02), Hex("#7F5539"));
}

void Pumpkin(Canvas& c) {
    c.FillAll(Hex("#3C096C"));
    c.Fill(Circle(0.8, 0.18, 0.1), Hex("#FFF3B0"));
    for (int i = 0; i < 9; ++i)
        c.Fill(Star(0.06 + i * 0.075, 0.08 + 0.1 * (i % 3), 0.04, 0.019, 5, i * 0.4),
               Hex("#FFD60A"));
    // Pickets are 0.06 wide with gaps of 0.04. They end at 0.86, the lowest point of the wavy
    // ground drawn after them, so their feet stay hidden.
    for (int i = 0; i < 10; ++i) {
        const double x = 0.01 + i * 0.1;
        c.Fill({{x, 0.86}, {x + 0.06, 0.86}, {x + 0.06, 0.7}, {x + 0.03, 0.66}, {x, 0.7}},
               Hex("#9D8189"));
    }
    c.Fill(Rect(-0.1, 0.74, 1.1, 0.77), Hex("#7B6D8D"));
    c.Fill(WaveBand(0.84, 0.02, 1.5, 0, 1.1), Hex("#5A189A"));
    for (int i = 0; i < 6; ++i)
        Leaf(c, 0.08 + i * 0.17, 0.95, -kPi / 2 + (i % 2 ? 0.5 : -0.5), 0.1, Hex("#6A994E"));
    c.Fill(RoundRect(0.47, 0.22, 0.53, 0.36, 0.02), Hex("#6A994E"));
    Leaf(c, 0.53, 0.3, -0.4, 0.14, Hex("#A7C957"));
    const Rgb o1 = Hex("#F77F00"), o2 = Hex("#FB8B24");
    // The ribs narrow from 0.2 in the middle to 0.14 at the outside. They are painted left to
    // right, each over the edge of the last, in alternating shades. The face must come after this
    // loop.
    for (int i = 0; i < 5; ++i) {
        const double dx = (i - 2) * 0.1;
        c.Fill(Ellipse(0.5 + dx, 0.6, 0.2 - std::abs(i - 2) * 0.03, 0.26), i % 2 ? o1 : o2);
    }
    c.Fill({{0.36, 0.52}, {0.44, 0.52}, {0.4, 0.44}}, Hex("#FFD60A"));
    c.Fill({{0.56, 0.52}, {0.64, 0.52}, {0.6, 0.44}}, Hex("#FFD60A"));
    c.Fill({{0.47, 0.6}, {0.53, 0.6}, {0.5, 0.55}}, Hex("#FFD60A"));
    c.Fill({{0.32, 0.66},
            {0.68, 0.66},
            {0.6, 0.76},
            {0.55, 0.71},
            {0.5, 0.77},
            {0.45, 0.71},
            {0.4, 0.76}},
           Hex("#FFD60A"));
}

void Gifts(Canvas& c, int v) {
    static const std::vector<Rgb> pals[] = {Pal({"#E63946", "#2A9D8F", "#F4A261", "#457B9D"}),
                                            Pal({"#9B5DE5", "#F15BB5", "#00BBF9", "#00F5D4"})};
    const std::vector<Rgb>& p = Pick(pals, v);
    c.FillAll(Hex("#F1FAEE"));
    Random rnd(141 + v);
    Confetti(c, rnd, 12, 0.025, 0.04, Pal({"#FFD166", "#A8DADC", "#FFB4A2"}), 0.5, 0.6, 0.5);
    c.Fill(Rect(-0.1, 0.86, 1.1, 1.1), Hex("#A8DADC"));
    GiftBox(c, 0.1, 0.52, 0.46, 0.88, p[0], Hex("#FFD166"), p[1]);
    GiftBox(c, 0.52, 0.6, 0.9, 0.88, p[2], p[3], Hex("#FFFFFF"));
    // The bottom of this box, 0.52, equals the top of the first box, so it stands on it. Moving
    // one means moving the other.
    GiftBox(c, 0.3, 0.26, 0.62, 0.52, p[1], Hex("#FFFFFF"), p[0]);
}

void Lanterns(Canvas& c) {
    c.FillAll(Hex("#14213D"));
    Random rnd(151);
    StarField(c, rnd, 10, 0.05, 0.95, 0.6, 0.95, 0.025, 0.012, 5, Hex("#FCA311"));
    const Rgb body[3] = {Hex("#D00000"), Hex("#E85D04"), Hex("#DC2F02")};
    for (int k = 0; k < 3; ++k) {
        const double x = 0.2 + k * 0.3, y = 0.38 + (k % 2) * 0.12, r = 0.13;
        c.Stroke({{x, 0.0}, {x, y - r}}, 3);
        c.Fill(RoundRect(x - 0.05, y - r - 0.03, x + 0.05, y - r + 0.01, 0.01), Hex("#FFD60A"));
        const int l = c.Fill(Ellipse(x, y, r, r * 0.85), body[k]);
        // The ribs are r tall but the lantern just 0.85 r, so their ends stick out and the clip to
        // l trims them to its outline.
        for (int i = -1; i <= 1; ++i)
            c.Fill(Ellipse(x + i * r * 0.55, y, r * 0.12, r), Hex("#F48C06"), l);
        c.Fill(RoundRect(x - 0.05, y + r * 0.8, x + 0.05, y + r * 0.8 + 0.04, 0.01),
               Hex("#FFD60A"));
        // Tassels are 0.02 wide and 0.03 apart. They begin exactly where the lower cap ends, at y
        // + 0.8 r + 0.04.
        for (int i = -1; i <= 1; ++i)
            c.Fill(Rect(x + i * 0.03 - 0.01, y + r * 0.8 + 0.04, x + i * 0.03 + 0.01,
                        y + r * 0.8 + 0.14),
                   Hex("#FFBA08"));
    }
}

void Fireworks(Canvas& c, int v) {
    static const std::vector<Rgb> pals[] = {Pal({"#F72585", "#4CC9F0", "#FFD60A", "#7209B7"}),
                                            Pal({"#FF9F1C", "#2EC4B6", "#E71D36", "#CBF3F0"})};
    const std::vector<Rgb>& p = Pick(pals, v);
    c.FillAll(Hex("#10002B"));
    Building(c, 0.0, 0.2, 0.72, 1.01, Hex("#3C096C"), Hex("#FFD60A"), 2, 3, 0);
    Building(c, 0.22, 0.44, 0.78, 1.01, Hex("#240046"), Hex("#FFD60A"), 2, 2, 1);
    Building(c, 0.56, 0.8, 0.7, 1.01, Hex("#3C096C"), Hex("#FFD60A"), 2, 3, 0);
    Building(c, 0.82, 1.0, 0.8, 1.01, Hex("#240046"), Hex("#FFD60A"), 2, 2, 2);
    const double b[][3] = {{0.3, 0.28, 0.17}, {0.72, 0.3, 0.14}, {0.52, 0.56, 0.11}};
    // Even variants have two bursts, odd ones add the third. The count must not exceed the three
    // rows of b. The bursts follow the buildings and can therefore overlap them.
    const int bursts = 2 + v % 2;
    for (int i = 0; i < bursts; ++i)
        Burst(c, b[i][0], b[i][1], b[i][2], 12, p[i % 4], p[(i + 1) % 4], p[(i + 2) % 4]);
}

void Ornaments(Canvas& c) {
    c.FillAll(Hex("#1B4332"));
    Random rnd(161);
    // Only the height is random. One draw per call keeps the result fixed, whereas two draws in
    // one argument list could be evaluated in either order by different compilers.
    for (int i = 0; i < 12; ++i)
        c.Fill(Star(0.05 + i * 0.08, rnd.Uniform(0.75, 0.95), 0.035, 0.016, 6), Hex("#FFFFFF"));
    c.Fill({{-0.1, 0.0}, {1.1, 0.0}, {1.1, 0.1}, {-0.1, 0.14}}, Hex("#2D6A4F"));
    const std::vector<Rgb> p = Pal({"#E63946", "#FFD166", "#4CC9F0", "#F1FAEE"});
    for (int k = 0; k < 3; ++k) {
        const double x = 0.22 + k * 0.28, y = 0.42 + (k % 2) * 0.16, r = 0.13;
        // The string begins within the green strip and ends 0.01 inside the cap drawn next, so no
        // gap can show at either end.
        c.Stroke({{x, 0.08}, {x, y - r - 0.03}}, 3);
        c.Fill(RoundRect(x - 0.04, y - r - 0.04, x + 0.04, y - r + 0.01, 0.01), Hex("#ADB5BD"));
        const int ball = c.Fill(Circle(x, y, r), p[k]);
        PatternBands(c, ball, x - r, x + r, y - r, y + r, 3, k, {p[(k + 1) % 4], p[(k + 2) % 4]});
    }
    Leaf(c, 0.08, 0.06, 0.7, 0.14, Hex("#52B788"));
    Leaf(c, 0.92, 0.06, kPi - 0.7, 0.14, Hex("#52B788"));
    for (int i = 0; i < 3; ++i) {
        c.Fill(Circle(0.16 + i * 0.035, 0.16, 0.02), Hex("#E63946"));
        c.Fill(Circle(0.77 + i * 0.035, 0.16, 0.02), Hex("#E63946"));
    }
}

// ---- More of the first classes --------------------------------------------------------------

void Bee(Canvas& c) {
    c.FillAll(Hex("#FFF3B0"));
    // In a honeycomb of pointed hexagons with radius r, cells are r times the square root of 3
    // apart, here about 0.121, and rows are 1.5 r apart.
    const double r = 0.07, w = r * std::sqrt(3.0);
    int row = 0;
    // The limits go past 1 so that the last row and column still cover the border. Odd rows shift
    // by half a cell width to interlock, and the 0.9 factor leaves a strip of background between
    // cells.
    for (double y = 0; y < 1 + r; y += r * 1.5, ++row) {
        for (double x = (row % 2) * w / 2; x < 1 + w; x += w)
            c.Fill(RegularPolygon(x, y, r * 0.9, 6, kPi / 6),
                   row % 3 ? Hex("#FFD166") : Hex("#FFB703"));
    }
    // The wings come before the body and head, which then cover their inner ends.
    for (int s = -1; s <= 1; s += 2) {
        c.Fill(Ellipse(0.5 + s * 0.16, 0.3, 0.16, 0.1, s * 0.5), Hex("#E0FBFC"));
        c.Fill(Ellipse(0.5 + s * 0.14, 0.44, 0.11, 0.07, -s * 0.4), Hex("#BDE0FE"));
    }
    const Rgb petals[3] = {Hex("#FF8FAB"), Hex("#CDB4DB"), Hex("#FFFFFF")};
    for (int i = 0; i < 4; ++i)
        Flower(c, 0.12 + (i % 2) * 0.76, 0.2 + (i / 2) * 0.62, 0.09, 6, petals[i % 3],
               Hex("#F77F00"), i * 0.3);
    const int body = c.Fill(Ellipse(0.5, 0.55, 0.2, 0.25), Hex("#FFC300"));
    // The stripes are as wide as the canvas, and the clip gives them the curved ends of the body.
    for (int i = 0; i < 3; ++i)
        c.Fill(Rect(0, 0.5 + i * 0.11, 1, 0.55 + i * 0.11), Hex("#2B2D42"), body);
    c.Fill({{0.46, 0.79}, {0.54, 0.79}, {0.5, 0.88}}, Hex("#2B2D42"));
    c.Fill(Circle(0.5, 0.3, 0.12), Hex("#2B2D42"));
    for (int s = -1; s <= 1; s += 2) {
        c.Fill(Circle(0.5 + s * 0.05, 0.29, 0.035), Hex("#FFFFFF"));
        c.Stroke({{0.5 + s * 0.04, 0.19}, {0.5 + s * 0.1, 0.1}}, 4);
        c.Fill(Circle(0.5 + s * 0.1, 0.1, 0.025), Hex("#2B2D42"));
    }
}

void Bouquet(Canvas& c, int v) {
    static const std::vector<Rgb> pals[] = {Pal({"#FF8FAB", "#FFD166", "#A2D2FF", "#CDB4DB"}),
                                            Pal({"#FF595E", "#FFCA3A", "#FF924C", "#FFFFFF"}),
                                            Pal({"#9B5DE5", "#F15BB5", "#00BBF9", "#FEE440"})};
    const std::vector<Rgb>& p = Pick(pals, v);
    c.FillAll(Hex("#E3F2FD"));
    Rays(c, 0.5, 0.35, 20, Hex("#D0E8FA"), Hex("#E3F2FD"));
    // Subtracting 2.5 from 0..5 gives offsets from -2.5 to 2.5, so the six leaves spread evenly
    // around straight up with none in the middle.
    for (int i = 0; i < 6; ++i)
        Leaf(c, 0.5, 0.5, -kPi / 2 + (i - 2.5) * 0.45, 0.3,
             i % 2 ? Hex("#52B788") : Hex("#74C69D"));
    const double pos[][3] = {{0.5, 0.3, 0.11}, {0.32, 0.38, 0.09}, {0.68, 0.38, 0.09},
                             {0.4, 0.2, 0.08}, {0.6, 0.2, 0.08},   {0.5, 0.46, 0.08}};
    for (int i = 0; i < 6; ++i) {
        // inner lives for one pass of the loop, so its address is good just for the Flower call
        // below. Odd flowers get this second colour and even ones a null pointer.
        const Rgb inner = p[(i + 2) % 4];
        Flower(c, pos[i][0], pos[i][1], pos[i][2], 7 + i % 3, p[i % 4], Hex("#F77F00"), i * 0.3,
               i % 2 ? &inner : nullptr);
    }
    // The paper comes after leaves and flowers so that it covers their lower ends. The bow goes on
    // last, knot over loops.
    const int wrap = c.Fill({{0.3, 0.5}, {0.7, 0.5}, {0.56, 0.92}, {0.44, 0.92}}, Hex("#F4A261"));
    PatternBands(c, wrap, 0.3, 0.7, 0.55, 0.9, 3, v, {Hex("#E76F51"), Hex("#FFFFFF")});
    c.Fill(Petal(0.5, 0.66, kPi - 0.6, 0.12, 0.07), Hex("#E63946"));
    c.Fill(Petal(0.5, 0.66, 0.6, 0.12, 0.07), Hex("#E63946"));
    c.Fill(Circle(0.5, 0.66, 0.025), Hex("#C1121F"));
}

void City(Canvas& c, int v) {
    static const Rgb skies[3] = {Hex("#BDE0FE"), Hex("#22223B"), Hex("#FFB4A2")};
    const Rgb sky = skies[v % 3];
    c.FillAll(sky);
    // Remainder 1 is the night version with moon, stars and lit windows. Variant 4 is night too,
    // but its wall colours start at a different place than for variant 1, because the walls use (i
    // + v) % 4.
    if (v % 3 == 1) {
        c.Fill(Circle(0.8, 0.16, 0.08), Hex("#FFF3B0"));
        Random rnd(171);
        StarField(c, rnd, 10, 0.05, 0.95, 0.05, 0.3, 0.025, 0.011, 5, Hex("#FFF3B0"));
    } else {
        c.Fill(Circle(0.2, 0.18, 0.09), v % 3 == 2 ? Hex("#FF8C69") : Hex("#FFD166"));
        Cloud(c, 0.7, 0.14, 0.06, Hex("#FFFFFF"));
    }
    const Rgb walls[4] = {Hex("#577590"), Hex("#4D908E"), Hex("#F9844A"), Hex("#90BE6D")};
    const Rgb win = v % 3 == 1 ? Hex("#FFD60A") : Hex("#E0FBFC");
    const double tops[6] = {0.4, 0.3, 0.5, 0.26, 0.44, 0.36};
    for (int i = 0; i < 6; ++i) {
        // Dividing by 6.0 matters, since i / 6 in integers would be 0 for all six buildings. The
        // 0.01 at each side leaves a gap of 0.02, and the foot at 0.84 meets the street drawn
        // afterwards.
        Building(c, i / 6.0 + 0.01, (i + 1) / 6.0 - 0.01, tops[i], 0.84, walls[(i + v) % 4], win, 2,
                 3 + (i % 2), i % 3);
    }
    c.Fill(Rect(-0.1, 0.84, 1.1, 1.1), Hex("#6C757D"));
    for (int i = 0; i < 5; ++i)
        c.Fill(Rect(0.04 + i * 0.2, 0.91, 0.14 + i * 0.2, 0.93), Hex("#FFD60A"));
}

void Truchet(Canvas& c, int v) {
    static const std::vector<Rgb> pals[] = {
        Pal({"#264653", "#2A9D8F", "#E9C46A", "#8AB17D", "#F4A261", "#E76F51", "#FFF1D0", "#B5838D",
             "#264653"}),
        Pal({"#3D405B", "#81B29A", "#F2CC8F", "#F4F1DE", "#E07A5F", "#3D405B", "#FFD6A5", "#A2D2FF",
             "#F28482"}),
        Pal({"#5F0F40", "#FB8B24", "#E9D8A6", "#94D2BD", "#9A031E", "#0F4C5C", "#FFD166", "#F4ACB7",
             "#E36414"})};
    // The palette positions have fixed roles: 0 background, 1 to 3 tiles, 4 and 5 arcs, 6 and 7
    // inner arcs, 8 centre dots. A new palette needs all nine colours.
    const std::vector<Rgb>& p = Pick(pals, v);
    const int n = 5 + v % 2;
    const double s = 1.0 / n;
    Random rnd(181 + v);
    c.FillAll(p[0]);
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const double x = i * s, y = j * s;
            const int tile = c.Fill(Rect(x, y, x + s, y + s), p[1 + (i + j) % 3]);
            // There is one draw per tile, row by row. Swapping the loops or adding another draw
            // would change the pattern of each variant.
            const int o = rnd.Int(0, 1);
            // A 1 picks the top left and bottom right corners, a 0 the other two.
            const Pt a = o ? Pt{x, y} : Pt{x + s, y}, b = o ? Pt{x + s, y + s} : Pt{x, y + s};
            for (const Pt& corner : {a, b}) {
                // A radius of half a tile reaches the edge midpoints, so arcs of adjacent tiles
                // join there whichever corners were drawn. The tile clip keeps a quarter of each
                // circle, and the arc id then clips the smaller circle.
                const int arc = c.Fill(Circle(corner.x, corner.y, s * 0.5), p[4 + o], tile);
                c.Fill(Circle(corner.x, corner.y, s * 0.3), p[6 + (i + j) % 2], arc);
            }
            // The arcs end 0.207 s from the tile centre, half the diagonal minus half a side, so a
            // dot of 0.12 s does not touch them.
            c.Fill(Circle(x + s / 2, y + s / 2, s * 0.12), p[8], tile);
        }
    }
}

void ScalePattern(Canvas& c, int v) {
    static const std::vector<Rgb> pals[] = {Pal({"#03045E", "#0077B6", "#00B4D8", "#90E0EF",
                                                 "#CAF0F8", "#0096C7", "#48CAE4", "#ADE8F4"}),
                                            Pal({"#FF595E", "#FFCA3A", "#8AC926", "#1982C4",
                                                 "#6A4C93", "#FF924C", "#C77DFF", "#52A675"})};
    c.FillAll(Hex("#03045E"));
    Scales(c, 0.09, Pick(pals, v), Canvas::kNoClip);
}

void StarMandala(Canvas& c, int v) {
    static const std::vector<Rgb> pals[] = {
        Pal({"#FFF8E7", "#3A0CA3", "#F72585", "#4CC9F0", "#FFD60A", "#7209B7", "#4361EE", "#FF9E00",
             "#06D6A0"}),
        Pal({"#F0EFEB", "#2A9D8F", "#E76F51", "#E9C46A", "#264653", "#F4A261", "#8AB17D", "#B5838D",
             "#FFFFFF"}),
        Pal({"#FFF0F3", "#C9184A", "#FF8FA3", "#590D22", "#FFB3C1", "#A4133C", "#FF4D6D", "#FFD166",
             "#80B918"})};
    const std::vector<Rgb>& p = Pick(pals, v);
    c.FillAll(p[0]);
    const int n = static_cast<int>(p.size()) - 2;  // ring colours p[1..n]; p[n + 1] the centre
    Rays(c, 0.5, 0.5, 32, p[0], p[5]);
    // Variants 0, 1 and 2 give eight, ten and twelve points.
    const int points = 8 + 2 * (v % 3);
    double r = 0.48;
    // r goes 0.48, 0.278, 0.161, 0.094 and then 0.054, so four rings are drawn from the outside
    // in. Changing the factor 0.58 or the limit changes the number of rings.
    for (int ring = 0; r > 0.08; ++ring) {
        // Each ring takes three colours in turn. With n = 7, ring 0 uses p[1] to p[3], ring 1 p[4]
        // to p[6], and ring 2 wraps around to p[7], p[1] and p[2]. Each star is turned by half a
        // step against the last.
        c.Fill(Star(0.5, 0.5, r, r * 0.72, points, ring * kPi / points), p[1 + (ring * 3) % n]);
        // The star's notches reach in to 0.72 r, so a disc of 0.7 r stays clear of them and the
        // star remains one connected shape.
        c.Fill(Circle(0.5, 0.5, r * 0.7), p[1 + (ring * 3 + 1) % n]);
        for (int i = 0; i < points; ++i) {
            const double t = 2 * kPi * (i + 0.5) / points + ring * kPi / points;
            c.Fill(Circle(0.5 + std::cos(t) * r * 0.6, 0.5 + std::sin(t) * r * 0.6, r * 0.07),
                   p[1 + (ring * 3 + 2) % n]);
        }
        r *= 0.58;
    }
    c.Fill(Circle(0.5, 0.5, 0.05), p[n + 1]);
}

std::vector<Scene> Build() {
    std::vector<Scene> s;
    // draw is a template parameter, so both plain functions and lambdas fit. Scenes with a variant
    // number are wrapped in a lambda that fixes it. Nothing is drawn here, and the scenes are
    // stored in the order of these calls.
    auto add = [&](std::string id, auto draw) { s.push_back({std::move(id), draw}); };
    // Food, simple to detailed.
    add("food_01", [](Canvas& c) { Watermelon(c, 0); });
    add("food_02", [](Canvas& c) { DonutScene(c, 0); });
    add("food_03", [](Canvas& c) { LayerCake(c, 0); });
    add("food_04", Burger);
    add("food_05", [](Canvas& c) { Pizza(c, 1); });
    add("food_06", FruitBowl);
    add("food_07", Sushi);
    add("food_08", [](Canvas& c) { DonutScene(c, 1); });
    // Sea.
    add("sea_01", [](Canvas& c) { Jellyfish(c, 0); });
    add("sea_02", Whale);
    add("sea_03", Beach);
    add("sea_04", Octopus);
    add("sea_05", Crab);
    add("sea_06", [](Canvas& c) { FishSchool(c, 0); });
    add("sea_07", Shells);
    add("sea_08", Reef);
    // Holidays.
    add("holiday_01", Valentine);
    add("holiday_02", [](Canvas& c) { EasterEgg(c, 0); });
    add("holiday_03", Pumpkin);
    add("holiday_04", [](Canvas& c) { Gifts(c, 0); });
    add("holiday_05", Lanterns);
    add("holiday_06", [](Canvas& c) { Fireworks(c, 0); });
    add("holiday_07", EggBasket);
    add("holiday_08", Ornaments);
    // Mandalas.
    static const std::vector<Rgb> petals[] = {
        Pal({"#FFF8F0", "#FF6D00", "#FFD166", "#06D6A0", "#118AB2", "#EF476F", "#9D4EDD", "#F9C74F",
             "#43AA8B"}),
        Pal({"#F1FAEE", "#E63946", "#A8DADC", "#457B9D", "#1D3557", "#F4A261", "#2A9D8F", "#E9C46A",
             "#FFB4A2"}),
        Pal({"#FEFAE0", "#606C38", "#DDA15E", "#BC6C25", "#283618", "#E9C46A", "#A3B18A", "#F28482",
             "#84A59D"}),
        Pal({"#F8F9FA", "#7209B7", "#F72585", "#4CC9F0", "#FFD60A", "#3A0CA3", "#4361EE", "#FF9E00",
             "#80FFDB"}),
        Pal({"#FFF1E6", "#E76F51", "#F4A261", "#2A9D8F", "#264653", "#E9C46A", "#FFB4A2", "#6D597A",
             "#B5E48C"})};
    add("mandala_01", [](Canvas& c) { StarMandala(c, 0); });
    // The lambda can name petals without capturing it because the array is static. It also has to
    // be static, as the lambda runs after Build has returned.
    add("mandala_02", [](Canvas& c) { Mandala(c, 3, petals[0]); });
    add("mandala_03", [](Canvas& c) { StarMandala(c, 1); });
    add("mandala_04", [](Canvas& c) { Mandala(c, 11, petals[1]); });
    add("mandala_05", [](Canvas& c) { Mandala(c, 21, petals[2]); });
    add("mandala_06", [](Canvas& c) { StarMandala(c, 2); });
    add("mandala_07", [](Canvas& c) { Mandala(c, 5, petals[3]); });
    add("mandala_08", [](Canvas& c) { Mandala(c, 42, petals[4]); });
    // More of the first classes.
    add("animal_08", Bee);
    add("flower_08", [](Canvas& c) { Bouquet(c, 0); });
    add("place_07", [](Canvas& c) { City(c, 0); });
    add("place_08", [](Canvas& c) { City(c, 1); });
    add("pattern_07", [](Canvas& c) { Truchet(c, 0); });
    add("pattern_08", [](Canvas& c) { ScalePattern(c, 0); });
    // The month of daily pictures (daily_01..04 are in the first scenes).
    const std::vector<std::function<void(Canvas&)>> daily = {
        [](Canvas& c) { EasterEgg(c, 1); },    [](Canvas& c) { StarMandala(c, 3); },
        [](Canvas& c) { FishSchool(c, 1); },   [](Canvas& c) { Bouquet(c, 1); },
        [](Canvas& c) { Truchet(c, 1); },      [](Canvas& c) { DonutScene(c, 2); },
        [](Canvas& c) { City(c, 2); },         [](Canvas& c) { Mandala(c, 8, petals[1]); },
        [](Canvas& c) { Jellyfish(c, 1); },    [](Canvas& c) { Gifts(c, 1); },
        [](Canvas& c) { Watermelon(c, 1); },   [](Canvas& c) { Fireworks(c, 1); },
        [](Canvas& c) { ScalePattern(c, 1); }, [](Canvas& c) { EasterEgg(c, 2); },
        [](Canvas& c) { LayerCake(c, 1); },    [](Canvas& c) { Mandala(c, 17, petals[2]); },
        [](Canvas& c) { FishSchool(c, 2); },   [](Canvas& c) { Bouquet(c, 2); },
        [](Canvas& c) { Pizza(c, 0); },        [](Canvas& c) { StarMandala(c, 4); },
        [](Canvas& c) { Truchet(c, 2); },      [](Canvas& c) { Watermelon(c, 2); },
        [](Canvas& c) { City(c, 4); },         [](Canvas& c) { Mandala(c, 29, petals[4]); },
        [](Canvas& c) { LayerCake(c, 2); },    [](Canvas& c) { Mandala(c, 33, petals[3]); },
    };
    for (size_t i = 0; i < daily.size(); ++i) {
        // The first entry becomes day 5 and the twenty-sixth day 30. The id follows from the
        // position, so inserting or reordering entries gives the later pictures other ids.
        const int day = static_cast<int>(i) + 5;
        // Days below 10 get a leading zero, as in daily_05. Starting with a std::string makes the
        // plus signs join text, as two plain literals cannot be added.
        add(std::string("daily_") + (day < 10 ? "0" : "") + std::to_string(day), daily[i]);
    }
    return s;
}

}  // namespace

const std::vector<Scene>& MoreScenes() {
    // The list is built on the first call and kept until the program ends, so the returned
    // reference stays valid and later calls cost nothing extra.
    static const std::vector<Scene> scenes = Build();
    return scenes;
}

}  // namespace ArtGen
