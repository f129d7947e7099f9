/*
 * Paints a set of pictures and hands them out as a list of names paired with drawing functions.
 * Coordinates treat the canvas as a unit square with y growing downwards, and shapes that reach
 * past 0 or 1 are meant to run off the edge. A named scene covers the ground with FillAll and then
 * works from back to front, so the order of the calls decides what hides what. The id that Fill
 * returns can be passed to a later call, which then paints only inside that shape. Random scatter
 * uses seeds written in the code, and AllScenes joins the local table with the one from
 * MoreScenes.
 */
#include "tools/art-gen/Scenes.h"

#include <cmath>

#include "tools/art-gen/Motifs.h"

namespace ArtGen {

namespace {

// ---- Animals --------------------------------------------------------------------------------

void CatFace(Canvas& c) {
    // The ground has to come first in a scene, since it would cover anything painted before it.
    c.FillAll(Hex("#FFF4D6"));
    Rays(c, 0.5, 0.55, 20, Hex("#FFE08A"), Hex("#FFF4D6"));
    const Rgb fur = Hex("#F29E4C"), light = Hex("#FFD8A8"), pink = Hex("#F7A1B5");
    // Ears go on before the head so that the head hides their bases. The corners (0.2, 0.45) and
    // (0.45, 0.3) both lie inside the head ellipse, which leaves only the tip at y = 0.12 standing
    // out. If the head moves, the ears must move with it.
    c.Fill({{0.2, 0.45}, {0.24, 0.12}, {0.45, 0.3}}, fur);
    c.Fill({{0.8, 0.45}, {0.76, 0.12}, {0.55, 0.3}}, fur);
    c.Fill({{0.25, 0.38}, {0.27, 0.2}, {0.39, 0.31}}, pink);
    c.Fill({{0.75, 0.38}, {0.73, 0.2}, {0.61, 0.31}}, pink);
    const int head = c.Fill(Ellipse(0.5, 0.55, 0.33, 0.28), fur);
    // An angle of pi/2 points down the screen because y grows downwards. The stripes start close
    // to the top edge of the head at y = 0.27, and the clip id cuts off whatever would spill past
    // it.
    c.Fill(Petal(0.5, 0.28, kPi / 2, 0.2, 0.12), Hex("#C8702A"), head);  // forehead stripe
    c.Fill(Petal(0.4, 0.3, kPi / 2 + 0.35, 0.14, 0.06), Hex("#C8702A"), head);
    c.Fill(Petal(0.6, 0.3, kPi / 2 - 0.35, 0.14, 0.06), Hex("#C8702A"), head);
    c.Fill(Ellipse(0.5, 0.68, 0.17, 0.12), light);
    // One pass draws the left half of the face and the other the right, with s as the sign of the
    // offset from x = 0.5. The eyes land at 0.37 and 0.63.
    for (int s = -1; s <= 1; s += 2) {
        const double ex = 0.5 + s * 0.13;
        c.Fill(Ellipse(ex, 0.5, 0.075, 0.085), Hex("#FFFFFF"));
        c.Fill(Ellipse(ex, 0.51, 0.05, 0.068), Hex("#7BC67E"));
        c.Fill(Ellipse(ex, 0.515, 0.018, 0.05), Hex("#2E3440"));
        c.Fill(Circle(ex + 0.02, 0.48, 0.014), Hex("#FFFFFF"));
        c.Fill(Circle(0.5 + s * 0.22, 0.64, 0.045), pink);
        // Whiskers fan out because k is scaled by 0.02 at the inner end but by 0.05 at the outer
        // end. The inner ends sit at y = 0.64, 0.66 and 0.68, the outer ones at 0.58, 0.63 and
        // 0.68.
        for (int k = -1; k <= 1; ++k) {
            c.Stroke({{0.5 + s * 0.12, 0.66 + k * 0.02}, {0.5 + s * 0.3, 0.63 + k * 0.05}}, 3);
        }
    }
    c.Fill({{0.46, 0.61}, {0.54, 0.61}, {0.5, 0.655}}, pink);
    c.Stroke({{0.5, 0.655}, {0.5, 0.69}, {0.46, 0.71}}, 3.5);
    c.Stroke({{0.5, 0.69}, {0.54, 0.71}}, 3.5);
    // Collar and bell.
    c.Fill(RoundRect(0.3, 0.8, 0.7, 0.86, 0.03), Hex("#5B8DEF"));
    c.Fill(Circle(0.5, 0.89, 0.04), Hex("#FFD43B"));
    // The seed fixes the scatter, so changing it, or the number of values drawn from rnd, moves
    // the pieces.
    Random rnd(11);
    // Confetti comes last and could land on the face, so the keep-out radius of 0.42 is larger
    // than the head's half-width of 0.33 plus the biggest piece of 0.04.
    Confetti(c, rnd, 14, 0.025, 0.04, {Hex("#F7A1B5"), Hex("#7BC67E"), Hex("#5B8DEF")}, 0.5, 0.55,
             0.42);
}

// The tail and the two large fins are rooted inside the body outline and painted before it, so the
// body hides the joints. The eye, the small side fin and the weeds come later because they lie in
// front.
void Fish(Canvas& c) {
    c.FillAll(Hex("#BDE8F5"));
    // The water bands go from the highest to the lowest. They run on to 1.1, below the canvas, so
    // the next one has to paint over the lower part of the one before.
    c.Fill(WaveBand(0.2, 0.02, 2, 0, 1.1), Hex("#8FD3EC"));
    c.Fill(WaveBand(0.75, 0.025, 2.5, 1, 1.1), Hex("#5FB7DC"));
    c.Fill(WaveBand(0.88, 0.02, 1.5, 2, 1.1), Hex("#F2D49B"));
    const Rgb orange = Hex("#FF8C42"), white = Hex("#FFFFFF");
    c.Fill({{0.72, 0.47}, {0.93, 0.3}, {0.88, 0.47}, {0.93, 0.64}}, orange);  // tail
    // Adding 0.3 to the upward angle and taking 0.3 from the downward one tilts both fins to the
    // right, towards the tail.
    c.Fill(Petal(0.45, 0.32, -kPi / 2 + 0.3, 0.17, 0.2), Hex("#FFB56B"));     // top fin
    c.Fill(Petal(0.45, 0.6, kPi / 2 - 0.3, 0.13, 0.14), Hex("#FFB56B"));
    const int body = c.Fill(Ellipse(0.45, 0.47, 0.3, 0.17), orange);
    for (int i = 0; i < 3; ++i) {
        // The stripes are 0.2 in half-height while the body is only 0.17, so they overshoot on
        // purpose. Clipping to the body gives them ends that follow its curve.
        c.Fill(Ellipse(0.34 + i * 0.15, 0.47, 0.035, 0.2, 0.1), white, body);
    }
    c.Fill(Circle(0.24, 0.43, 0.04), white);
    c.Fill(Circle(0.235, 0.43, 0.022), Hex("#2E3440"));
    c.Fill(Petal(0.42, 0.55, kPi / 2 + 0.8, 0.09, 0.06), Hex("#FFB56B"));
    // Weeds, shells and bubbles.
    for (int i = 0; i < 5; ++i) {
        const double x = 0.1 + i * 0.2;
        // Odd and even weeds lean opposite ways by 0.15 radians, and i % 3 varies the length
        // between 0.25, 0.30 and 0.35, so the row doesn't look stamped.
        c.Fill(Petal(x, 0.95, -kPi / 2 + 0.15 * (i % 2 ? 1 : -1), 0.25 + 0.05 * (i % 3), 0.07),
               i % 2 ? Hex("#6CC58B") : Hex("#3FA37A"));
    }
    for (int i = 0; i < 6; ++i) {
        c.Fill(Circle(0.12 + (i % 3) * 0.05, 0.15 + i * 0.07, 0.024 + 0.006 * (i % 3)), white);
    }
    c.Fill(Star(0.78, 0.88, 0.06, 0.03, 5, 0.2), Hex("#F76C6C"));
    c.Fill(Circle(0.6, 0.9, 0.035), Hex("#C39BD3"));
    c.Fill(Star(0.32, 0.9, 0.05, 0.025, 5, 0.5), Hex("#FFB56B"));
    Bubbles(c, 0.85, 0.2, 4, 0.022, white);
}

// The wings are built as mirrored pairs, with the spots clipped to the wing they sit on. Scattered
// pieces go underneath and are kept out of the middle by a disc of radius 0.45.
void Butterfly(Canvas& c) {
    c.FillAll(Hex("#EAF7E8"));
    Random rnd(23);
    Confetti(c, rnd, 22, 0.025, 0.045, {Hex("#FFD6E0"), Hex("#C7E9B0"), Hex("#FFE8A3")}, 0.5, 0.5,
             0.45);
    const Rgb wingA = Hex("#8E7CF2"), wingB = Hex("#F27CA8"), spot = Hex("#FFE066");
    for (int s = -1; s <= 1; s += 2) {
        // The sign s goes into the rotation as well as the position. A mirror image needs the
        // opposite tilt; with the same angle on both sides the butterfly would look twisted. The
        // lower wings use -s so that they tilt against the upper ones.
        const int upper = c.Fill(Ellipse(0.5 + s * 0.2, 0.36, 0.2, 0.14, s * 0.5), wingA);
        const int lower = c.Fill(Ellipse(0.5 + s * 0.15, 0.62, 0.14, 0.11, -s * 0.5), wingB);
        c.Fill(Circle(0.5 + s * 0.25, 0.33, 0.06), spot, upper);
        c.Fill(Circle(0.5 + s * 0.25, 0.33, 0.03), Hex("#FF9F43"));
        c.Fill(Circle(0.5 + s * 0.13, 0.3, 0.03), Hex("#FFFFFF"), upper);
        c.Fill(Circle(0.5 + s * 0.35, 0.44, 0.03), Hex("#FFFFFF"), upper);
        c.Fill(Circle(0.5 + s * 0.17, 0.64, 0.05), spot, lower);
        c.Fill(Circle(0.5 + s * 0.24, 0.71, 0.025), Hex("#FFFFFF"), lower);
        c.Stroke({{0.5, 0.26}, {0.5 + s * 0.04, 0.18}, {0.5 + s * 0.09, 0.14}}, 3);
        c.Fill(Circle(0.5 + s * 0.095, 0.135, 0.018), Hex("#FF9F43"));
    }
    // The body follows the wings because it bridges them. The upper wings stop near x = 0.488 and
    // 0.512, and the body covers that gap along with the lower ends of the antennae.
    c.Fill(Ellipse(0.5, 0.5, 0.035, 0.22), Hex("#5C4B51"));
    c.Fill(Circle(0.5, 0.27, 0.04), Hex("#5C4B51"));
}

// The branch and its leaves are painted first, so the owl sits in front of them. The eye discs
// overlap the top of the belly and so have to come after the scales.
void Owl(Canvas& c) {
    c.FillAll(Hex("#2D3A6B"));
    c.Fill(Circle(0.82, 0.16, 0.09), Hex("#FFF3B0"));
    Random rnd(5);
    StarField(c, rnd, 9, 0.05, 0.95, 0.04, 0.3, 0.025, 0.011, 5, Hex("#FFF3B0"));
    // The branch starts at -0.1 and ends at 1.1, which puts its rounded ends outside the picture.
    // It looks as if it carries on past both sides.
    c.Fill(RoundRect(-0.1, 0.82, 1.1, 0.88, 0.03), Hex("#8B5E3C"));
    // The angle is 0.4 past straight down, which makes the leaves hang down and to the left.
    for (int i = 0; i < 4; ++i)
        Leaf(c, 0.1 + i * 0.27, 0.84, kPi / 2 + 0.4, 0.12, Hex("#6CC58B"));
    const Rgb brown = Hex("#A8744F"), tan = Hex("#E6C39A");
    c.Fill({{0.3, 0.25}, {0.34, 0.12}, {0.42, 0.22}}, brown);
    c.Fill({{0.7, 0.25}, {0.66, 0.12}, {0.58, 0.22}}, brown);
    c.Fill(Ellipse(0.5, 0.52, 0.24, 0.32), brown);
    // The belly is filled before the scales because its id is the region that they are clipped to.
    const int belly = c.Fill(Ellipse(0.5, 0.62, 0.16, 0.2), tan);
    Scales(c, 0.035, {Hex("#E6C39A"), Hex("#F2DCC0")}, belly);
    c.Fill(Ellipse(0.27, 0.6, 0.06, 0.16, 0.2), Hex("#7D5236"));
    c.Fill(Ellipse(0.73, 0.6, 0.06, 0.16, -0.2), Hex("#7D5236"));
    for (int s = -1; s <= 1; s += 2) {
        // Three discs share one centre and shrink from 0.09 to 0.06 to 0.03, so painting them in
        // any other order would hide the smaller ones.
        c.Fill(Circle(0.5 + s * 0.1, 0.36, 0.09), Hex("#F2DCC0"));
        c.Fill(Circle(0.5 + s * 0.1, 0.36, 0.06), Hex("#FFC93C"));
        c.Fill(Circle(0.5 + s * 0.1, 0.36, 0.03), Hex("#2E3440"));
        c.Fill(Ellipse(0.5 + s * 0.05, 0.845, 0.025, 0.02), Hex("#FF9F43"));
    }
    c.Fill({{0.47, 0.43}, {0.53, 0.43}, {0.5, 0.5}}, Hex("#FF9F43"));
}

// Legs, head and tail are placed to reach under the shell, which is painted after them and hides
// the joints. The head's left edge is at 0.77, for instance, and the shell ends at 0.80.
void Turtle(Canvas& c) {
    c.FillAll(Hex("#D8F3DC"));
    c.Fill(WaveBand(0.78, 0.02, 3, 0, 1.1), Hex("#95D5B2"));
    c.Fill(Circle(0.15, 0.15, 0.08), Hex("#FFD166"));
    Cloud(c, 0.7, 0.15, 0.07, Hex("#FFFFFF"));
    const Rgb skin = Hex("#74C69D");
    for (int s = -1; s <= 1; s += 2) {
        c.Fill(Ellipse(0.5 + s * 0.22, 0.66, 0.06, 0.1, s * 0.3), skin);
    }
    c.Fill(Circle(0.85, 0.5, 0.08), skin);
    c.Fill(Circle(0.87, 0.48, 0.015), Hex("#2E3440"));
    c.Fill({{0.18, 0.56}, {0.06, 0.62}, {0.2, 0.6}}, skin);
    const int shell = c.Fill(Ellipse(0.48, 0.5, 0.32, 0.22), Hex("#2D6A4F"));
    const std::vector<Rgb> cols = {Hex("#FFB703"), Hex("#FB8500"), Hex("#52B788")};
    // The counter runs on from row to row. A row holds 7 tiles and there are 3 colours, so the
    // next row starts one colour further on: the first at index 0, the second at index 1.
    int k = 0;
    for (int row = -2; row <= 2; ++row) {
        for (int col = -3; col <= 3; ++col) {
            // Odd rows shift by half a tile to make a honeycomb. For row -1 the remainder is -1,
            // which still counts as true, so rows above and below the middle are treated alike. A
            // test for == 1 would miss the negative row.
            const double x = 0.48 + col * 0.1 + (row % 2 ? 0.05 : 0);
            const double y = 0.5 + row * 0.085;
            c.Fill(RegularPolygon(x, y, 0.045, 6, kPi / 6), cols[(k++) % cols.size()], shell);
        }
    }
    // With a wave height of 0 this is a straight strip from 0.68 to 0.74. The shell ends at 0.72,
    // so the clip turns the strip into a rim along its lower edge.
    c.Fill(WaveBand(0.68, 0.0, 1, 0, 0.74), Hex("#1B4332"), shell);
    for (int i = 0; i < 6; ++i) {
        Flower(c, 0.08 + i * 0.17, 0.9, 0.04, 5, i % 2 ? Hex("#FF8FAB") : Hex("#FFFFFF"),
               Hex("#FFD166"));
    }
}

// The shell rests on the body strip: its largest circle reaches down to y = 0.72, the same height
// as the bottom of the body, and is painted over it.
void Snail(Canvas& c) {
    c.FillAll(Hex("#FFF1E6"));
    c.Fill(WaveBand(0.72, 0.03, 1.5, 0.5, 1.1), Hex("#B7E4C7"));
    c.Fill(Circle(0.85, 0.14, 0.07), Hex("#FFD166"));
    Cloud(c, 0.25, 0.15, 0.06, Hex("#DDEEFF"));
    const Rgb body = Hex("#F4A259");
    c.Fill(RoundRect(0.12, 0.6, 0.86, 0.72, 0.06), body);
    c.Fill(Ellipse(0.82, 0.5, 0.06, 0.15, 0.2), body);
    c.Stroke({{0.8, 0.37}, {0.76, 0.25}}, 3.5);
    c.Stroke({{0.85, 0.37}, {0.88, 0.25}}, 3.5);
    c.Fill(Circle(0.76, 0.24, 0.02), Hex("#2E3440"));
    c.Fill(Circle(0.88, 0.24, 0.02), Hex("#2E3440"));
    const std::vector<Rgb> shell = {Hex("#9D4EDD"), Hex("#C77DFF"), Hex("#E0AAFF"), Hex("#F72585")};
    for (int i = 0; i < 7; ++i) {
        // Radii go from 0.26 down to 0.05 in steps of 0.035. The centre drifts by only about 0.014
        // a step, less than the radius loses, so a circle stays within the one before it, and the
        // rings crowd to one side like a coil.
        const double r = 0.26 - i * 0.035;
        c.Fill(Circle(0.45 + i * 0.012, 0.46 + i * 0.008, r), shell[i % shell.size()]);
    }
    for (int i = 0; i < 7; ++i) {
        const double x = 0.06 + i * 0.15;
        Flower(c, x, 0.86, 0.045, 6, i % 2 ? Hex("#FFB4A2") : Hex("#A2D2FF"), Hex("#FFD166"),
               0.3 * i);
        Leaf(c, x + 0.03, 0.95, -0.6, 0.08, Hex("#52B788"));
    }
}

// The leaf, its veins and the insect are stacked in that order. The leaf runs up the diagonal from
// the lower left, and the main vein follows the same line, x + y = 1.
void Ladybug(Canvas& c) {
    c.FillAll(Hex("#FDF6EC"));
    Rays(c, 0.5, 0.5, 24, Hex("#FDE2C2"), Hex("#FDF6EC"));
    const int leaf = c.Fill(Petal(0.1, 0.9, -kPi / 4, 1.05, 0.55), Hex("#52B788"));
    (void)leaf;
    c.Stroke({{0.14, 0.86}, {0.82, 0.18}}, 3);
    // The side veins start at points along the main vein; i = 1 gives (0.29, 0.71). Their offsets
    // (0.1, 0.02) and (-0.02, -0.1) are mirror images across that diagonal, so changing one means
    // changing the other to match.
    for (int i = 1; i < 5; ++i) {
        const double t = i * 0.15;
        c.Stroke({{0.14 + t, 0.86 - t}, {0.14 + t + 0.1, 0.86 - t + 0.02}}, 2.5);
        c.Stroke({{0.14 + t, 0.86 - t}, {0.14 + t - 0.02, 0.86 - t - 0.1}}, 2.5);
    }
    c.Fill(Circle(0.5, 0.33, 0.08), Hex("#2E3440"));
    // The shell comes after the black head disc and covers its lower part. Its id then trims the
    // centre line, which is drawn from 0.3 to 0.75 although the shell ends at 0.74.
    const int shell = c.Fill(Ellipse(0.5, 0.52, 0.2, 0.22), Hex("#E63946"));
    c.Fill(Rect(0.49, 0.3, 0.51, 0.75), Hex("#2E3440"), shell);
    for (int s = -1; s <= 1; s += 2) {
        c.Fill(Circle(0.5 + s * 0.1, 0.43, 0.04), Hex("#2E3440"), shell);
        c.Fill(Circle(0.5 + s * 0.13, 0.56, 0.035), Hex("#2E3440"), shell);
        c.Fill(Circle(0.5 + s * 0.08, 0.66, 0.03), Hex("#2E3440"), shell);
        c.Fill(Circle(0.5 + s * 0.04, 0.3, 0.018), Hex("#FFFFFF"));
    }
    Flower(c, 0.14, 0.14, 0.08, 6, Hex("#FFB4A2"), Hex("#FFD166"));
    Flower(c, 0.86, 0.86, 0.08, 6, Hex("#A2D2FF"), Hex("#FFD166"));
    Flower(c, 0.86, 0.62, 0.05, 5, Hex("#CDB4DB"), Hex("#FFD166"));
}

// ---- Flowers --------------------------------------------------------------------------------

void Daisies(Canvas& c) {
    c.FillAll(Hex("#E3F2FD"));
    Random rnd(3);
    Confetti(c, rnd, 18, 0.02, 0.035, {Hex("#BBDEFB"), Hex("#C8E6C9")}, 0.5, 0.55, 0.5);
    c.Fill(WaveBand(0.85, 0.02, 2, 0, 1.1), Hex("#81C784"));
    // Stems are painted over the ground band but under the blooms. Their tops lie inside the
    // flower discs painted below, for example at y = 0.5 for a bloom that reaches down to 0.58.
    c.Fill(RoundRect(0.485, 0.5, 0.515, 0.9, 0.01), Hex("#4CAF50"));
    c.Fill(RoundRect(0.255, 0.6, 0.28, 0.9, 0.01), Hex("#4CAF50"));
    c.Fill(RoundRect(0.72, 0.58, 0.745, 0.9, 0.01), Hex("#4CAF50"));
    Leaf(c, 0.5, 0.75, -0.5, 0.16, Hex("#66BB6A"));
    // An angle of pi + 0.5 is the mirror image of -0.5: the same upward slope, but to the left.
    Leaf(c, 0.5, 0.8, kPi + 0.5, 0.16, Hex("#66BB6A"));
    // Flower takes the second ring's colour by pointer, and null means no such ring, so the colour
    // needs a named variable whose address can be passed.
    Rgb inner = Hex("#FFF9C4");
    Flower(c, 0.5, 0.36, 0.22, 14, Hex("#FFFFFF"), Hex("#FFB300"), 0, &inner);
    Flower(c, 0.27, 0.55, 0.13, 11, Hex("#F8BBD0"), Hex("#FFB300"), 0.2);
    Flower(c, 0.73, 0.52, 0.14, 12, Hex("#D1C4E9"), Hex("#FFB300"), 0.1);
}

// The head is layered from the outside in: the back petals, the front petals, then the seed disc
// that hides where they meet.
void Sunflower(Canvas& c) {
    c.FillAll(Hex("#A8DADC"));
    Rays(c, 0.5, 0.4, 18, Hex("#C8E7E8"), Hex("#A8DADC"));
    c.Fill(RoundRect(0.48, 0.5, 0.52, 1.05, 0.01), Hex("#2D6A4F"));
    Leaf(c, 0.5, 0.78, -0.4, 0.22, Hex("#52B788"));
    Leaf(c, 0.5, 0.7, kPi + 0.4, 0.2, Hex("#40916C"));
    for (int i = 0; i < 16; ++i) {
        // The back petals sit half a step round from the front ones and are longer, 0.34 against
        // 0.3, so their tips show through the gaps. Without the 0.5 they would hide behind the
        // front ring.
        c.Fill(Petal(0.5, 0.4, 2 * kPi * (i + 0.5) / 16, 0.34, 0.13), Hex("#F4A261"));
    }
    for (int i = 0; i < 16; ++i) {
        c.Fill(Petal(0.5, 0.4, 2 * kPi * i / 16, 0.3, 0.12), Hex("#FFD60A"));
    }
    const int disc = c.Fill(Circle(0.5, 0.4, 0.15), Hex("#6F4518"));
    for (int ring = 1; ring <= 3; ++ring) {
        // The number of dots grows in step with the radius: 7 at 0.04, 14 at 0.08 and 21 at 0.12.
        // That keeps them about 0.036 apart in every ring, just over their width of 0.032.
        const int n = ring * 7;
        for (int i = 0; i < n; ++i) {
            // Adding ring, in radians, turns the rings against each other so that the dots don't
            // line up in spokes.
            const double t = 2 * kPi * i / n + ring;
            c.Fill(Circle(0.5 + std::cos(t) * ring * 0.04, 0.4 + std::sin(t) * ring * 0.04, 0.016),
                   ring % 2 ? Hex("#A0522D") : Hex("#8B5A2B"), disc);
        }
    }
    c.Fill(Circle(0.5, 0.4, 0.018), Hex("#A0522D"));
    c.Fill(WaveBand(0.92, 0.015, 3, 0, 1.1), Hex("#95D5B2"));
}

// The bunch is assembled behind the vase. Stems and leaves go down past its mouth and are covered
// when the vase is painted.
void Tulips(Canvas& c) {
    c.FillAll(Hex("#FFF8E7"));
    for (int i = 0; i < 10; ++i) {
        c.Fill(Rect(i * 0.1, 0, i * 0.1 + 0.05, 0.7), Hex("#FDEFD2"));
    }
    c.Fill(Rect(-0.1, 0.7, 1.1, 1.1), Hex("#C68B59"));
    c.Fill(Rect(-0.1, 0.7, 1.1, 0.74), Hex("#A0673A"));
    const Rgb stem = Hex("#52B788");
    // The three arrays belong together: index i gives the position, height and colour of one
    // tulip. They must keep the same length as the loops below, which run to 5.
    const double xs[5] = {0.3, 0.4, 0.5, 0.6, 0.7};
    const double tops[5] = {0.3, 0.2, 0.14, 0.22, 0.32};
    const Rgb cols[5] = {Hex("#FF6B6B"), Hex("#FFD93D"), Hex("#C77DFF"), Hex("#FF8FAB"),
                         Hex("#FF9F43")};
    for (int i = 0; i < 5; ++i) {
        // The stems converge as they go down. Their lower ends run from x = 0.45 to 0.55 at y =
        // 0.55, just below the vase's edge at 0.52, so the vase hides them.
        c.Stroke({{xs[i], tops[i] + 0.05}, {0.45 + i * 0.025, 0.55}}, 6);
        (void)stem;
    }
    Leaf(c, 0.48, 0.55, -kPi / 2 - 0.6, 0.2, Hex("#74C69D"));
    Leaf(c, 0.52, 0.55, -kPi / 2 + 0.6, 0.2, Hex("#74C69D"));
    for (int i = 0; i < 5; ++i) {
        const double x = xs[i], y = tops[i];
        c.Fill(Ellipse(x, y + 0.02, 0.055, 0.065), cols[i]);
        c.Fill(Petal(x - 0.035, y + 0.07, -kPi / 2 + 0.25, 0.13, 0.06), cols[i]);
        c.Fill(Petal(x + 0.035, y + 0.07, -kPi / 2 - 0.25, 0.13, 0.06), cols[i]);
        // The front petal takes the colour two places further on, to stand out from the petals
        // behind it. The remainder wraps the end of the list: tulip 4 uses colour 1.
        c.Fill(Petal(x, y + 0.075, -kPi / 2, 0.14, 0.06), cols[(i + 2) % 5]);
    }
    // The stripes and dots below are clipped to this outline, so the stripes can be plain
    // rectangles across the full width and still follow the sloping sides.
    const int vase = c.Fill({{0.36, 0.52}, {0.64, 0.52}, {0.7, 0.84}, {0.3, 0.84}}, Hex("#4D96FF"));
    c.Fill(Rect(0, 0.6, 1, 0.64), Hex("#FFFFFF"), vase);
    c.Fill(Rect(0, 0.72, 1, 0.76), Hex("#FFFFFF"), vase);
    for (int i = 0; i < 5; ++i)
        c.Fill(Circle(0.38 + i * 0.06, 0.68, 0.015), Hex("#FFD93D"), vase);
    c.Fill(RoundRect(0.33, 0.49, 0.67, 0.53, 0.01), Hex("#3D7DD8"));
}

// The leaves at 0.44 reach beyond the longest petals at 0.4, so green tips remain visible around
// the flower. The rings then go from large to small, or the inner ones would be lost.
void RoseMandala(Canvas& c) {
    c.FillAll(Hex("#FFF0F3"));
    Rays(c, 0.5, 0.5, 32, Hex("#FFE3E8"), Hex("#FFF0F3"));
    const Rgb cols[6] = {Hex("#2A9D8F"), Hex("#FF8FA3"), Hex("#FF4D6D"),
                         Hex("#C9184A"), Hex("#FFB3C1"), Hex("#FF758F")};
    for (int i = 0; i < 12; ++i)
        Leaf(c, 0.5, 0.5, 2 * kPi * (i + 0.5) / 12, 0.44, cols[0]);
    const int rings = 5;
    for (int ring = 0; ring < rings; ++ring) {
        // Inner rings get fewer petals as well as shorter ones: 12 of length 0.4 in the first, 8
        // of length 0.12 in the last.
        const int n = 12 - ring;
        const double len = 0.4 - ring * 0.07;
        for (int i = 0; i < n; ++i) {
            const double t = 2 * kPi * i / n + ring * 0.3;
            // The remainder is taken before the 1 is added, so the rings use colours 1 to 5 and
            // index 0 stays reserved for the leaves.
            c.Fill(Petal(0.5, 0.5, t, len, len * 0.6), cols[1 + ring % 5]);
        }
    }
    c.Fill(Circle(0.5, 0.5, 0.04), Hex("#FFD166"));
}

void Lotus(Canvas& c) {
    c.FillAll(Hex("#FFE5D9"));
    c.Fill(Circle(0.5, 0.45, 0.3), Hex("#FFCAD4"));
    // Painting the smaller disc in the ground colour turns the larger one into a ring.
    c.Fill(Circle(0.5, 0.45, 0.22), Hex("#FFE5D9"));
    for (int i = 0; i < 4; ++i) {
        c.Fill(WaveBand(0.62 + i * 0.09, 0.015, 3 + i, i, 1.1),
               i % 2 ? Hex("#90E0EF") : Hex("#48CAE4"));
    }
    c.Fill(Ellipse(0.18, 0.82, 0.12, 0.04), Hex("#52B788"));
    c.Fill(Ellipse(0.83, 0.9, 0.12, 0.04), Hex("#52B788"));
    c.Fill(Ellipse(0.1, 0.95, 0.08, 0.03), Hex("#74C69D"));
    c.Fill(Ellipse(0.55, 0.93, 0.1, 0.035), Hex("#74C69D"));
    c.Fill(Ellipse(0.85, 0.72, 0.08, 0.03), Hex("#74C69D"));
    Flower(c, 0.18, 0.8, 0.04, 6, Hex("#FFCAD4"), Hex("#FFB703"));
    Flower(c, 0.85, 0.7, 0.035, 6, Hex("#FFCAD4"), Hex("#FFB703"));
    const double a0 = -kPi / 2;
    const Rgb outer = Hex("#F08080"), mid = Hex("#F4978E"), in = Hex("#FBC4AB");
    // Three fans of 7, 5 and 3 petals share the root (0.5, 0.66). They are painted from the
    // longest to the shortest, so the paler inner petals stand in front of the darker ones.
    for (int i = -3; i <= 3; ++i)
        c.Fill(Petal(0.5, 0.66, a0 + i * 0.33, 0.34, 0.13), outer);
    for (int i = -2; i <= 2; ++i)
        c.Fill(Petal(0.5, 0.66, a0 + i * 0.3, 0.3, 0.12), mid);
    for (int i = -1; i <= 1; ++i)
        c.Fill(Petal(0.5, 0.66, a0 + i * 0.28, 0.27, 0.11), in);
    // This flat ellipse covers the point where all the petals meet.
    c.Fill(Ellipse(0.5, 0.67, 0.16, 0.03), Hex("#2D6A4F"));
    Random rnd(8);
    // The star box ends at y = 0.2, above the highest petal tip at 0.32, so the stars can be
    // painted last without touching the flower.
    StarField(c, rnd, 10, 0.05, 0.95, 0.04, 0.2, 0.035, 0.016, 4, Hex("#FFB703"));
}

void Wreath(Canvas& c) {
    c.FillAll(Hex("#F1FAEE"));
    c.Fill(Circle(0.5, 0.5, 0.2), Hex("#FFFFFF"));
    c.Fill(Heart(0.5, 0.5, 0.2), Hex("#E63946"));
    const Rgb cols[4] = {Hex("#FF8FAB"), Hex("#FFD166"), Hex("#A2D2FF"), Hex("#CDB4DB")};
    for (int i = 0; i < 16; ++i) {
        const double t = 2 * kPi * i / 16;
        const double x = 0.5 + std::cos(t) * 0.33, y = 0.5 + std::sin(t) * 0.33;
        // Adding pi/2 to the position angle turns a leaf along the circle, where t alone would
        // point it outwards.
        Leaf(c, x, y, t + kPi / 2, 0.12, i % 2 ? Hex("#52B788") : Hex("#74C69D"));
    }
    for (int i = 0; i < 8; ++i) {
        // The half step puts the flowers on the odd-numbered leaves, since (i + 0.5) / 8 equals
        // (2i + 1) / 16. The berries further out have no half step and line up with the
        // even-numbered ones.
        const double t = 2 * kPi * (i + 0.5) / 8;
        Flower(c, 0.5 + std::cos(t) * 0.33, 0.5 + std::sin(t) * 0.33, 0.075, 6, cols[i % 4],
               Hex("#FFB703"), t);
    }
    for (int i = 0; i < 8; ++i) {
        const double t = 2 * kPi * i / 8;
        c.Fill(Circle(0.5 + std::cos(t) * 0.44, 0.5 + std::sin(t) * 0.44, 0.025), Hex("#F4A261"));
    }
}

// The plant is put together from rounded bars in one colour, so the overlaps don't show. The pot
// comes afterwards and hides the trunk's foot, which reaches 0.7 while the pot starts at 0.66.
void Cactus(Canvas& c) {
    c.FillAll(Hex("#FFF3E0"));
    for (int i = 0; i < 12; ++i)
        c.Fill(Rect(0, i * 0.06, 1, i * 0.06 + 0.03), Hex("#FFE0B2"));
    c.Fill(Rect(-0.1, 0.78, 1.1, 1.1), Hex("#D7A86E"));
    const Rgb g = Hex("#5FAD56");
    // The corner radius of 0.08 is half the trunk's width, which makes the ends fully round. A
    // wider trunk needs a larger radius to keep that look.
    c.Fill(RoundRect(0.42, 0.2, 0.58, 0.7, 0.08), g);
    c.Fill(RoundRect(0.26, 0.35, 0.36, 0.55, 0.05), g);
    c.Fill(RoundRect(0.3, 0.5, 0.44, 0.56, 0.03), g);
    c.Fill(RoundRect(0.64, 0.28, 0.74, 0.48, 0.05), g);
    c.Fill(RoundRect(0.56, 0.43, 0.7, 0.49, 0.03), g);
    c.Stroke({{0.5, 0.25}, {0.5, 0.68}}, 2.5);
    Flower(c, 0.5, 0.19, 0.06, 6, Hex("#FF6B9A"), Hex("#FFD166"));
    Flower(c, 0.31, 0.34, 0.045, 5, Hex("#FF9F43"), Hex("#FFD166"));
    Flower(c, 0.69, 0.27, 0.045, 5, Hex("#C77DFF"), Hex("#FFD166"));
    const int pot = c.Fill({{0.3, 0.66}, {0.7, 0.66}, {0.65, 0.9}, {0.35, 0.9}}, Hex("#E76F51"));
    c.Fill(Rect(0, 0.74, 1, 0.78), Hex("#F4A261"), pot);
    c.Fill(RoundRect(0.28, 0.63, 0.72, 0.69, 0.01), Hex("#D65A3A"));
}

// ---- Places ---------------------------------------------------------------------------------

void House(Canvas& c) {
    c.FillAll(Hex("#BDE0FE"));
    c.Fill(Circle(0.85, 0.14, 0.08), Hex("#FFD166"));
    Cloud(c, 0.2, 0.14, 0.06, Hex("#FFFFFF"));
    Cloud(c, 0.55, 0.1, 0.05, Hex("#FFFFFF"));
    c.Fill(WaveBand(0.58, 0.04, 1.2, 0, 1.1), Hex("#95D5B2"));
    c.Fill(WaveBand(0.72, 0.03, 0.8, 2, 1.1), Hex("#74C69D"));
    c.Fill({{0.45, 1.01}, {0.55, 1.01}, {0.5, 0.78}, {0.48, 0.78}}, Hex("#E9C46A"));
    // The chimney goes on before the roof. Its base at 0.36 lies below the roof slope, which
    // crosses it between about 0.28 and 0.32, so the roof cuts it off at an angle.
    c.Fill(Rect(0.62, 0.22, 0.68, 0.36), Hex("#9C6644"));
    c.Fill({{0.18, 0.42}, {0.5, 0.2}, {0.82, 0.42}}, Hex("#E76F51"));
    const int wall = c.Fill(Rect(0.24, 0.42, 0.76, 0.78), Hex("#FFE8D6"));
    (void)wall;
    c.Fill(RoundRect(0.44, 0.56, 0.56, 0.78, 0.02), Hex("#6D597A"));
    c.Fill(Circle(0.535, 0.67, 0.01), Hex("#FFD166"));
    for (int s = 0; s < 2; ++s) {
        const double x = s ? 0.62 : 0.29;
        c.Fill(Rect(x, 0.5, x + 0.1, 0.62), Hex("#A2D2FF"));
        c.Fill(Rect(x + 0.045, 0.5, x + 0.055, 0.62), Hex("#FFFFFF"));
        c.Fill(Rect(x, 0.555, x + 0.1, 0.565), Hex("#FFFFFF"));
        c.Fill(Rect(x - 0.01, 0.62, x + 0.11, 0.64), Hex("#B5838D"));
    }
    c.Fill(Circle(0.5, 0.34, 0.04), Hex("#A2D2FF"));
    for (int i = 0; i < 9; ++i) {
        // Pickets stand on both sides of the house. The first four are at 0.02 to 0.17, then the
        // extra 0.58 jumps over the house and path, so i = 4 lands at 0.80. For i = 8 the sum is
        // 1.00 and the loop stops.
        const double x = 0.02 + i * 0.05 + (i > 3 ? 0.58 : 0);
        if (x > 0.98)
            break;
        c.Fill({{x, 0.9}, {x + 0.03, 0.9}, {x + 0.03, 0.8}, {x + 0.015, 0.78}, {x, 0.8}},
               Hex("#FFFFFF"));
    }
    c.Fill(Rect(0.08, 0.6, 0.11, 0.78), Hex("#9C6644"));
    c.Fill(Circle(0.095, 0.52, 0.08), Hex("#40916C"));
    c.Fill(Circle(0.07, 0.5, 0.02), Hex("#E63946"));
    c.Fill(Circle(0.12, 0.56, 0.02), Hex("#E63946"));
    for (int i = 0; i < 4; ++i)
        Flower(c, 0.62 + i * 0.1, 0.9, 0.035, 5, Hex("#FF8FAB"), Hex("#FFD166"));
}

// Water is painted over the lower half of the sun, whose centre is at the first wave's height of
// 0.56, so it appears to be setting. The mast, sails and hull follow on top of the waves.
void Boat(Canvas& c) {
    c.FillAll(Hex("#FFE5B4"));
    c.Fill(WaveBand(0.25, 0, 1, 0, 1.1), Hex("#FFD6A5"));
    c.Fill(WaveBand(0.4, 0, 1, 0, 1.1), Hex("#FFC09F"));
    c.Fill(Circle(0.22, 0.56, 0.14), Hex("#FF9F1C"));
    Cloud(c, 0.15, 0.15, 0.05, Hex("#FFFFFF"));
    Cloud(c, 0.85, 0.32, 0.05, Hex("#FFFFFF"));
    Cloud(c, 0.42, 0.08, 0.04, Hex("#FFFFFF"));
    for (int i = 0; i < 4; ++i) {
        c.Fill(WaveBand(0.56 + i * 0.1, 0.02, 3 + i, i * 1.3, 1.1),
               i % 2 ? Hex("#4CC9F0") : Hex("#4895EF"));
    }
    c.Stroke({{0.6, 0.12}, {0.63, 0.1}, {0.66, 0.12}}, 3);
    c.Stroke({{0.7, 0.18}, {0.73, 0.16}, {0.76, 0.18}}, 3);
    c.Fill(Rect(0.555, 0.16, 0.57, 0.58), Hex("#8D6346"));
    c.Fill({{0.54, 0.18}, {0.54, 0.55}, {0.3, 0.55}}, Hex("#FFFFFF"));
    c.Fill({{0.585, 0.2}, {0.585, 0.55}, {0.8, 0.55}}, Hex("#F15BB5"));
    c.Fill({{0.57, 0.16}, {0.66, 0.185}, {0.57, 0.21}}, Hex("#FEE440"));
    // The hull comes after the mast and hides its foot, which ends at the hull's top edge of 0.58.
    // Its id trims the stripe to the slanted bow and stern.
    const int hull = c.Fill({{0.25, 0.58}, {0.85, 0.58}, {0.76, 0.7}, {0.32, 0.7}}, Hex("#9B5DE5"));
    c.Fill(Rect(0, 0.62, 1, 0.645), Hex("#FEE440"), hull);
    for (int i = 0; i < 4; ++i)
        c.Fill(Circle(0.38 + i * 0.11, 0.675, 0.014), Hex("#FFFFFF"), hull);
    // A small fish is a petal with a triangle whose tip touches the petal's root. The tail spreads
    // away from the petal's direction: with angle 0 the body runs right and the tail left, and
    // with pi it is the other way round.
    c.Fill(Petal(0.15, 0.88, 0, 0.12, 0.06), Hex("#F15BB5"));
    c.Fill({{0.15, 0.88}, {0.12, 0.85}, {0.12, 0.91}}, Hex("#F15BB5"));
    c.Fill(Petal(0.8, 0.92, kPi, 0.1, 0.05), Hex("#FEE440"));
    c.Fill({{0.8, 0.92}, {0.83, 0.89}, {0.83, 0.95}}, Hex("#FEE440"));
    c.Fill(Petal(0.5, 0.82, 0, 0.1, 0.05), Hex("#F15BB5"));
    c.Fill({{0.5, 0.82}, {0.47, 0.79}, {0.47, 0.85}}, Hex("#F15BB5"));
}

// The castle is stacked from separate blocks. The wall spans 0.3 to 0.7, and the two side towers
// meet it exactly at those edges, so the three must be changed together.
void Castle(Canvas& c) {
    c.FillAll(Hex("#CDB4DB"));
    Rays(c, 0.5, 1.0, 16, Hex("#FFC8DD"), Hex("#CDB4DB"));
    c.Fill(WaveBand(0.8, 0.03, 1, 0.4, 1.1), Hex("#95D5B2"));
    const Rgb stone = Hex("#E9ECEF"), roof = Hex("#4361EE");
    c.Fill(Rect(0.3, 0.45, 0.7, 0.85), stone);
    for (int i = 0; i < 5; ++i)
        c.Fill(Rect(0.3 + i * 0.085, 0.41, 0.345 + i * 0.085, 0.45), stone);
    for (int s = 0; s < 2; ++s) {
        // x is the tower's left edge, and its roof, flag and window are placed relative to it.
        // Moving this one number moves the whole tower.
        const double x = s ? 0.7 : 0.16;
        c.Fill(Rect(x, 0.35, x + 0.14, 0.85), Hex("#DEE2E6"));
        c.Fill({{x - 0.02, 0.35}, {x + 0.07, 0.18}, {x + 0.16, 0.35}}, roof);
        c.Stroke({{x + 0.07, 0.18}, {x + 0.07, 0.1}}, 3);
        c.Fill({{x + 0.07, 0.1}, {x + 0.13, 0.12}, {x + 0.07, 0.14}}, Hex("#F72585"));
        c.Fill(RoundRect(x + 0.045, 0.45, x + 0.095, 0.55, 0.02), Hex("#FFD166"));
    }
    c.Fill(Rect(0.42, 0.25, 0.58, 0.45), Hex("#DEE2E6"));
    c.Fill({{0.4, 0.25}, {0.5, 0.08}, {0.6, 0.25}}, Hex("#7209B7"));
    c.Fill(RoundRect(0.47, 0.3, 0.53, 0.38, 0.025), Hex("#FFD166"));
    c.Fill(RoundRect(0.42, 0.62, 0.58, 0.9, 0.07), Hex("#9C6644"));
    c.Stroke({{0.5, 0.63}, {0.5, 0.85}}, 3);
    for (int i = 0; i < 3; ++i)
        c.Fill(RoundRect(0.34 + i * 0.28 * (i == 2 ? 1 : 0) + (i == 1 ? 0.2 : 0), 0.52,
                         0.38 + i * 0.28 * (i == 2 ? 1 : 0) + (i == 1 ? 0.2 : 0), 0.58, 0.02),
               Hex("#FFD166"));
    Cloud(c, 0.85, 0.1, 0.045, Hex("#FFFFFF"));
    Cloud(c, 0.15, 0.12, 0.045, Hex("#FFFFFF"));
    for (int i = 0; i < 5; ++i)
        Flower(c, 0.08 + i * 0.21, 0.93, 0.04, 5, i % 2 ? Hex("#FFC8DD") : Hex("#FFFFFF"),
               Hex("#FFD166"));
}

// The light beams come first, so clouds and tower lie in front of them. Both start at (0.5, 0.2),
// a point that the lamp room later covers.
void Lighthouse(Canvas& c) {
    c.FillAll(Hex("#A9DEF9"));
    c.Fill({{0.5, 0.2}, {1.1, 0.05}, {1.1, 0.3}}, Hex("#FFF3B0"));
    c.Fill({{0.5, 0.2}, {-0.1, 0.05}, {-0.1, 0.3}}, Hex("#FFF3B0"));
    Cloud(c, 0.82, 0.45, 0.05, Hex("#FFFFFF"));
    Cloud(c, 0.15, 0.42, 0.045, Hex("#FFFFFF"));
    Cloud(c, 0.85, 0.6, 0.04, Hex("#FFFFFF"));
    Cloud(c, 0.2, 0.6, 0.035, Hex("#FFFFFF"));
    for (int i = 0; i < 3; ++i) {
        c.Fill(WaveBand(0.72 + i * 0.08, 0.015, 4, i, 1.1),
               i % 2 ? Hex("#3A86FF") : Hex("#4EA8DE"));
    }
    c.Fill(Ellipse(0.5, 0.86, 0.3, 0.08), Hex("#8D99AE"));
    c.Fill(Ellipse(0.3, 0.84, 0.1, 0.05), Hex("#6C757D"));
    c.Fill(Ellipse(0.7, 0.85, 0.12, 0.05), Hex("#ADB5BD"));
    // The tower narrows from 0.24 wide at the foot to 0.16 at the top. Stripes are drawn across
    // the whole picture and cut by the clip, which saves working out the slope at their height.
    const int tower = c.Fill({{0.42, 0.3}, {0.58, 0.3}, {0.62, 0.8}, {0.38, 0.8}}, Hex("#FFFFFF"));
    for (int i = 0; i < 3; ++i)
        c.Fill(Rect(0, 0.36 + i * 0.15, 1, 0.43 + i * 0.15), Hex("#EF233C"), tower);
    // The door shares its top edge, 0.66, with the lowest stripe and therefore has to be painted
    // after it.
    c.Fill(RoundRect(0.47, 0.66, 0.53, 0.8, 0.02), Hex("#6D597A"));
    c.Fill(Rect(0.4, 0.28, 0.6, 0.31), Hex("#2B2D42"));
    c.Fill(Rect(0.44, 0.18, 0.56, 0.28), Hex("#FFD60A"));
    c.Fill({{0.42, 0.18}, {0.5, 0.1}, {0.58, 0.18}}, Hex("#EF233C"));
    c.Stroke({{0.25, 0.2}, {0.28, 0.18}, {0.31, 0.2}}, 3);
    c.Stroke({{0.72, 0.32}, {0.75, 0.3}, {0.78, 0.32}}, 3);
}

// The ranges go from the far, pale one to the near, dark one, with lower ones covering the feet of
// those behind.
void Mountains(Canvas& c) {
    c.FillAll(Hex("#FFDDD2"));
    c.Fill(Circle(0.5, 0.42, 0.2), Hex("#FFB4A2"));
    c.Fill(Circle(0.5, 0.42, 0.13), Hex("#FF8C69"));
    Cloud(c, 0.15, 0.2, 0.05, Hex("#FFFFFF"));
    Cloud(c, 0.85, 0.25, 0.05, Hex("#FFFFFF"));
    const Rgb far = Hex("#9FA0FF"), mid = Hex("#7678ED"), near = Hex("#3D348B");
    c.Fill({{-0.1, 0.7}, {0.25, 0.3}, {0.5, 0.6}, {0.75, 0.25}, {1.1, 0.7}}, far);
    // The snow cap repeats the peak (0.25, 0.3) of the outline above, and the second cap does the
    // same with (0.75, 0.25). If a peak is moved, its cap has to be moved by hand.
    c.Fill({{0.17, 0.39}, {0.25, 0.3}, {0.33, 0.39}, {0.29, 0.37}, {0.25, 0.4}, {0.21, 0.37}},
           Hex("#FFFFFF"));
    c.Fill({{0.66, 0.35}, {0.75, 0.25}, {0.84, 0.35}, {0.79, 0.33}, {0.75, 0.36}, {0.7, 0.33}},
           Hex("#FFFFFF"));
    c.Fill({{-0.1, 0.8}, {0.15, 0.5}, {0.4, 0.75}, {0.6, 0.55}, {1.1, 0.8}}, mid);
    c.Fill(WaveBand(0.78, 0.02, 2, 0, 1.1), near);
    for (int i = 0; i < 3; ++i)
        c.Fill(WaveBand(0.86 + i * 0.04, 0.008, 5, i, 1.1),
               i % 2 ? Hex("#90E0EF") : Hex("#48CAE4"));
    for (int i = 0; i < 6; ++i) {
        // s makes every second tree smaller: 0.8 for even i and 1.0 for odd. It scales the widths
        // and raises the tips, while the trunks stay the same.
        const double x = 0.06 + i * 0.175, s = 0.8 + 0.2 * (i % 2);
        c.Fill(Rect(x - 0.01, 0.76, x + 0.01, 0.8), Hex("#6F4518"));
        c.Fill({{x - 0.06 * s, 0.77}, {x, 0.62 - 0.05 * s}, {x + 0.06 * s, 0.77}}, Hex("#2D6A4F"));
        c.Fill({{x - 0.045 * s, 0.7}, {x, 0.57 - 0.05 * s}, {x + 0.045 * s, 0.7}}, Hex("#40916C"));
    }
    for (int i = 0; i < 3; ++i)
        c.Stroke({{0.2 + i * 0.25, 0.15}, {0.23 + i * 0.25, 0.13}, {0.26 + i * 0.25, 0.15}}, 3);
}

// The field strips are painted before the mill, which stands on them, and the sails come last but
// for the hub disc.
void Windmill(Canvas& c) {
    c.FillAll(Hex("#CAF0F8"));
    Cloud(c, 0.2, 0.15, 0.05, Hex("#FFFFFF"));
    Cloud(c, 0.8, 0.2, 0.05, Hex("#FFFFFF"));
    Cloud(c, 0.5, 0.1, 0.04, Hex("#FFFFFF"));
    Cloud(c, 0.12, 0.4, 0.035, Hex("#FFFFFF"));
    const Rgb rows[4] = {Hex("#FF595E"), Hex("#FFCA3A"), Hex("#FF924C"), Hex("#C77DFF")};
    c.Fill(WaveBand(0.62, 0.02, 1, 0, 1.1), Hex("#8AC926"));
    for (int i = 0; i < 7; ++i) {
        const double y0 = 0.66 + i * 0.05;
        // The strips are 0.025 high and 0.05 apart, so the green shows between them. Their right
        // ends lie 0.02 lower, which gives the field a slight slope.
        c.Fill({{-0.1, y0}, {1.1, y0 + 0.02}, {1.1, y0 + 0.045}, {-0.1, y0 + 0.025}}, rows[i % 4]);
    }
    c.Fill({{0.42, 0.72}, {0.45, 0.35}, {0.55, 0.35}, {0.58, 0.72}}, Hex("#E9C46A"));
    c.Fill({{0.43, 0.36}, {0.5, 0.26}, {0.57, 0.36}}, Hex("#9C6644"));
    c.Fill(RoundRect(0.47, 0.6, 0.53, 0.72, 0.02), Hex("#6D597A"));
    c.Fill(Circle(0.5, 0.46, 0.025), Hex("#A2D2FF"));
    for (int i = 0; i < 4; ++i) {
        const double t = kPi / 4 + i * kPi / 2;
        const double cx = 0.5, cy = 0.33;
        // (ux, uy) points along the blade and (vx, vy) is the same vector turned by 90 degrees,
        // which gives the blade its width. For i = 0 both parts of u are about 0.707, so the blade
        // starts near (0.528, 0.358) and its leading edge ends near (0.677, 0.507). As v turns
        // with u, the blades all lean to the same side.
        const double ux = std::cos(t), uy = std::sin(t), vx = -uy, vy = ux;
        c.Fill({{cx + ux * 0.04, cy + uy * 0.04},
                {cx + ux * 0.25, cy + uy * 0.25},
                {cx + ux * 0.25 + vx * 0.06, cy + uy * 0.25 + vy * 0.06},
                {cx + ux * 0.06 + vx * 0.06, cy + uy * 0.06 + vy * 0.06}},
               Hex("#FFFFFF"));
    }
    c.Fill(Circle(0.5, 0.33, 0.03), Hex("#9C6644"));
}

// ---- Patterns -------------------------------------------------------------------------------

void Hexagons(Canvas& c) {
    c.FillAll(Hex("#FFFFFF"));
    const Rgb pal[6] = {Hex("#F94144"), Hex("#F8961E"), Hex("#F9C74F"),
                        Hex("#90BE6D"), Hex("#43AA8B"), Hex("#577590")};
    // These are the measures of a hexagon standing on a corner: r is its radius and w = r *
    // sqrt(3), about 0.147, is its width. Rows are 1.5 r apart because their points interlock.
    const double r = 0.085, w = r * std::sqrt(3.0);
    int row = 0;
    for (double y = 0; y < 1 + r; y += r * 1.5, ++row) {
        int col = 0;
        // Odd rows start half a width in. Both loops run beyond 1 so that the right and bottom
        // edges are filled as well.
        for (double x = (row % 2) * w / 2; x < 1 + w; x += w, ++col) {
            // Stepping by 1 along a row and by 2 between rows keeps touching hexagons different:
            // their indices differ by 1, 2 or 3. For col 3 in row 1 this gives 5, and the inner
            // hexagon takes (5 + 3) % 6 = 2.
            const int k = (col + row * 2) % 6;
            c.Fill(RegularPolygon(x, y, r * 0.98, 6, kPi / 6), pal[k]);
            c.Fill(RegularPolygon(x, y, r * 0.55, 6, kPi / 6), pal[(k + 3) % 6]);
            c.Fill(Circle(x, y, r * 0.2), (col + row) % 2 ? Hex("#FFFFFF") : Hex("#F3722C"));
        }
    }
}

void StarTiles(Canvas& c) {
    c.FillAll(Hex("#1D3557"));
    const double cell = 0.2;
    const Rgb pal[5] = {Hex("#E63946"), Hex("#F1FAEE"), Hex("#A8DADC"), Hex("#457B9D"),
                        Hex("#FFB703")};
    // Running to 5 inclusive gives 6 stars a side, because they sit on the grid corners. Those at
    // 0 and 1 are cut in half by the edge, which lets the pattern continue to the border.
    for (int j = 0; j <= 5; ++j) {
        for (int i = 0; i <= 5; ++i) {
            const double x = i * cell, y = j * cell;
            // The radius is half a cell, so neighbouring stars reach halfway to each other. The
            // parity of i + j switches the colours like a chessboard.
            c.Fill(Star(x, y, cell * 0.5, cell * 0.3, 8, kPi / 8), pal[(i + j) % 2 ? 2 : 3]);
            c.Fill(Star(x, y, cell * 0.3, cell * 0.2, 8, 0), pal[(i + j) % 2 ? 0 : 4]);
            c.Fill(Circle(x, y, cell * 0.08), (i + j) % 2 ? pal[1] : Hex("#F4A7B9"));
        }
    }
    for (int j = 0; j < 5; ++j) {
        for (int i = 0; i < 5; ++i) {
            // The small squares fill the gaps in the middle of four stars. The centre is about
            // 0.141 from a star's centre, the star takes 0.1 of that, and the square's radius of
            // 0.028 fits in the rest.
            c.Fill(RegularPolygon((i + 0.5) * cell, (j + 0.5) * cell, cell * 0.14, 4, 0),
                   (i + j) % 2 ? pal[4] : Hex("#8AC926"));
        }
    }
}

// The kind of patch follows the diagonals, as it depends on i + j, while the colours are random
// but repeatable.
void Quilt(Canvas& c) {
    c.FillAll(Hex("#FFFFFF"));
    const Rgb pal[8] = {Hex("#EF476F"), Hex("#FFD166"), Hex("#06D6A0"), Hex("#118AB2"),
                        Hex("#073B4C"), Hex("#F78C6B"), Hex("#83D483"), Hex("#FFFCF9")};
    const int n = 6;
    const double s = 1.0 / n;
    Random rnd(17);
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const double x = i * s, y = j * s;
            // b is a plus an offset of 1 to 7, modulo 8, so it can't equal a, and the figure stays
            // visible on its patch. With a = 6 and a draw of 4, b is 11 % 8 = 3. Two values are
            // drawn for a patch whatever its kind, so changing the kinds leaves the colours alone.
            const int a = rnd.Int(0, 7), b = (a + 1 + rnd.Int(0, 6)) % 8;
            const int kind = (i + j) % 3;
            if (kind == 0) {
                // The two triangles share the diagonal from the upper right to the lower left
                // corner and together fill the patch.
                c.Fill({{x, y}, {x + s, y}, {x, y + s}}, pal[a]);
                c.Fill({{x + s, y}, {x + s, y + s}, {x, y + s}}, pal[b]);
            } else if (kind == 1) {
                c.Fill(Rect(x, y, x + s, y + s), pal[a]);
                // Four corners at a radius of s / 2 make a diamond that touches the middle of the
                // patch's sides.
                c.Fill(RegularPolygon(x + s / 2, y + s / 2, s * 0.5, 4, 0), pal[b]);
            } else {
                c.Fill(Rect(x, y, x + s, y + s), pal[a]);
                c.Fill(Circle(x + s / 2, y + s / 2, s * 0.35), pal[b]);
                c.Fill(Circle(x + s / 2, y + s / 2, s * 0.15), pal[(b + 3) % 8]);
            }
        }
    }
}

