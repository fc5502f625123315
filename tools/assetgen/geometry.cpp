// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "geometry.h"

#include <algorithm>
#include <cmath>

namespace ag {
namespace {
constexpr float kPi = 3.14159265f;

// Shoelace sum over the edges p[j] to p[i], j starting at the last point so that the closing edge
// counts too. With x right and y up the result is positive for a counter-clockwise outline: the
// square (0,0), (1,0), (1,1), (0,1) gives 1. An empty outline gives 0, since the loop never runs.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
    return a / 2;
}

// Ear clipping of a simple polygon (counter-clockwise), giving index triples.
std::vector<std::array<uint32_t, 3>> Triangulate(const std::vector<Vec2>& p) {
    // The triples index p itself, not the shrinking list idx, so a caller can add its own vertex
    // base to them. A full run on n points gives n - 2 triangles; fewer than three points give
    // none.
    std::vector<std::array<uint32_t, 3>> out;
    std::vector<uint32_t> idx(p.size());
    for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<uint32_t>(i);
    auto cross = [&](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    int guard = 0;
    while (idx.size() > 3 && guard++ < 10000) {
        bool cut = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            const uint32_t a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i], c = idx[(i + 1) % idx.size()];
            // In a counter-clockwise outline only a corner with a positive cross product is
            // convex. Reflex and straight corners are passed over until cutting their neighbours
            // changes them.
            if (cross(p[a], p[b], p[c]) <= 1e-9f) continue;
            bool inside = false;
            for (uint32_t k : idx) {
                if (k == a || k == b || k == c) continue;
                // The >= also counts a point lying on the triangle's border, so an ear is not cut
                // through a vertex that touches it.
                if (cross(p[a], p[b], p[k]) >= 0 && cross(p[b], p[c], p[k]) >= 0 && cross(p[c], p[a], p[k]) >= 0) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            out.push_back({a, b, c});
            idx.erase(idx.begin() + static_cast<long>(i));
            cut = true;
            break;
        }
        // With no ear left, another pass would find the same, so the triangles cut so far are
        // returned and the rest of the outline stays open.
        if (!cut) break;
    }
    if (idx.size() == 3) out.push_back({idx[0], idx[1], idx[2]});
    return out;
}

// Appends one flat face at z to whatever the part already holds, hence the base offset. The bounds
// come from the caller, so an inset outline can share the texture mapping of the full one; w and h
// must not be zero. v is 0 at the top edge (largest y) and 1 at the bottom.
void Cap(Part& part, const std::vector<Vec2>& poly, float z, bool front, float minX, float minY, float w, float h) {
    const auto base = static_cast<uint32_t>(part.verts.size());
    const V3 n = front ? V3{0, 0, -1} : V3{0, 0, 1};
    for (const Vec2& q : poly) part.verts.push_back({{q.x, q.y, z}, n, (q.x - minX) / w, 1 - (q.y - minY) / h});
    for (auto t : Triangulate(poly)) {
        // Counter-clockwise from the viewer at -z: a front face needs a clockwise order.
        if (front)
            part.tris.push_back({base + t[0], base + t[2], base + t[1]});
        else
            part.tris.push_back({base + t[0], base + t[1], base + t[2]});
    }
}

}  // namespace

// c is the centre and h the half extents. Each face lists its corners clockwise as seen from
// outside, starting at that view's top left; changing the order of one face would turn it inside
// out.
Part Box(V3 c, V3 h) {
    Part p;
    const V3 a{c.x - h.x, c.y - h.y, c.z - h.z}, b{c.x + h.x, c.y + h.y, c.z + h.z};
    p.Quad({a.x, b.y, a.z}, {b.x, b.y, a.z}, {b.x, a.y, a.z}, {a.x, a.y, a.z});  // front (-z)
    p.Quad({b.x, b.y, b.z}, {a.x, b.y, b.z}, {a.x, a.y, b.z}, {b.x, a.y, b.z});  // back
    p.Quad({a.x, b.y, b.z}, {b.x, b.y, b.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z});  // top
    p.Quad({a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, a.y, b.z}, {a.x, a.y, b.z});  // bottom
    p.Quad({a.x, b.y, b.z}, {a.x, b.y, a.z}, {a.x, a.y, a.z}, {a.x, a.y, b.z});  // left
    p.Quad({b.x, b.y, a.z}, {b.x, b.y, b.z}, {b.x, a.y, b.z}, {b.x, a.y, a.z});  // right
    return p;
}

