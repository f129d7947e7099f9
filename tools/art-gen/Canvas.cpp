/*
 * Draws flat shapes into a grid of shape ids at twice the output size and turns that grid into
 * line art, a flat colour image or a preview of both. Fills write ids, strokes go into a grid of
 * their own, and the merge step rewrites ids so that no needlessly thin areas remain. The lines
 * are not drawn as shapes: they are derived on export from the borders between ids and from the
 * strokes. Draw first, merge next and export last, because later fills are not merged. Shapes use
 * fractions of the canvas with y growing downwards, whereas line widths and radii are in output
 * pixels.
 */
#include "tools/art-gen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace ArtGen {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Work pixels per output pixel in each direction. ColorRgba reads the second work pixel of each
// block, so a value below 2 would make it read outside its block.
constexpr int kScale = 2;

// Squared Euclidean distance transform of one line (Felzenszwalb and Huttenlocher).
void Edt1D(const std::vector<float>& f, std::vector<float>& d, int n, std::vector<int>& v,
           std::vector<float>& z) {
    // The first loop builds the lower envelope of the parabolas (x - q)^2 + f[q]: v holds their
    // positions, z the bounds between them, and k the last one kept. The second loop reads the
    // envelope off. This needs n of at least 1, v and d with n entries and z with n + 1. For f =
    // {0, 1e20, 0} the middle parabola is dropped, the outer two meet at 1, and d becomes {0, 1,
    // 0}.
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<float>::infinity();
    z[1] = std::numeric_limits<float>::infinity();
    for (int q = 1; q < n; ++q) {
        float s = 0;
        while (true) {
            const int p = v[k];
            s = ((f[q] + static_cast<float>(q) * q) - (f[p] + static_cast<float>(p) * p)) /
                (2.0f * static_cast<float>(q - p));
            // The new parabola overtakes the last one before that one's own range begins, so the
            // last one is nowhere lowest and is dropped. The test on k keeps the first entry from
            // being popped.
            if (s <= z[k] && k > 0) {
                --k;
                continue;
            }
            break;
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = std::numeric_limits<float>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        // On a tie the left parabola stays in use; both give the same value there.
        while (z[k + 1] < static_cast<float>(q)) {
            ++k;
        }
        const float dq = static_cast<float>(q - v[k]);
        d[q] = dq * dq + f[v[k]];
    }
}
}  // namespace

// Skips the first character without looking at it and reads the rest as hexadecimal: "#ff8000"
// gives 255, 128, 0, each cast keeping the low eight bits. The text must have at least one
// character; digits that cannot be read give black.
Rgb Hex(const char* text) {
    const unsigned long v = std::strtoul(text + 1, nullptr, 16);
    return Rgb{static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
               static_cast<uint8_t>(v)};
}

// Id 0 is the untouched background with a default colour, so the id grid and the colour table
// match from the start. The line's half width is held in work pixels: a width of 3 is 6 of them,
// half of which is 3. The grids are sized from m_size, which therefore has to be declared before
// them.
Canvas::Canvas(int outputSize, double lineWidth)
    : m_out(outputSize),
      m_size(outputSize * kScale),
      m_halfWidth(lineWidth * kScale / 2.0),
      m_ids(static_cast<size_t>(m_size) * m_size, 0),
      m_colors{Rgb{}},
      m_strokes(static_cast<size_t>(m_size) * m_size, 0) {}

// Covers all cells with a new id and returns it for use as a clip. Earlier colours stay in the
// table, so their ids remain valid, and strokes are left as they were.
int Canvas::FillAll(Rgb color) {
    const int id = static_cast<int>(m_colors.size());
    m_colors.push_back(color);
    std::fill(m_ids.begin(), m_ids.end(), static_cast<uint16_t>(id));
    return id;
}

