#pragma once
// Motifs shared by the scenes: each draws a recognisable thing from a few parameters, so one
// drawing serves many pictures (a donut box reuses the donut, a reef reuses the fish).

#include <initializer_list>
#include <vector>

#include "tools/art-gen/Canvas.h"

namespace ArtGen {

inline constexpr double kPi = 3.14159265358979323846;

std::vector<Rgb> Pal(std::initializer_list<const char*> hex);

// Alternating wedges around a centre, covering the square (or only the clip region).
void Rays(Canvas& c, double cx, double cy, int count, Rgb a, Rgb b, int clip = Canvas::kNoClip);
// A flower: petals around a disc, with an optional second ring of shorter petals.
void Flower(Canvas& c, double cx, double cy, double r, int petals, Rgb petal, Rgb centre,
            double rotation = 0, const Rgb* inner = nullptr);
// A pointed leaf with its vein (the vein shows only where the leaf stays visible).
void Leaf(Canvas& c, double x, double y, double angle, double length, Rgb color);
void Cloud(Canvas& c, double x, double y, double s, Rgb color);
// Dots, stars and hearts scattered without overlap, away from a keep-out disc.
void Confetti(Canvas& c, Random& rnd, int count, double rmin, double rmax,
              const std::vector<Rgb>& colors, double kx, double ky, double kr);
// Stars of one colour at random places in a box (x0..x1, y0..y1).
void StarField(Canvas& c, Random& rnd, int count, double x0, double x1, double y0, double y1,
               double outer, double inner, int points, Rgb color);
// Rows of overlapping scales (each row drawn over the one above), clipped to a region.
void Scales(Canvas& c, double r, const std::vector<Rgb>& colors, int clip);

// A pie wedge from angle a0 to a1 (radians, clockwise on screen since y points down).
Poly Wedge(double cx, double cy, double r, double a0, double a1);
// An egg, narrow end up.
Poly Egg(double cx, double cy, double rx, double ry);
// A closed band between two polylines of the same length (top left to right, bottom too).
Poly Zigzag(double x0, double x1, double y, double height, int teeth, double thickness);

// Horizontal decorative bands across a shape (eggs, lanterns, ornaments): stripes, zigzags and
// dot rows, picked by `style`, clipped to the shape's region.
void PatternBands(Canvas& c, int clip, double x0, double x1, double y0, double y1, int bands,
                  int style, const std::vector<Rgb>& colors);
// A gingham tablecloth from y0 to the bottom: squares in two colours on the ground colour.
void Gingham(Canvas& c, double y0, int columns, Rgb a, Rgb b);
// A donut seen from above: dough ring, wavy icing, sprinkles as short capsules.
void Donut(Canvas& c, double cx, double cy, double r, Rgb dough, Rgb icing,
           const std::vector<Rgb>& sprinkles, int sprinkleCount, double turn = 0);
// A side-view fish facing left (flip > 0 faces right), with stripes in the body.
void FishShape(Canvas& c, double cx, double cy, double length, Rgb body, Rgb fin, Rgb stripe,
               int stripes, double flip = -1);
// A tall building with a grid of windows, from its top down to the ground line.
void Building(Canvas& c, double x0, double x1, double top, double ground, Rgb wall, Rgb window,
              int columns, int rows, int roofKind);
// A firework: a ring of petals and a ring of dots around a centre.
void Burst(Canvas& c, double cx, double cy, double r, int rays, Rgb a, Rgb b, Rgb centre);
// A wrapped box with a ribbon cross and a bow on top.
void GiftBox(Canvas& c, double x0, double y0, double x1, double y1, Rgb paper, Rgb ribbon,
             Rgb dots);
// A pebble-and-weed sea floor from y0 down, in sand colours with a few plants.
void SeaFloor(Canvas& c, Random& rnd, double y0, Rgb sand, Rgb pebble, Rgb weedA, Rgb weedB,
              int weeds);
// Rings of petals, dots and stars from the rim inwards, picked by the seed; pal[0] is the
// ground, the rest are cycled through.
void Mandala(Canvas& c, int seed, const std::vector<Rgb>& pal);
// Rising bubbles: small rings in the given column.
void Bubbles(Canvas& c, double x, double y, int count, double r, Rgb color);

}  // namespace ArtGen