// a0 is in degrees from +y, positive towards +x. With n = 4, a0 = 0 puts the first corner at (0,
// r) and the next at (-r, 0); a0 = 45 gives a square with sides along the axes.
std::vector<Vec2> RegularPolygon(int n, float r, float a0) {
    std::vector<Vec2> out;
    for (int i = 0; i < n; ++i) {
        // Counter-clockwise seen from -z (x right, y up): angles grow from +y towards -x.
        const float a = (a0 - 360.0f * i / n) * kPi / 180;
        out.push_back({r * std::sin(a), r * std::cos(a)});
    }
    return out;
}

// Four quarter arcs, counter-clockwise from (hw, hh - r), with seg + 1 points each; the straight
// sides are simply the gaps between arcs. seg must be at least 1, because it divides, and r no
// more than hw or hh, or the arc centres would change sides.
std::vector<Vec2> RoundedRect(float hw, float hh, float r, int seg) {
    std::vector<Vec2> out;
    const Vec2 centres[4] = {{hw - r, hh - r}, {-hw + r, hh - r}, {-hw + r, -hh + r}, {hw - r, -hh + r}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= seg; ++i) {
            const float a = (90.0f * c + 90.0f * i / seg) * kPi / 180;
            out.push_back({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
        }
    return out;
}

Part Extrude(const std::vector<Vec2>& polyIn, float z0, float z1) {
    std::vector<Vec2> poly = polyIn;
    // Both the ear clipping and the outward facing of the side quads depend on a counter-clockwise
    // outline, so either direction is accepted and turned here.
    if (SignedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (auto q : poly)
        minX = std::min(minX, q.x), maxX = std::max(maxX, q.x), minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    Part p;
    // The front cap must come first and the back cap second: the u pass below skips the first two
    // outlines' worth of vertices, and ExtrudeBevelled cuts the front cap off by its position.
    Cap(p, poly, z0, true, minX, minY, maxX - minX, maxY - minY);
    Cap(p, poly, z1, false, minX, minY, maxX - minX, maxY - minY);
    float len = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        const float l = std::hypot(b.x - a.x, b.y - a.y);
        // u holds the plain distance along the outline for now, as the total is known only after
        // the loop. The last quad ends at the full length instead of returning to 0, so the
        // texture does not run backwards across the closing side.
        p.Quad({a.x, a.y, z0}, {b.x, b.y, z0}, {b.x, b.y, z1}, {a.x, a.y, z1},
               {len, 0, len + l, 0, len + l, 1, len, 1});
        len += l;
    }
    // Sides: u along the outline (normalised).
    for (size_t i = 2 * poly.size(); i < p.verts.size(); ++i) p.verts[i].u /= std::max(len, 1e-6f);
    return p;
}

// Replaces the front edge of an extrusion by a slope running from the inset outline at z0 to the
// full outline at z0 + bevel. Neighbouring points must differ, since edge lengths are divided by,
// and z1 should lie beyond z0 + bevel.
Part ExtrudeBevelled(const std::vector<Vec2>& polyIn, float z0, float z1, float bevel) {
    std::vector<Vec2> poly = polyIn;
    if (SignedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
    // Inner outline: each corner moved along its bisector.
    std::vector<Vec2> inner;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
        float e1x = b.x - a.x, e1y = b.y - a.y, e2x = c.x - b.x, e2y = c.y - b.y;
        const float l1 = std::hypot(e1x, e1y), l2 = std::hypot(e2x, e2y);
        e1x /= l1, e1y /= l1, e2x /= l2, e2y /= l2;
        // Inward normals of a counter-clockwise outline.
        const float n1x = -e1y, n1y = e1x, n2x = -e2y, n2y = e2x;
        float bx = n1x + n2x, by = n1y + n2y;
        const float bl = std::hypot(bx, by);
        bx /= bl, by /= bl;
        // Moving by bevel / cos(half the turn) insets both edges by exactly bevel. At a right
        // angle the dot product is 0.707, so a bevel of 0.5 moves the corner (4, 2) by 0.707 to
        // (3.5, 1.5). The floor of 0.3 stops sharp corners from shooting inwards, at 3.3 times the
        // bevel.
        const float k = bevel / std::max(0.3f, bx * n1x + by * n1y);
        inner.push_back({b.x + bx * k, b.y + by * k});
    }
    // poly is already counter-clockwise, so Extrude keeps its order and its front cap is exactly
    // vertices 0 to n - 1.
    Part p = Extrude(poly, z0 + bevel, z1);
    // Drop the front cap of the plain extrusion (its first n vertices) and lay the bevel.
    Part out;
    out.verts.assign(p.verts.begin() + static_cast<long>(n), p.verts.end());
    // Front cap triangles use only indices below n and the others none of them, so this test drops
    // whole faces; the remaining indices move down by n to match the shortened vertex list.
    for (auto t : p.tris)
        if (t[0] >= n && t[1] >= n && t[2] >= n)
            out.tris.push_back({t[0] - uint32_t(n), t[1] - uint32_t(n), t[2] - uint32_t(n)});
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (auto q : poly)
        minX = std::min(minX, q.x), maxX = std::max(maxX, q.x), minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    // The smaller cap takes the full outline's bounds, and the bevel quads use the same formula,
    // so a picture on the front runs on over the slope without a jump.
    Cap(out, inner, z0, true, minX, minY, maxX - minX, maxY - minY);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % n], ia = inner[i], ib = inner[(i + 1) % n];
        auto uv = [&](Vec2 q) {
            return std::array<float, 2>{(q.x - minX) / (maxX - minX), 1 - (q.y - minY) / (maxY - minY)};
        };
        const auto ua = uv(a), ub = uv(b), uia = uv(ia), uib = uv(ib);
        out.Quad({ia.x, ia.y, z0}, {ib.x, ib.y, z0}, {b.x, b.y, z0 + bevel}, {a.x, a.y, z0 + bevel},
                 {uia[0], uia[1], uib[0], uib[1], ub[0], ub[1], ua[0], ua[1]});
    }
    return out;
}