// The scales are whole discs. A row lies only half a radius below the one before and is painted
// over it, so just the upper arcs remain in view. Going from the bottom up would turn the pattern
// over.
void Seigaiha(Canvas& c) {
    c.FillAll(Hex("#FFFFFF"));
    const Rgb pal[8] = {Hex("#264653"), Hex("#2A9D8F"), Hex("#E9C46A"), Hex("#F4A261"),
                        Hex("#E76F51"), Hex("#8AB17D"), Hex("#FFFFFF"), Hex("#B5838D")};
    const double r = 0.1;
    int row = 0;
    for (double y = 0; y < 1 + 2 * r; y += r / 2, ++row) {
        // Odd rows shift by one radius, half the distance between discs, so that an arc rises
        // between two others.
        const double offset = row % 2 ? r : 0;
        int k = 0;
        for (double x = -r + offset; x < 1 + 2 * r; x += 2 * r, ++k) {
            for (int ring = 0; ring < 3; ++ring) {
                // The three discs have radii 0.1, 0.07 and 0.04. Their colour indices lie 0, 3 and
                // 6 further on, so they differ within one scale: row 2 with k = 3 gives 5, 0 and
                // 3.
                c.Fill(Circle(x, y, r * (1 - ring * 0.3)), pal[(ring * 3 + row + k) % 8]);
            }
        }
    }
}

