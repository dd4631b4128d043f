/*
 * Turns one shape command into coloured SDL vertices, three to a triangle. append sizes the shape
 * from its quad, has outlineOf lay the edge points, builds triangles_ from them and ends in
 * emitTriangles, which maps them to the window. A filled shape is cut to its partial fill before
 * it is split into triangles, a partly shown outline triangle by triangle at the end. segments_
 * and scale_ must be set before outlineOf reads them. The point buffers are scratch that the next
 * command overwrites, so one mesh handles one append at a time.
 */
#include "engine/platform/sdl/ShapeMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/platform/sdl/ColorChannel.h"

namespace engine {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

using Polygon = std::array<Vector2, 12>;

// Walks the edges of a convex polygon: corners on the kept side are copied, and an edge that
// changes side adds its crossing point. With da = 2 and db = -1 that lies at t = 2/3. A cut adds
// at most one corner, so a triangle cut twice has at most five and fits the array. The two arrays
// must differ, since the input is still being read. Zero means nothing is left.
int clip(const Polygon& in, int count, const HalfPlane& h, Polygon& out) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Vector2& a = in[i];
        const Vector2& b = in[(i + 1) % count];
        const float da = h.at(a), db = h.at(b);
        if (da >= 0) out[n++] = a;
        if ((da >= 0) != (db >= 0)) {
            const float t = da / (da - db);
            out[n++] = Vector2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
        }
    }
    return n;
}

// The side of the line through `centre` along `dir` that lies clockwise (or counter-clockwise) of it.
HalfPlane sideOf(const Vector2& centre, const Vector2& dir, bool clockwise) {
    // The normal is dir turned a quarter clockwise, y being up: dir (0, 1) gives (1, 0), which
    // keeps what lies right of centre.
    HalfPlane h{dir.y, -dir.x, -(dir.y * centre.x - dir.x * centre.y)};
    if (!clockwise) h = {-h.nx, -h.ny, -h.c};
    return h;
}

}  // namespace

// The corners run bottom left, top left, top right, bottom right, so s goes from q[0] to q[3] and
// t from q[0] to q[1].
Vector2 ShapeMesh::onQuad(const DrawQuad& q, float width, float height, const Vector2& local) {
    const float s = width > 0 ? local.x / width : 0.0f;
    const float t = height > 0 ? local.y / height : 0.0f;
    // Bilinear through the four corners: exact for parallelograms, sensible for the rest.
    const float a = (1 - s) * (1 - t), b = (1 - s) * t, c = s * t, d = s * (1 - t);
    return {a * q[0].x + b * q[1].x + c * q[2].x + d * q[3].x, a * q[0].y + b * q[1].y + c * q[2].y + d * q[3].y};
}