// Scanline fill by the even-odd rule, so parts where an outline overlaps itself twice stay open.
// The polygon closes itself from the last point to the first. With a clip, only cells that still
// carry that id are painted. An empty polygon paints nothing but still uses up an id.
int Canvas::Fill(const Poly& poly, Rgb color, int clip) {
    // Ids are stored in 16 bits; past this limit they would wrap round and point to other shapes'
    // colours.
    if (m_colors.size() >= 65535) {
        throw std::runtime_error("too many shapes");
    }
    const int id = static_cast<int>(m_colors.size());
    m_colors.push_back(color);
    const double s = m_size;
    double minY = 1e9, maxY = -1e9;
    for (const Pt& p : poly) {
        minY = std::min(minY, p.y * s);
        maxY = std::max(maxY, p.y * s);
    }
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(m_size - 1, static_cast<int>(std::ceil(maxY)));
    std::vector<double> xs;
    for (int y = y0; y <= y1; ++y) {
        const double cy = y + 0.5;
        xs.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const Pt a{poly[i].x * s, poly[i].y * s};
            const Pt b{poly[(i + 1) % poly.size()].x * s, poly[(i + 1) % poly.size()].y * s};
            // Each edge includes its upper end and excludes its lower one. A corner lying exactly
            // on the row's centre is thus counted once when the outline passes through it, which
            // keeps the crossings in pairs, and a horizontal edge is never counted, so the
            // division below cannot be by zero.
            if ((a.y <= cy && b.y > cy) || (b.y <= cy && a.y > cy)) {
                xs.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            // A pixel belongs to the span when its centre does: from 2.2 to 5.7 the result is
            // pixels 2 to 5, whose centres run from 2.5 to 5.5.
            const int xa = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5)));
            const int xb = std::min(m_size - 1, static_cast<int>(std::floor(xs[i + 1] - 0.5)));
            for (int x = xa; x <= xb; ++x) {
                uint16_t& cell = m_ids[static_cast<size_t>(y) * m_size + x];
                if (clip == kNoClip || cell == clip) {
                    cell = static_cast<uint16_t>(id);
                }
            }
        }
    }
    return id;
}

// Marks the work pixels whose centre lies within half the width of the line. The points are
// fractions of the canvas, the width is in output pixels. The line is left open at its ends, so a
// single point draws nothing. Shape ids are not changed.
void Canvas::Stroke(const Poly& line, double width, int owner) {
    const double half = width * kScale / 2.0;
    const double s = m_size;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Pt a{line[i].x * s, line[i].y * s};
        const Pt b{line[i + 1].x * s, line[i + 1].y * s};
        const int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x) - half - 1));
        const int x1 = std::min(m_size - 1, static_cast<int>(std::max(a.x, b.x) + half + 1));
        const int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y) - half - 1));
        const int y1 = std::min(m_size - 1, static_cast<int>(std::max(a.y, b.y) + half + 1));
        const double dx = b.x - a.x, dy = b.y - a.y;
        // The lower bound keeps a segment of length zero from dividing by zero; it then draws a
        // round dot.
        const double len2 = std::max(1e-9, dx * dx + dy * dy);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const double px = x + 0.5 - a.x, py = y + 0.5 - a.y;
                // Limiting the nearest point to the segment gives round ends, and these also close
                // the joints between segments.
                const double t = std::clamp((px * dx + py * dy) / len2, 0.0, 1.0);
                const double ex = px - t * dx, ey = py - t * dy;
                if (ex * ex + ey * ey <= half * half) {
                    int32_t& cell = m_strokes[static_cast<size_t>(y) * m_size + x];
                    // Owners are stored plus one, so that owner 0 differs from an empty cell. A
                    // stroke without an owner writes -1 and keeps the cell from then on; between
                    // two owned strokes the later one wins.
                    cell = (owner == kNoClip || cell == -1) ? -1 : owner + 1;
                }
            }
        }
    }
}