// ---- Served pictures ------------------------------------------------------------------------

void Cupcake(Canvas& c) {
    c.FillAll(Hex("#FCE1E4"));
    Random rnd(31);
    Confetti(c, rnd, 22, 0.03, 0.045, {Hex("#FFFFFF"), Hex("#DAEAF6"), Hex("#FFF1C1")}, 0.5, 0.55,
             0.4);
    // The id is kept for the folds of the paper cup. These are upright bars from 0.5 to 0.95,
    // taller than the cup, and the clip gives them its slanted outline.
    const int cup =
        c.Fill({{0.28, 0.58}, {0.72, 0.58}, {0.65, 0.88}, {0.35, 0.88}}, Hex("#7FC8F8"));
    for (int i = 0; i < 6; ++i)
        c.Fill(Rect(0.3 + i * 0.075, 0.5, 0.335 + i * 0.075, 0.95), Hex("#5AA9E6"), cup);
    // The icing is piled up from the widest layer to the narrowest, each overlapping the one
    // below, with the cherry on top.
    c.Fill(Ellipse(0.5, 0.55, 0.25, 0.08), Hex("#FF99C8"));
    c.Fill(Ellipse(0.5, 0.46, 0.21, 0.08), Hex("#FCF6BD"));
    c.Fill(Ellipse(0.5, 0.38, 0.16, 0.07), Hex("#FF99C8"));
    c.Fill(Ellipse(0.5, 0.31, 0.1, 0.05), Hex("#FCF6BD"));
    c.Fill(Circle(0.5, 0.23, 0.05), Hex("#E63946"));
    c.Stroke({{0.5, 0.18}, {0.52, 0.13}, {0.56, 0.11}}, 3);
    const Rgb sprinkles[3] = {Hex("#A9DEF9"), Hex("#D0F4DE"), Hex("#E4C1F9")};
    for (int i = 0; i < 8; ++i) {
        const double x = 0.33 + i * 0.048, y = 0.52 + (i % 2) * 0.04;
        c.Fill(Ellipse(x, y, 0.024, 0.013, i * 0.7), sprinkles[i % 3]);
    }
}