// Rings run from the +y pole (v = 0) to the -y pole, columns from -z towards +x. Each ring repeats
// its first position at i = seg with u = 1, so the texture closes without squeezing back to 0.
// seg, rings and the radii must not be zero.
Part Ellipsoid(V3 c, V3 r, int seg, int rings) {
    Part p;
    for (int j = 0; j <= rings; ++j) {
        const float th = kPi * j / rings;
        for (int i = 0; i <= seg; ++i) {
            const float ph = 2 * kPi * i / seg;
            // The poles are set exactly because the float sine of pi is not quite zero, which
            // would leave a tiny open ring there.
            const float st = (j == 0 || j == rings) ? 0.0f : std::sin(th),
                        ct = j == 0 ? 1.0f : (j == rings ? -1.0f : std::cos(th));
            const V3 unit{st * std::sin(ph), ct, -st * std::cos(ph)};
            const V3 pos{c.x + unit.x * r.x, c.y + unit.y * r.y, c.z + unit.z * r.z};
            // The normal divides by the radii, as the surface gradient does, rather than following
            // the position. For radii (2, 1, 1) and unit (0.707, 0.707, 0) it is (0.447, 0.894,
            // 0), steeper than the direction to the point.
            p.verts.push_back(
                {pos, Normalize({unit.x / r.x, unit.y / r.y, unit.z / r.z}), float(i) / seg, float(j) / rings});
        }
    }
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < seg; ++i) {
            const uint32_t a = j * (seg + 1) + i, b = a + 1, d = a + (seg + 1), e = d + 1;
            p.tris.push_back({a, b, e});
            p.tris.push_back({a, e, d});
        }
    return p;
}

Part Sphere(V3 c, float r, int seg, int rings) { return Ellipsoid(c, {r, r, r}, seg, rings); }