// Lays the points counter-clockwise, moved inwards by inset. Too large an inset is clamped, so the
// outline shrinks to a point or a line instead of turning inside out.
void ShapeMesh::outlineOf(DrawShape shape, float w, float h, float inset, std::vector<Vector2>& out) const {
    out.clear();
    const float cx = w * 0.5f, cy = h * 0.5f;
    switch (shape) {
        case DrawShape::Rect: {
            const float dx = std::min(inset, cx), dy = std::min(inset, cy);
            out.insert(out.end(), {{dx, dy}, {w - dx, dy}, {w - dx, h - dy}, {dx, h - dy}});
            break;
        }
        case DrawShape::RoundedRect: {
            // A 100 by 50 button gets a radius of 15, a 200 by 100 one is held at 24. The inset
            // comes off the radius too, which keeps the arcs of both edges about one centre.
            const float radius = std::min(std::min(w, h) * 0.3f, 24.0f);
            const float dx = std::min(inset, cx), dy = std::min(inset, cy);
            const float r = std::max(0.0f, std::min(radius - inset, std::min(cx - dx, cy - dy)));
            const std::array<Vector2, 4> centres{Vector2(w - dx - r, dy + r), Vector2(w - dx - r, h - dy - r),
                                                 Vector2(dx + r, h - dy - r), Vector2(dx + r, dy + r)};
            const int Steps = std::clamp(static_cast<int>(r * scale_ / 3.0f), 1, 6);
            for (int corner = 0; corner < 4; ++corner) {
                for (int i = 0; i <= Steps; ++i) {
                    const float a = (-0.5f + corner * 0.5f + 0.5f * static_cast<float>(i) / Steps) * Pi;
                    out.emplace_back(centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a));
                }
            }
            break;
        }
        case DrawShape::Ellipse: {
            const float a = std::max(0.0f, cx - inset), b = std::max(0.0f, cy - inset);
            for (int i = 0; i < segments_; ++i) {
                const float t = 2 * Pi * static_cast<float>(i) / static_cast<float>(segments_);
                out.emplace_back(cx + a * std::cos(t), cy + b * std::sin(t));
            }
            break;
        }
        case DrawShape::Diamond: {
            // Moving a side inwards by inset pulls its tips in by more than that. With cx = 4, cy
            // = 3 and inset 1, edge is 5, a is 4 - 5/3 and b is 3 - 5/4, which leaves a border 1
            // wide.
            const float edge = std::sqrt(cx * cx + cy * cy);
            const float a = std::max(0.0f, cx - (cy > 0 ? inset * edge / cy : cx));
            const float b = std::max(0.0f, cy - (cx > 0 ? inset * edge / cx : cy));
            out.insert(out.end(), {{cx, cy - b}, {cx + a, cy}, {cx, cy + b}, {cx - a, cy}});
            break;
        }
        case DrawShape::Triangle: {
            // Pointing up; the inset one shrinks towards the incentre so the border is even.
            const Vector2 p0(0, 0), p1(w, 0), p2(cx, h);
            const float side = std::sqrt(cx * cx + h * h);
            const float perimeter = w + 2 * side;
            // Each corner is weighted by the length of the side opposite. For w = 6 and h = 4,
            // side is 5, the incentre (3, 1.5) and the inradius 1.5; an inset of 0.5 gives f = 2/3
            // and moves corner (0, 0) to (1, 0.5).
            const Vector2 in((w * p2.x + side * p0.x + side * p1.x) / perimeter, (w * p2.y) / perimeter);
            const float inradius = perimeter > 0 ? w * h / perimeter : 0.0f;
            const float f = inradius > 0 ? std::max(0.0f, (inradius - inset) / inradius) : 0.0f;
            for (const Vector2& p : {p0, p1, p2}) out.emplace_back(in.x + (p.x - in.x) * f, in.y + (p.y - in.y) * f);
            break;
        }
    }
}