// The clouds and the two small balloons are painted before the large one, which makes them look
// further away.
void Balloon(Canvas& c) {
    c.FillAll(Hex("#E0FBFC"));
    Cloud(c, 0.15, 0.2, 0.06, Hex("#FFFFFF"));
    Cloud(c, 0.85, 0.6, 0.06, Hex("#FFFFFF"));
    Cloud(c, 0.2, 0.55, 0.045, Hex("#FFFFFF"));
    Cloud(c, 0.8, 0.15, 0.045, Hex("#FFFFFF"));
    for (int s = 0; s < 2; ++s) {
        const double x = s ? 0.88 : 0.12, y = s ? 0.38 : 0.75;
        c.Fill(Ellipse(x, y, 0.05, 0.06), s ? Hex("#F9C74F") : Hex("#90BE6D"));
        c.Fill(Ellipse(x, y, 0.02, 0.06), Hex("#EE6C4D"));
        c.Fill(Rect(x - 0.018, y + 0.075, x + 0.018, y + 0.1), Hex("#B08968"));
    }
    c.Fill(WaveBand(0.86, 0.03, 1.5, 0, 1.1), Hex("#98C1D9"));
    c.Fill(WaveBand(0.92, 0.02, 2.5, 1, 1.1), Hex("#3D5A80"));
    // Gores: ever narrower ellipses of the same height.
    const Rgb stripes[4] = {Hex("#F9C74F"), Hex("#EE6C4D"), Hex("#90BE6D"), Hex("#577590")};
    for (int i = 0; i < 6; ++i)
        c.Fill(Ellipse(0.5, 0.36, 0.26 - i * 0.042, 0.3), stripes[i % 4]);
    c.Fill({{0.4, 0.6}, {0.6, 0.6}, {0.57, 0.65}, {0.43, 0.65}}, Hex("#EE6C4D"));
    c.Stroke({{0.37, 0.62}, {0.44, 0.74}}, 3);
    c.Stroke({{0.63, 0.62}, {0.56, 0.74}}, 3);
    // The basket starts at y = 0.74, where both ropes end, so moving it means moving the ropes
    // too.
    const int basket = c.Fill(RoundRect(0.43, 0.74, 0.57, 0.82, 0.01), Hex("#B08968"));
    c.Fill(Rect(0, 0.77, 1, 0.785), Hex("#DDB892"), basket);
    for (int i = 0; i < 4; ++i)
        c.Stroke({{0.1 + i * 0.25, 0.1}, {0.13 + i * 0.25, 0.08}, {0.16 + i * 0.25, 0.1}}, 3);
}