// Gives areas too thin for the wanted radius to a neighbour. Each pass finds the connected pieces,
// measures how thick each one is, and joins the narrow ones to the neighbour they share most
// border with. Stroke pixels separate pieces and keep their own id.
void Canvas::MergeNarrowPieces(double minRadius) {
    const int n = m_size;
    const size_t total = static_cast<size_t>(n) * n;
    // The radius in work pixels, rounded up: 2.5 becomes 5.
    const int limit = static_cast<int>(std::ceil(minRadius * kScale));
    std::vector<int> label(total), dist(total), stack;
    // Joined pieces have a new outline and may still be too narrow, so the measuring starts over,
    // at most four times.
    for (int pass = 0; pass < 4; ++pass) {
        // Pieces: 4-connected runs of one shape id, strokes excluded.
        std::fill(label.begin(), label.end(), -1);
        std::vector<uint16_t> pieceId;
        std::vector<size_t> pieceSize;
        for (size_t start = 0; start < total; ++start) {
            if (label[start] >= 0 || IsStroke(start))
                continue;
            const int piece = static_cast<int>(pieceId.size());
            pieceId.push_back(m_ids[start]);
            pieceSize.push_back(0);
            label[start] = piece;
            stack.push_back(static_cast<int>(start));
            // An explicit stack, since recursion over a large area could exhaust the call stack.
            // Pixels are labelled when pushed, so each one enters the stack once.
            while (!stack.empty()) {
                const int i = stack.back();
                stack.pop_back();
                ++pieceSize[piece];
                const int x = i % n, y = i / n;
                // Neighbours beyond the grid become -1. The tests on x also stop the fill from
                // running on from the end of one row to the start of the next.
                const int next[4] = {x > 0 ? i - 1 : -1, x + 1 < n ? i + 1 : -1, y > 0 ? i - n : -1,
                                     y + 1 < n ? i + n : -1};
                for (int k : next) {
                    if (k >= 0 && label[k] < 0 && !IsStroke(k) && m_ids[k] == m_ids[start]) {
                        label[k] = piece;
                        stack.push_back(k);
                    }
                }
            }
        }
        // Chebyshev distance to the nearest pixel outside the piece (two chamfer passes).
        auto at = [&](int x, int y) {
            return (x < 0 || y < 0 || x >= n || y >= n) ? 0 : dist[static_cast<size_t>(y) * n + x];
        };
        // One step from a neighbour: its distance plus one inside the same piece, else 1.
        auto step = [&](int xx, int yy, int same) {
            const bool inside = xx >= 0 && yy >= 0 && xx < n && yy < n &&
                                label[static_cast<size_t>(yy) * n + xx] == same;
            return inside ? at(xx, yy) + 1 : 1;
        };
        // A start value larger than any real distance, yet far enough below the integer limit for
        // the plus one in step.
        for (size_t i = 0; i < total; ++i)
            dist[i] = label[i] < 0 ? 0 : 1 << 28;
        // This pass brings in distances from above and from the left; the one below adds the other
        // side, and only then are the values final. The canvas edge counts as outside. A strip
        // five pixels wide ends up as 1, 2, 3, 2, 1.
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const size_t i = static_cast<size_t>(y) * n + x;
                const int same = label[i];
                auto d = [&](int xx, int yy) { return step(xx, yy, same); };
                if (same >= 0)
                    dist[i] = std::min(
                        {dist[i], d(x - 1, y), d(x - 1, y - 1), d(x, y - 1), d(x + 1, y - 1)});
            }
        }
        // The largest distance inside each piece, so a strip five wide has radius 3. Under a limit
        // of 5, strips up to eight wide (radius 4) are narrow and nine wide (radius 5) is enough.
        std::vector<int> radius(pieceId.size(), 0);
        for (int y = n - 1; y >= 0; --y) {
            for (int x = n - 1; x >= 0; --x) {
                const size_t i = static_cast<size_t>(y) * n + x;
                const int same = label[i];
                auto d = [&](int xx, int yy) { return step(xx, yy, same); };
                if (same >= 0) {
                    dist[i] = std::min(
                        {dist[i], d(x + 1, y), d(x + 1, y + 1), d(x, y + 1), d(x - 1, y + 1)});
                    radius[same] = std::max(radius[same], dist[i]);
                }
            }
        }
        // Shared border lengths of the narrow pieces with their neighbours.
        std::vector<std::vector<std::pair<int, int>>> borders(pieceId.size());
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const size_t i = static_cast<size_t>(y) * n + x;
                const int a = label[i];
                if (a < 0 || radius[a] >= limit)
                    continue;
                const int next[4] = {
                    x > 0 ? static_cast<int>(i) - 1 : -1, x + 1 < n ? static_cast<int>(i) + 1 : -1,
                    y > 0 ? static_cast<int>(i) - n : -1, y + 1 < n ? static_cast<int>(i) + n : -1};
                for (int k : next) {
                    if (k < 0 || label[k] < 0 || label[k] == a)
                        continue;
                    auto& list = borders[a];
                    auto it = std::find_if(list.begin(), list.end(),
                                           [&](const auto& e) { return e.first == label[k]; });
                    if (it == list.end())
                        list.push_back({label[k], 1});
                    else
                        ++it->second;
                }
            }
        }
        // Smallest pieces first; a piece joins its neighbour's final shape (union-find).
        std::vector<int> parent(pieceId.size());
        for (size_t p = 0; p < parent.size(); ++p)
            parent[p] = static_cast<int>(p);
        auto find = [&](int p) {
            while (parent[p] != p)
                p = parent[p] = parent[parent[p]];
            return p;
        };
        std::vector<int> order;
        for (size_t p = 0; p < pieceId.size(); ++p) {
            // A narrow piece enclosed by strokes or the canvas edge has no neighbour to join and
            // stays as it is.
            if (radius[p] < limit && !borders[p].empty())
                order.push_back(static_cast<int>(p));
        }
        // The stable sort keeps pieces of equal size in label order, so the same drawing gives the
        // same result each time.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return pieceSize[a] < pieceSize[b]; });
        int merged = 0;
        for (int p : order) {
            std::vector<std::pair<int, int>> roots;
            for (const auto& [other, length] : borders[p]) {
                const int r = find(other);
                // This neighbour has already joined the same group; linking to it would make the
                // group its own parent.
                if (r == find(p))
                    continue;
                // Neighbours that have meanwhile become one group add up their borders: lengths 3
                // and 4 together beat a single neighbour with 6.
                auto it = std::find_if(roots.begin(), roots.end(),
                                       [&](const auto& e) { return e.first == r; });
                if (it == roots.end())
                    roots.push_back({r, length});
                else
                    it->second += length;
            }
            if (roots.empty())
                continue;
            const auto best =
                std::max_element(roots.begin(), roots.end(), [](const auto& a, const auto& b) {
                    // With equal borders the smaller label counts as larger here, so the choice
                    // does not depend on the order of the list.
                    return a.second < b.second || (a.second == b.second && a.first > b.first);
                });
            // Hangs the whole group that p belongs to under the neighbour's root, whose shape id
            // all its pixels take over below.
            parent[find(p)] = best->first;
            ++merged;
        }
        if (merged == 0)
            break;
        for (size_t i = 0; i < total; ++i) {
            if (label[i] >= 0)
                m_ids[i] = pieceId[find(label[i])];
        }
    }
}