// base is the centre of the bottom; r0 is the radius there and r1 the radius at the top, so r1 = 0
// makes a cone.
Part Cylinder(V3 base, float r0, float r1, float height, int seg, bool caps) {
    Part p;
    for (int i = 0; i <= seg; ++i) {
        const float a = 2 * kPi * i / seg;
        const float sx = std::sin(a), sz = -std::cos(a);
        // This is perpendicular to the slanted side: with r0 = 3, r1 = 0 and height 4 it is 0.8
        // outwards and 0.6 upwards. Equal radii give a level normal.
        const V3 n = Normalize({sx * height, r0 - r1, sz * height});
        p.verts.push_back({{base.x + sx * r0, base.y, base.z + sz * r0}, n, float(i) / seg, 1});
        p.verts.push_back({{base.x + sx * r1, base.y + height, base.z + sz * r1}, n, float(i) / seg, 0});
    }
    for (int i = 0; i < seg; ++i) {
        // Bottom vertices have even indices and top ones odd, so a and b are one column and c and
        // d the next.
        const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        p.tris.push_back({a, b, d});
        p.tris.push_back({a, d, c});
    }
    if (caps) {
        for (int k = 0; k < 2; ++k) {
            const float y = base.y + (k ? height : 0), r = k ? r1 : r0;
            // A cone's tip needs no disc. The discs have vertices of their own because their
            // normals differ from the side's at the rim.
            if (r <= 0) continue;
            const auto centre = static_cast<uint32_t>(p.verts.size());
            const V3 n{0, k ? 1.0f : -1.0f, 0};
            p.verts.push_back({{base.x, y, base.z}, n, 0.5f, 0.5f});
            for (int i = 0; i <= seg; ++i) {
                const float a = 2 * kPi * i / seg;
                p.verts.push_back({{base.x + std::sin(a) * r, y, base.z - std::cos(a) * r},
                                   n,
                                   0.5f + 0.5f * std::sin(a),
                                   0.5f + 0.5f * std::cos(a)});
            }
            for (int i = 0; i < seg; ++i) {
                // The rim runs clockwise seen from below but counter-clockwise from above, so the
                // top disc swaps its last two corners to face outwards.
                if (k)
                    p.tris.push_back({centre, centre + 2 + i, centre + 1 + i});
                else
                    p.tris.push_back({centre, centre + 1 + i, centre + 2 + i});
            }
        }
    }
    return p;
}

// len is the straight part alone; the whole capsule measures len + 2r along z, centred on c.
Part CapsuleZ(V3 c, float r, float len, int seg, int capRings) {
    Part p;
    // Profile from the +z tip to the -z tip: (radius, z).
    std::vector<std::pair<float, float>> prof;
    for (int j = 0; j <= capRings; ++j) {
        const float a = kPi / 2 * j / capRings;
        prof.push_back({r * std::sin(a), len / 2 + r * std::cos(a)});
    }
    // The +z half ended on its widest ring and this one starts on another, so the strip between
    // the two rings is the straight tube.
    for (int j = 0; j <= capRings; ++j) {
        const float a = kPi / 2 + kPi / 2 * j / capRings;
        prof.push_back({r * std::sin(a), -len / 2 + r * std::cos(a)});
    }
    const float total = len + 2 * r;
    for (size_t j = 0; j < prof.size(); ++j) {
        for (int i = 0; i <= seg; ++i) {
            const float a = 2 * kPi * i / seg;  // from +y (the top, seen by the game camera)
            const float dx = std::sin(a), dy = std::cos(a);
            const float rad = prof[j].first, z = prof[j].second;
            // Measured from the centre of the nearer half sphere, and 0 along the tube, so the
            // normals pass smoothly from tube to cap.
            const float zc = z > len / 2 ? z - len / 2 : (z < -len / 2 ? z + len / 2 : 0);
            const V3 n = Normalize({dx * rad, dy * rad, zc});
            // u: 0.5 at the top, 0 and 1 at the sides, mirrored underneath.
            float uu = 0.5f + std::asin(std::clamp(dx, -1.0f, 1.0f)) / kPi;
            // v runs from 0 at the +z tip to 1 at the -z tip: with r = 1 and len = 4 the tube
            // begins at z = 2, where v = (3 - 2) / 6 = 0.17. A seg divisible by four puts vertices
            // right at the sides, where u turns back.
            p.verts.push_back({{c.x + dx * rad, c.y + dy * rad, c.z + z}, n, uu, (total / 2 - z) / total});
        }
    }
    for (size_t j = 0; j + 1 < prof.size(); ++j)
        for (int i = 0; i < seg; ++i) {
            const uint32_t a = static_cast<uint32_t>(j * (seg + 1) + i), b = a + 1, d = a + (seg + 1), e = d + 1;
            p.tris.push_back({a, b, e});
            p.tris.push_back({a, e, d});
        }
    return p;
}

}  // namespace ag