void IceCream(Canvas& c) {
    c.FillAll(Hex("#FFF5E1"));
    Rays(c, 0.5, 0.4, 24, Hex("#FFE8C2"), Hex("#FFF5E1"));
    const int cone = c.Fill({{0.35, 0.55}, {0.65, 0.55}, {0.5, 0.95}}, Hex("#E9B872"));
    // Waffle: a diamond lattice clipped to the cone.
    for (int j = 0; j < 12; ++j) {
        for (int i = -6; i <= 6; ++i) {
            // Only every second grid point gets a diamond. As the radius equals the grid step, the
            // remaining ones touch at their corners and leave gaps of the same shape. Comparing
            // with 0 also works for negative i, where an odd sum has the remainder -1.
            if ((i + j) % 2 == 0)
                continue;
            c.Fill(RegularPolygon(0.5 + i * 0.035, 0.5 + j * 0.035, 0.035, 4, 0), Hex("#D4A05A"),
                   cone);
        }
    }
    c.Fill(Circle(0.5, 0.5, 0.16), Hex("#FFB5C2"));
    c.Fill(Circle(0.4, 0.36, 0.13), Hex("#B9FBC0"));
    c.Fill(Circle(0.6, 0.36, 0.13), Hex("#CFBAF0"));
    c.Fill(Circle(0.5, 0.24, 0.11), Hex("#FDE4CF"));
    c.Fill(Circle(0.5, 0.12, 0.04), Hex("#E63946"));
    const Rgb sprinkles[3] = {Hex("#F15BB5"), Hex("#00BBF9"), Hex("#FEE440")};
    for (int i = 0; i < 9; ++i) {
        const double t = i * 0.7;
        // t serves as the position around the scoop and as the tilt of the sprinkle, so a single
        // step of 0.7 varies both.
        c.Fill(Ellipse(0.5 + std::cos(t) * 0.06, 0.24 + std::sin(t) * 0.05, 0.012, 0.006, t),
               sprinkles[i % 3]);
    }
    c.Fill(Petal(0.5, 0.62, -kPi / 2, 0.2, 0.15), Hex("#FFB5C2"));
}