// A clear colour, an empty fill or a quad without area adds nothing. outlineOf relies on this when
// it divides by the triangle's perimeter.
void ShapeMesh::append(const DrawCommand& c, const Letterbox& view, std::vector<SDL_Vertex>& out) {
    if (c.color.a <= 0.0f) return;
    if (c.fill != DrawFill::Full && c.fillAmount <= 0.0f) return;
    const float w = (c.quad[3] - c.quad[0]).magnitude();
    const float h = (c.quad[1] - c.quad[0]).magnitude();
    if (w <= 0.0f || h <= 0.0f) return;

    // Enough segments that a curve looks round at its size on screen.
    const float onScreen = std::max(w, h) * view.scale;
    // One segment for two window pixels of the longer side: 40 pixels give 20, 150 are held at 64.
    segments_ = std::clamp(static_cast<int>(onScreen * 0.5f), 8, 64);
    scale_ = view.scale;

    outlineOf(c.shape, w, h, 0.0f, outer_);
    triangles_.clear();
    const float amount = std::clamp(c.fillAmount, 0.0f, 1.0f);
    const bool partly = c.fill != DrawFill::Full && amount < 1.0f;
    // The fan of a filled shape and the wedges of an outline both turn about this point, so the
    // two uncover alike.
    const Vector2 centre = c.shape == DrawShape::Triangle ? Vector2(w * 0.5f, h * 0.4f) : Vector2(w * 0.5f, h * 0.5f);

    // A filled shape is one polygon cut to its fill first, its triangles sharing corners, so
    // the software rasteriser leaves no seams.
    if (c.outline <= 0.0f) {
        if (partly && c.fill == DrawFill::Radial) {
            radialFan(centre, amount, !c.fillOrigin);
        } else {
            if (partly) {
                // The same cut as clip, on vectors because an ellipse of up to 64 points would
                // overrun Polygon. inner_ is free for it, as a filled shape has no inner edge.
                const HalfPlane keep = linearFill(c, amount, w, h);
                inner_.clear();
                for (size_t i = 0; i < outer_.size(); ++i) {
                    const Vector2& a = outer_[i];
                    const Vector2& b = outer_[(i + 1) % outer_.size()];
                    const float da = keep.at(a), db = keep.at(b);
                    if (da >= 0) inner_.push_back(a);
                    if ((da >= 0) != (db >= 0)) {
                        const float t = da / (da - db);
                        inner_.emplace_back(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
                    }
                }
                outer_.swap(inner_);
            }
            // A zig-zag strip: small triangles, where a fan from one corner stretches each across the shape.
            size_t i = 0, j = outer_.size() > 2 ? outer_.size() - 1 : 0;
            // i climbs and j falls until they are neighbours, so four points give (0, 1, 3) and
            // (1, 2, 3). Fewer than three points, as when a cut leaves nothing, give no triangle.
            // The outline must be convex for this.
            for (bool front = true; j >= i + 2; front = !front) {
                if (front) {
                    triangles_.insert(triangles_.end(), {outer_[i], outer_[i + 1], outer_[j]});
                    ++i;
                } else {
                    triangles_.insert(triangles_.end(), {outer_[i], outer_[j - 1], outer_[j]});
                    --j;
                }
            }
        }
        emitTriangles(c, view, w, h, out, nullptr, 0, 0);
        return;
    }

    outlineOf(c.shape, w, h, c.outline, inner_);
    const size_t n = outer_.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        triangles_.insert(triangles_.end(), {outer_[i], outer_[j], inner_[j], outer_[i], inner_[j], inner_[i]});
    }
    if (!partly) {
        emitTriangles(c, view, w, h, out, nullptr, 0, 0);
        return;
    }
    // An outline partly shown: its triangles cut by up to two convex regions.
    std::array<std::array<HalfPlane, 2>, 2> regions{};
    std::array<int, 2> planes{0, 0};
    int regionCount = 1;
    if (c.fill != DrawFill::Radial) {
        regions[0][0] = linearFill(c, amount, w, h);
        planes[0] = 1;
    } else {
        // From the top, clockwise (or the other way), in wedges of at most half a turn.
        const bool cw = !c.fillOrigin;
        auto dir = [&](float angle) { return Vector2(cw ? std::sin(angle) : -std::sin(angle), std::cos(angle)); };
        const float sweep = amount * 2 * Pi;
        const float first = std::min(sweep, Pi);
        // Each wedge keeps what lies between its two rays; at amount 0.25 clockwise, the upper
        // right quarter. Two half-planes cannot hold more than half a turn: at 0.75 a single wedge
        // would keep only the lower right quarter, hence the second one from Pi to sweep.
        regions[0] = {sideOf(centre, dir(0), cw), sideOf(centre, dir(first), !cw)};
        planes[0] = 2;
        if (sweep > Pi) {
            regions[1] = {sideOf(centre, dir(Pi), cw), sideOf(centre, dir(sweep), !cw)};
            planes[1] = 2;
            regionCount = 2;
        }
    }
    emitTriangles(c, view, w, h, out, regions.data(), planes.data(), regionCount);
}

// An unset origin keeps the left or bottom part, a set one the right or top. With w = 200 and
// amount 0.25 that is x <= 50 or x >= 150. Anything not Horizontal counts as vertical, so radial
// fills must not come here.
HalfPlane ShapeMesh::linearFill(const DrawCommand& c, float amount, float w, float h) {
    if (c.fill == DrawFill::Horizontal)
        return c.fillOrigin ? HalfPlane{1, 0, -(1 - amount) * w} : HalfPlane{-1, 0, amount * w};
    return c.fillOrigin ? HalfPlane{0, 1, -(1 - amount) * h} : HalfPlane{0, -1, amount * h};
}