// Computes the line's coverage per output pixel, from 0 to 1, top row first. Squared distances are
// found first down the columns, then along the rows on top of that result, which gives the true
// distance in the plane.
std::vector<float> Canvas::LineAlpha() const {
    const int n = m_size;
    // Zero set: pixels on a border between regions, and stroke pixels.
    std::vector<float> grid(static_cast<size_t>(n) * n);
    // Large but finite: with real infinities Edt1D would subtract one from another and get NaN.
    const float inf = 1e20f;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const size_t i = static_cast<size_t>(y) * n + x;
            const uint16_t id = m_ids[i];
            // Both pixels at a border become zero, so the line grows evenly to either side. The
            // canvas edge is not a border and gets no line.
            const bool border = (x + 1 < n && m_ids[i + 1] != id) ||
                                (x > 0 && m_ids[i - 1] != id) ||
                                (y + 1 < n && m_ids[i + n] != id) || (y > 0 && m_ids[i - n] != id);
            grid[i] = (border || IsStroke(i)) ? 0.0f : inf;
        }
    }
    std::vector<float> f(n), d(n), z(n + 1);
    std::vector<int> v(n);
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y)
            f[y] = grid[static_cast<size_t>(y) * n + x];
        Edt1D(f, d, n, v, z);
        for (int y = 0; y < n; ++y)
            grid[static_cast<size_t>(y) * n + x] = d[y];
    }
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x)
            f[x] = grid[static_cast<size_t>(y) * n + x];
        Edt1D(f, d, n, v, z);
        for (int x = 0; x < n; ++x)
            grid[static_cast<size_t>(y) * n + x] = d[x];
    }
    std::vector<float> alpha(static_cast<size_t>(m_out) * m_out);
    for (int oy = 0; oy < m_out; ++oy) {
        for (int ox = 0; ox < m_out; ++ox) {
            float sum = 0;
            for (int sy = 0; sy < kScale; ++sy) {
                for (int sx = 0; sx < kScale; ++sx) {
                    const float dist = std::sqrt(
                        grid[static_cast<size_t>(oy * kScale + sy) * n + ox * kScale + sx]);
                    // A soft edge one work pixel wide: with a half width of 3, a distance of 2.5
                    // counts fully, 3 counts half and 3.5 not at all. The mean over the block then
                    // smooths it further.
                    sum += std::clamp(static_cast<float>(m_halfWidth) + 0.5f - dist, 0.0f, 1.0f);
                }
            }
            alpha[static_cast<size_t>(oy) * m_out + ox] = sum / (kScale * kScale);
        }
    }
    return alpha;
}