void Rocket(Canvas& c) {
    c.FillAll(Hex("#22223B"));
    Random rnd(41);
    for (int i = 0; i < 34; ++i) {
        const double x = rnd.Uniform(0.05, 0.95), y = rnd.Uniform(0.05, 0.95);
        // Stars within 0.17 of the centre line are dropped to leave room for the rocket. The 34 is
        // therefore a number of tries, not of stars. A dropped star doesn't draw its rotation, so
        // changing this limit also shifts the stars that follow.
        if (std::abs(x - 0.5) < 0.17)
            continue;
        c.Fill(Star(x, y, 0.036, 0.017, 5, rnd.Uniform(0, 1)),
               i % 3 ? Hex("#F2E9E4") : Hex("#FFD60A"));
    }
    c.Fill(Circle(0.18, 0.2, 0.09), Hex("#C9ADA7"));
    c.Fill(Circle(0.15, 0.18, 0.02), Hex("#9A8C98"));
    c.Fill(Circle(0.21, 0.24, 0.025), Hex("#9A8C98"));
    c.Fill(Circle(0.82, 0.8, 0.12), Hex("#F4A261"));
    c.Fill(Ellipse(0.82, 0.8, 0.2, 0.03, -0.3), Hex("#E9C46A"));
    // The flame starts at the same point as the hull, (0.5, 0.72), but points down. It goes on
    // before the hull, with the paler core over the larger flame.
    c.Fill(Petal(0.5, 0.72, kPi / 2, 0.2, 0.12), Hex("#FF9F1C"));
    c.Fill(Petal(0.5, 0.72, kPi / 2, 0.13, 0.07), Hex("#FFBF69"));
    c.Fill({{0.38, 0.56}, {0.3, 0.72}, {0.42, 0.68}}, Hex("#E63946"));
    c.Fill({{0.62, 0.56}, {0.7, 0.72}, {0.58, 0.68}}, Hex("#E63946"));
    // The hull is a single upward petal, painted after flame and fins so that it overlaps the
    // places where they join it.
    c.Fill(Petal(0.5, 0.72, -kPi / 2, 0.6, 0.28), Hex("#EDF2F4"));
    c.Fill(Circle(0.5, 0.4, 0.06), Hex("#8ECAE6"));
    c.Fill(Circle(0.5, 0.4, 0.04), Hex("#219EBC"));
    c.Fill(Rect(0.47, 0.55, 0.53, 0.72), Hex("#E63946"));
    c.Fill(Circle(0.5, 0.25, 0.025), Hex("#8ECAE6"));
    c.Fill(Circle(0.85, 0.2, 0.06), Hex("#90BE6D"));
    c.Fill(Circle(0.12, 0.72, 0.05), Hex("#4CC9F0"));
    c.Fill(Circle(0.1, 0.7, 0.02), Hex("#F2E9E4"));
    c.Fill(Circle(0.88, 0.45, 0.04), Hex("#F4A261"));
    c.Fill(Circle(0.14, 0.45, 0.045), Hex("#C77DFF"));
    c.Fill(Ellipse(0.14, 0.45, 0.075, 0.015, 0.3), Hex("#E9C46A"));
    c.Fill(Circle(0.83, 0.19, 0.015), Hex("#43AA8B"));
}