// Joins the centre to each outline corner the sweep passes, with boundaryAt giving the two end
// points. A 10 by 10 square at 0.25 clockwise has the rim (5, 10), (10, 10), (10, 5), so two
// triangles.
void ShapeMesh::radialFan(const Vector2& centre, float amount, bool clockwise) {
    const float sweep = amount * 2 * Pi;
    // Angles from the top in the fill's direction; every shape is star-shaped about its centre.
    auto angleOf = [&](const Vector2& p) {
        float a = std::atan2(p.x - centre.x, p.y - centre.y);
        if (!clockwise) a = -a;
        return a < 0 ? a + 2 * Pi : a;
    };
    auto boundaryAt = [&](float angle) {
        const Vector2 d(clockwise ? std::sin(angle) : -std::sin(angle), std::cos(angle));
        float best = 0.0f;
        for (size_t i = 0; i < outer_.size(); ++i) {
            const Vector2& a = outer_[i];
            const Vector2 e = outer_[(i + 1) % outer_.size()] - a;
            const float den = d.x * e.y - d.y * e.x;
            if (std::abs(den) < 1e-9f) continue;
            const Vector2 ac = a - centre;
            // Solves centre + d * t = a + e * s. d has length 1, so t is the distance from the
            // centre, and edges behind it come out negative and lose to best. The slack on s keeps
            // a ray through a corner from slipping between two edges.
            const float t = (ac.x * e.y - ac.y * e.x) / den;
            const float s = (ac.x * d.y - ac.y * d.x) / den;
            if (t > best && s >= -1e-4f && s <= 1 + 1e-4f) best = t;
        }
        return Vector2(centre.x + d.x * best, centre.y + d.y * best);
    };
    sorted_.clear();
    for (const Vector2& p : outer_) {
        const float a = angleOf(p);
        // Corners on the first or last ray are left out: boundaryAt already gives those points,
        // and they would add empty triangles.
        if (a > 1e-5f && a < sweep - 1e-5f) sorted_.emplace_back(a, p);
    }
    std::sort(sorted_.begin(), sorted_.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    Vector2 previous = boundaryAt(0.0f);
    for (const auto& [a, p] : sorted_) {
        triangles_.insert(triangles_.end(), {centre, previous, p});
        previous = p;
    }
    triangles_.insert(triangles_.end(), {centre, previous, boundaryAt(sweep)});
}

// With regionCount 0 the triangles go out whole and regions may be null. Otherwise each region
// cuts the original triangle afresh and the pieces add up. Cutting comes before the mapping, so a
// fill turns with its quad.
void ShapeMesh::emitTriangles(const DrawCommand& c, const Letterbox& view, float w, float h,
                              std::vector<SDL_Vertex>& out, const std::array<HalfPlane, 2>* regions,
                              const int* planes, int regionCount) {
    const DrawQuad& q = c.quad;
    const SDL_Color color{channel(c.color.r), channel(c.color.g), channel(c.color.b), channel(c.color.a)};
    auto emit = [&](const Vector2& local) {
        const Vector2 p = view.toWindow(onQuad(q, w, h, local));
        // On a 1/256 pixel grid: an edge a hair off a pixel boundary made the software
        // renderer drop part of the row beside it (a rounded button's bottom row, half gone).
        auto grid = [](float v) {
            const float scaled = v * 256.0f;
            // Past int's range (or NaN) the cast would be undefined; such a vertex is far off
            // screen, kept as it is.
            if (!(std::fabs(scaled) < 2.0e9f)) return v;
            // The cast drops the fraction, so half is added away from zero first: 10.001 becomes
            // 2560.256, then 2560, then 10.
            return static_cast<float>(static_cast<int>(scaled + (scaled < 0.0f ? -0.5f : 0.5f))) / 256.0f;
        };
        out.push_back(SDL_Vertex{SDL_FPoint{grid(p.x), grid(p.y)}, color, SDL_FPoint{0, 0}});
    };
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        if (regionCount == 0) {
            for (size_t k = 0; k < 3; ++k) emit(triangles_[t + k]);
            continue;
        }
        for (int r = 0; r < regionCount; ++r) {
            Polygon a{}, b{};
            a[0] = triangles_[t];
            a[1] = triangles_[t + 1];
            a[2] = triangles_[t + 2];
            int count = 3;
            for (int p = 0; p < planes[r] && count > 0; ++p) {
                count = clip(a, count, regions[r][p], b);
                a = b;
            }
            // A cut triangle stays convex, so a fan from its first corner covers it: five corners
            // give three triangles, and zero give none.
            for (int k = 1; k + 1 < count; ++k) {
                emit(a[0]);
                emit(a[k]);
                emit(a[k + 1]);
            }
        }
    }
}

}  // namespace engine