// Black pixels whose alpha carries the line; the colour bytes keep their initial zero.
std::vector<uint8_t> Canvas::LineArtRgba() const {
    const std::vector<float> alpha = LineAlpha();
    std::vector<uint8_t> out(static_cast<size_t>(m_out) * m_out * 4, 0);
    for (int y = 0; y < m_out; ++y) {
        const int row = m_out - 1 - y;  // bottom first
        for (int x = 0; x < m_out; ++x) {
            out[(static_cast<size_t>(row) * m_out + x) * 4 + 3] =
                static_cast<uint8_t>(std::lround(alpha[static_cast<size_t>(y) * m_out + x] * 255));
        }
    }
    return out;
}

// Takes one work pixel per output pixel without blending, so each colour in the image is one from
// the table and areas meet in hard edges. Strokes do not show. Alpha keeps its initial 255.
std::vector<uint8_t> Canvas::ColorRgba() const {
    std::vector<uint8_t> out(static_cast<size_t>(m_out) * m_out * 4, 255);
    for (int y = 0; y < m_out; ++y) {
        const int row = m_out - 1 - y;
        for (int x = 0; x < m_out; ++x) {
            const Rgb c =
                m_colors[m_ids[static_cast<size_t>(y * kScale + 1) * m_size + x * kScale + 1]];
            uint8_t* p = &out[(static_cast<size_t>(row) * m_out + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    }
    return out;
}

std::vector<uint8_t> Canvas::PreviewRgba() const {
    std::vector<uint8_t> out = ColorRgba();
    const std::vector<uint8_t> line = LineArtRgba();
    // Both images have the same size and row order, so one index serves both. Full line coverage
    // gives a dark grey of 40, none leaves the colour as it is.
    for (size_t i = 0; i < out.size(); i += 4) {
        const float a = line[i + 3] / 255.0f;
        for (int c = 0; c < 3; ++c) {
            out[i + c] = static_cast<uint8_t>(out[i + c] * (1 - a) + 40 * a);
        }
    }
    return out;
}

Poly Circle(double cx, double cy, double r, int segments) {
    return Ellipse(cx, cy, r, r, 0, segments);
}
// The same outline as Circle, with no hole in it.
Poly Ring(double cx, double cy, double r, int segments) {
    return Circle(cx, cy, r, segments);
}

// The rotation is in radians and appears clockwise, as y grows downwards. The first point is not
// repeated at the end: Fill closes the outline, Stroke does not.
Poly Ellipse(double cx, double cy, double rx, double ry, double rotation, int segments) {
    Poly p;
    const double c = std::cos(rotation), s = std::sin(rotation);
    for (int i = 0; i < segments; ++i) {
        const double t = 2 * kPi * i / segments;
        const double x = rx * std::cos(t), y = ry * std::sin(t);
        p.push_back({cx + x * c - y * s, cy + x * s + y * c});
    }
    return p;
}

Poly Rect(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Four quarter arcs of 13 points each, starting at the top right; the straight sides arise from
// joining them. The radius must not exceed half the shorter side, or the arc centres change places
// and the outline crosses itself.
Poly RoundRect(double x0, double y0, double x1, double y1, double radius) {
    Poly p;
    const Pt corners[4] = {{x1 - radius, y0 + radius},
                           {x1 - radius, y1 - radius},
                           {x0 + radius, y1 - radius},
                           {x0 + radius, y0 + radius}};
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= 12; ++i) {
            const double t = -kPi / 2 + kPi / 2 * c + kPi / 2 * i / 12.0;
            p.push_back({corners[c].x + radius * std::cos(t), corners[c].y + radius * std::sin(t)});
        }
    }
    return p;
}

Poly Star(double cx, double cy, double outer, double inner, int points, double rotation) {
    Poly p;
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 ? inner : outer;
        // Starts a quarter turn back, so an unrotated star points upwards. Five points make ten
        // corners, 36 degrees apart, outer and inner in turn.
        const double t = rotation - kPi / 2 + kPi * i / points;
        p.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    return p;
}

// Unlike Star, the first corner lies to the right of the centre when the rotation is 0.
Poly RegularPolygon(double cx, double cy, double r, int sides, double rotation) {
    Poly p;
    for (int i = 0; i < sides; ++i) {
        const double t = rotation + 2 * kPi * i / sides;
        p.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    return p;
}

Poly Petal(double cx, double cy, double angle, double length, double width, double start) {
    Poly p;
    const double c = std::cos(angle), s = std::sin(angle);
    const int n = 60;
    for (int i = 0; i <= n; ++i) {  // one side out, the other back
        const double t = static_cast<double>(i) / n;
        const double u = start + t * (length - start);
        // Zero at both ends, which makes them pointed, and exactly half the width in the middle; a
        // quarter of the way along it is about 62 percent of that.
        const double half = width / 2 * std::sin(kPi * t) * (0.6 + 0.4 * std::sin(kPi * t));
        p.push_back({cx + u * c - half * s, cy + u * s + half * c});
    }
    // Leaves out both end points, which the first loop has already added: 61 and 59 points make
    // 120.
    for (int i = n - 1; i >= 1; --i) {
        const double t = static_cast<double>(i) / n;
        const double u = start + t * (length - start);
        const double half = width / 2 * std::sin(kPi * t) * (0.6 + 0.4 * std::sin(kPi * t));
        p.push_back({cx + u * c + half * s, cy + u * s - half * c});
    }
    return p;
}

Poly Heart(double cx, double cy, double size) {
    Poly p;
    for (int i = 0; i < 160; ++i) {
        const double t = 2 * kPi * i / 160;
        const double x = 16 * std::pow(std::sin(t), 3);
        const double y =
            13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve's x runs from -16 to 16, so dividing by 32 makes the heart as wide as size.
        // Its y is subtracted because the canvas grows downwards; the tip then lies 17/32 of size
        // below cy.
        p.push_back({cx + x * size / 32, cy - y * size / 32});
    }
    return p;
}

Poly WaveBand(double top, double amplitude, double waves, double phase, double bottom) {
    Poly p;
    const int n = 200;
    for (int i = 0; i <= n; ++i) {
        // Runs from -0.01 to 1.01, which puts the band's upright sides outside the canvas, so the
        // fill reaches both edges.
        const double x = -0.01 + 1.02 * i / n;
        p.push_back({x, top + amplitude * std::sin(2 * kPi * waves * x + phase)});
    }
    p.push_back({1.01, bottom});
    p.push_back({-0.01, bottom});
    return p;
}

// Works on a copy, so the caller's polygon stays where it was.
Poly Translate(Poly poly, double dx, double dy) {
    for (Pt& p : poly) {
        p.x += dx;
        p.y += dy;
    }
    return poly;
}

}  // namespace ArtGen