void XmasTree(Canvas& c) {
    c.FillAll(Hex("#1B263B"));
    Random rnd(51);
    for (int i = 0; i < 20; ++i) {
        // x and y are drawn in separate statements, which fixes their order. Two draws inside one
        // argument list could be evaluated either way round and give a different picture from one
        // compiler to another.
        const double x = rnd.Uniform(0.03, 0.97);
        const double y = rnd.Uniform(0.03, 0.75);
        c.Fill(Circle(x, y, rnd.Uniform(0.016, 0.024)), Hex("#FFFFFF"));
    }
    c.Fill(WaveBand(0.82, 0.02, 1.2, 0, 1.1), Hex("#E0E1DD"));
    c.Fill(Rect(0.45, 0.75, 0.55, 0.86), Hex("#8B5E3C"));
    const Rgb g1 = Hex("#2D6A4F"), g2 = Hex("#40916C");
    for (int i = 0; i < 4; ++i) {
        // Tiers are 0.22 high but only 0.14 apart, so a lower one covers the bottom 0.08 of the
        // tier above. The tops run from 0.16 to 0.58 and the half-widths from 0.14 to 0.32.
        const double top = 0.16 + i * 0.14, half = 0.14 + i * 0.06;
        c.Fill({{0.5, top}, {0.5 + half, top + 0.22}, {0.5 - half, top + 0.22}}, i % 2 ? g2 : g1);
    }
    c.Fill(Star(0.5, 0.13, 0.07, 0.03, 5), Hex("#FFD60A"));
    const Rgb balls[3] = {Hex("#E63946"), Hex("#4CC9F0"), Hex("#F4A261")};
    // The balls are placed by hand to fall inside the tiers, so they need checking if the tree's
    // proportions change.
    const double pos[][2] = {{0.45, 0.33}, {0.57, 0.42}, {0.4, 0.5},   {0.6, 0.56},  {0.33, 0.64},
                             {0.5, 0.62},  {0.68, 0.7},  {0.28, 0.76}, {0.42, 0.74}, {0.58, 0.76}};
    int k = 0;
    for (const auto& p : pos)
        c.Fill(Circle(p[0], p[1], 0.025), balls[(k++) % 3]);
    for (int i = 0; i < 3; ++i) {
        const double x = 0.12 + i * 0.38 * (i == 2 ? 1.0 : 0.0) + (i == 1 ? 0.62 : 0);
        const int box = c.Fill(Rect(x, 0.8, x + 0.13, 0.92), balls[i]);
        // The ribbon is longer than the box, and the clip cuts it to the box's height.
        c.Fill(Rect(x + 0.055, 0.7, x + 0.075, 1.0), Hex("#FFD60A"), box);
    }
}

// The sky and trees lie behind the snowman. Hat, scarf and buttons are painted after the three
// body circles because they rest on them.
void Snowman(Canvas& c) {
    c.FillAll(Hex("#A2D2FF"));
    Random rnd(61);
    StarField(c, rnd, 22, 0.04, 0.96, 0.04, 0.7, 0.034, 0.016, 6, Hex("#FFFFFF"));
    c.Fill(WaveBand(0.78, 0.03, 1, 0.5, 1.1), Hex("#F8F9FA"));
    c.Fill(WaveBand(0.88, 0.02, 1.5, 2, 1.1), Hex("#DEE2E6"));
    for (int i = 0; i < 4; ++i) {
        // The first two trees stand at 0.08 and 0.22, the others at 0.78 and 0.92, leaving the
        // middle free for the figure.
        const double x = i < 2 ? 0.08 + i * 0.14 : 0.78 + (i - 2) * 0.14;
        c.Fill(Rect(x - 0.012, 0.74, x + 0.012, 0.8), Hex("#8B5E3C"));
        c.Fill({{x - 0.06, 0.75}, {x, 0.6}, {x + 0.06, 0.75}}, Hex("#2D6A4F"));
        c.Fill({{x - 0.045, 0.68}, {x, 0.55}, {x + 0.045, 0.68}}, Hex("#40916C"));
    }
    c.Fill(Circle(0.5, 0.72, 0.17), Hex("#FFFFFF"));
    c.Fill(Circle(0.5, 0.47, 0.13), Hex("#FFFFFF"));
    c.Fill(Circle(0.5, 0.27, 0.1), Hex("#FFFFFF"));
    c.Fill(Rect(0.4, 0.17, 0.6, 0.19), Hex("#343A40"));
    c.Fill(Rect(0.43, 0.06, 0.57, 0.17), Hex("#495057"));
    c.Fill(Rect(0.43, 0.13, 0.57, 0.16), Hex("#E63946"));
    c.Fill({{0.5, 0.28}, {0.6, 0.3}, {0.5, 0.31}}, Hex("#F77F00"));
    c.Fill(Circle(0.46, 0.25, 0.012), Hex("#343A40"));
    c.Fill(Circle(0.54, 0.25, 0.012), Hex("#343A40"));
    // The scarf hides the joint between head and body: the head ends at 0.37 and the middle circle
    // starts at 0.34, both close to the scarf's span of 0.35 to 0.39.
    c.Fill(RoundRect(0.38, 0.35, 0.62, 0.39, 0.02), Hex("#E63946"));
    c.Fill(RoundRect(0.55, 0.36, 0.6, 0.5, 0.02), Hex("#E63946"));
    for (int i = 0; i < 3; ++i)
        c.Fill(Circle(0.5, 0.44 + i * 0.06, 0.018), i % 2 ? Hex("#4CC9F0") : Hex("#F4A261"));
    c.Fill(Rect(0.555, 0.42, 0.6, 0.44), Hex("#FFD166"));
    c.Fill(Circle(0.2, 0.3, 0.03), Hex("#7209B7"));
    c.Fill(Circle(0.8, 0.3, 0.03), Hex("#7209B7"));
    // The arms start just inside the middle circle and end in the purple discs painted above, so
    // the discs and the stroke ends have to move together.
    c.Stroke({{0.38, 0.45}, {0.22, 0.36}, {0.2, 0.31}}, 4);
    c.Stroke({{0.62, 0.45}, {0.78, 0.36}, {0.8, 0.31}}, 4);
}

}  // namespace

// Both tables are function-local statics, built on the first call and kept until the program ends,
// so the returned reference stays valid for callers. The local scenes come first, followed by
// those of MoreScenes in their own order. Names are not compared, so a duplicate would stay in the
// list.
const std::vector<Scene>& AllScenes() {
    static const std::vector<Scene> scenes = {
        {"animal_01", CatFace},
        {"animal_02", Fish},
        {"animal_03", Butterfly},
        {"animal_04", Owl},
        {"animal_05", Turtle},
        {"animal_06", Snail},
        {"animal_07", Ladybug},
        {"flower_01", Daisies},
        {"flower_02", Sunflower},
        {"flower_03", Tulips},
        {"flower_04", RoseMandala},
        {"flower_05", Lotus},
        {"flower_06", Wreath},
        {"flower_07", Cactus},
        {"place_01", House},
        {"place_02", Boat},
        {"place_03", Castle},
        {"place_04", Lighthouse},
        {"place_05", Mountains},
        {"place_06", Windmill},
        {"pattern_01",
         [](Canvas& c) {
             // There is no FillAll here because Mandala takes its ground from the first colour.
             // The other eight are cycled through, so the order of the list matters, and the seed
             // selects the arrangement.
             Mandala(c, 1,
                     Pal({"#FFF8F0", "#9D4EDD", "#FF6D00", "#FFD166", "#06D6A0", "#118AB2",
                          "#EF476F", "#F9C74F", "#FF9E00"}));
         }},
        {"pattern_02", Hexagons},
        {"pattern_03", StarTiles},
        {"pattern_04", Quilt},
        {"pattern_05", Seigaiha},
        {"pattern_06",
         [](Canvas& c) {
             Mandala(c, 7,
                     Pal({"#F1FAEE", "#1D3557", "#457B9D", "#A8DADC", "#E63946", "#F4A261",
                          "#2A9D8F", "#E9C46A", "#264653"}));
         }},
        {"daily_01", Cupcake},
        {"daily_02", Balloon},
        {"daily_03", IceCream},
        {"daily_04", Rocket},
        {"xmas_01", XmasTree},
        {"xmas_02", Snowman},
    };
    // The lambda needs no capture to read scenes, as that is a static. It must not be reached
    // again while it runs: if MoreScenes called AllScenes, the initialisation would re-enter
    // itself, which is undefined behaviour.
    static const std::vector<Scene> all = [] {
        std::vector<Scene> out = scenes;
        // begin and end come from two separate calls, so MoreScenes has to return a reference to
        // the same vector both times. Returning by value would pair iterators of two different
        // vectors.
        out.insert(out.end(), MoreScenes().begin(), MoreScenes().end());
        return out;
    }();
    return all;
}

}  // namespace ArtGen
