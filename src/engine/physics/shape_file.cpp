// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "engine/physics/shape_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>

#include "platform/platform.h"

namespace engine::physics {
namespace {

constexpr float kPi = 3.14159265358979323846f;

/// Splits text into whitespace-separated words without copying.
class Words {
public:
    explicit Words(std::string_view text) : text_(text) {}
    bool Next(std::string_view* word) {
        while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
        if (pos_ >= text_.size()) return false;
        size_t start = pos_;
        while (pos_ < text_.size() && !IsSpace(text_[pos_])) ++pos_;
        *word = text_.substr(start, pos_ - start);
        return true;
    }
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

bool ToFloat(std::string_view word, float* out) {
    if (!word.empty() && word[0] == '+') word.remove_prefix(1);
    float v = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

bool ToInt(std::string_view word, int64_t* out) {
    if (!word.empty() && word[0] == '+') word.remove_prefix(1);
    int64_t v = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size()) return false;
    *out = v;
    return true;
}

/// PLY list counts and indices may be written as floats by some exporters ("3.0").
bool ToIndex(std::string_view word, int64_t* out) {
    if (ToInt(word, out)) return true;
    float f = 0;
    if (!ToFloat(word, &f) || f != std::floor(f) || std::fabs(f) > 1e9f) return false;
    *out = static_cast<int64_t>(f);
    return true;
}

std::string LineError(int line, const char* what) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "line %d: %s", line, what);
    return buf;
}

bool EndsWithNoCase(const std::string& s, const char* suffix) {
    size_t n = std::char_traits<char>::length(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char a = s[s.size() - n + i], b = suffix[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

}  // namespace

float ShapeSet::Area() const {
    double area = 0;
    for (const ShapeCircle& c : circles) area += kPi * c.radius * c.radius;
    for (const ShapePolygon& p : polygons) {
        double twice = 0;
        for (int i = 0; i < p.count; ++i) {
            int j = (i + 1) % p.count;
            twice += double(p.x[i]) * p.z[j] - double(p.x[j]) * p.z[i];
        }
        area += twice / 2;
    }
    return static_cast<float>(area);
}

float ShapeSet::NarrowestWidth() const {
    float narrowest = 0;
    auto take = [&](float w) { narrowest = (narrowest == 0) ? w : std::min(narrowest, w); };
    for (const ShapeCircle& c : circles) take(2 * c.radius);
    for (const ShapePolygon& p : polygons) {
        // The width of a convex polygon is its smallest extent across one of its edges.
        float width = 0;
        for (int i = 0; i < p.count; ++i) {
            int j = (i + 1) % p.count;
            float ex = p.x[j] - p.x[i], ez = p.z[j] - p.z[i];
            float len = std::sqrt(ex * ex + ez * ez);
            float far = 0;
            for (int k = 0; k < p.count; ++k)
                far = std::max(far, std::fabs(ex * (p.z[k] - p.z[i]) - ez * (p.x[k] - p.x[i])) / len);
            width = (i == 0) ? far : std::min(width, far);
        }
        take(width);
    }
    return narrowest;
}

bool MakeConvexPolygon(const float* x, const float* z, int count, ShapePolygon* out) {
    if (count < 3 || count > ShapePolygon::kMaxCorners) return false;
    float px[ShapePolygon::kMaxCorners], pz[ShapePolygon::kMaxCorners];
    double twice = 0;
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(z[i])) return false;
        int j = (i + 1) % count;
        twice += double(x[i]) * z[j] - double(x[j]) * z[i];
    }
    if (std::fabs(twice) / 2 < kMinProjectedArea) return false;
    // Counter-clockwise in (x, z), as the solver wants it.
    for (int i = 0; i < count; ++i) {
        int k = twice > 0 ? i : count - 1 - i;
        px[i] = x[k];
        pz[i] = z[k];
    }
    // Drop corners that lie on the line of their neighbours; every other turn must be left.
    ShapePolygon poly;
    for (int i = 0; i < count; ++i) {
        int prev = (i + count - 1) % count, next = (i + 1) % count;
        double ax = px[i] - px[prev], az = pz[i] - pz[prev];
        double bx = px[next] - px[i], bz = pz[next] - pz[i];
        double cross = ax * bz - az * bx;
        double scale = std::sqrt((ax * ax + az * az) * (bx * bx + bz * bz));
        if (std::fabs(cross) <= 1e-6 * scale) continue;
        if (cross < 0) return false;
        poly.x[poly.count] = px[i];
        poly.z[poly.count] = pz[i];
        ++poly.count;
    }
    if (poly.count < 3) return false;
    // A star-shaped outline can turn left at every corner and still wind twice.
    double turned = 0;
    for (int i = 0; i < poly.count; ++i) {
        int prev = (i + poly.count - 1) % poly.count, next = (i + 1) % poly.count;
        double a = std::atan2(poly.z[i] - poly.z[prev], poly.x[i] - poly.x[prev]);
        double b = std::atan2(poly.z[next] - poly.z[i], poly.x[next] - poly.x[i]);
        double d = b - a;
        while (d <= -kPi) d += 2 * kPi;
        while (d > kPi) d -= 2 * kPi;
        turned += d;
    }
    if (std::fabs(turned - 2 * kPi) > 1e-3) return false;
    for (int i = 0; i < poly.count; ++i)
        for (int k = i + 1; k < poly.count; ++k) {
            float dx = poly.x[k] - poly.x[i], dz = poly.z[k] - poly.z[i];
            if (dx * dx + dz * dz < kMinEdge * kMinEdge) return false;
        }
    *out = poly;
    return true;
}

bool ParseSpg(std::string_view text, ShapeSet* out, std::string* error) {
    ShapeSet set;
    bool sawMagic = false;
    int lineNumber = 0;
    size_t pos = 0;
    auto fail = [&](const std::string& why) {
        *out = ShapeSet{};
        if (error) *error = why;
        return false;
    };
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        size_t hash = line.find('#');
        if (hash != std::string_view::npos) line = line.substr(0, hash);

        std::string_view words[2 + 2 * ShapePolygon::kMaxCorners + 1];
        int count = 0;
        Words reader(line);
        std::string_view w;
        while (reader.Next(&w)) {
            if (count == static_cast<int>(std::size(words))) return fail(LineError(lineNumber, "too many values"));
            words[count++] = w;
        }
        if (count == 0) continue;

        if (!sawMagic) {
            if (count != 2 || words[0] != "spg" || words[1] != "1")
                return fail(LineError(lineNumber, "not an \"spg 1\" shape file"));
            sawMagic = true;
            continue;
        }
        if (words[0] == "friction") {
            float f = 0;
            if (count != 2 || !ToFloat(words[1], &f) || f < 0)
                return fail(LineError(lineNumber, "friction needs one number of 0 or more"));
            set.friction = f;
        } else if (words[0] == "circle") {
            ShapeCircle c;
            if (count != 4 || !ToFloat(words[1], &c.x) || !ToFloat(words[2], &c.z) || !ToFloat(words[3], &c.radius) ||
                c.radius < kMinEdge / 2)
                return fail(LineError(lineNumber, "circle needs x, z and a radius above 0"));
            set.circles.push_back(c);
        } else if (words[0] == "poly") {
            int64_t n = 0;
            if (count < 2 || !ToInt(words[1], &n) || n < 3 || n > ShapePolygon::kMaxCorners)
                return fail(LineError(lineNumber, "poly needs 3 to 8 corners"));
            if (count != 2 + 2 * n) return fail(LineError(lineNumber, "poly corner count does not match its values"));
            float x[ShapePolygon::kMaxCorners], z[ShapePolygon::kMaxCorners];
            for (int i = 0; i < n; ++i)
                if (!ToFloat(words[2 + 2 * i], &x[i]) || !ToFloat(words[3 + 2 * i], &z[i]))
                    return fail(LineError(lineNumber, "poly corner is not a number"));
            ShapePolygon poly;
            if (!MakeConvexPolygon(x, z, static_cast<int>(n), &poly))
                return fail(LineError(lineNumber, "poly is not convex or is too small"));
            set.polygons.push_back(poly);
        } else {
            return fail(LineError(lineNumber, "unknown statement"));
        }
    }
    if (!sawMagic) return fail("empty file");
    if (set.Empty()) return fail("no circle or poly");
    *out = std::move(set);
    return true;
}

namespace {

struct PlyProperty {
    bool list = false;
    std::string_view name;
};

struct PlyElement {
    std::string_view name;
    int64_t count = 0;
    std::vector<PlyProperty> properties;
};

}  // namespace

bool ParsePly(std::string_view text, ShapeSet* out, std::string* error) {
    auto fail = [&](const std::string& why) {
        *out = ShapeSet{};
        if (error) *error = why;
        return false;
    };
    // Header, line by line.
    std::vector<PlyElement> elements;
    size_t pos = 0;
    int lineNumber = 0;
    bool ascii = false, ended = false;
    while (pos < text.size() && !ended) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        Words words(line);
        std::string_view w[6];
        int count = 0;
        std::string_view word;
        while (count < 6 && words.Next(&word)) w[count++] = word;
        if (lineNumber == 1) {
            if (count != 1 || w[0] != "ply") return fail("not a PLY file");
            continue;
        }
        if (count == 0 || w[0] == "comment" || w[0] == "obj_info") continue;
        if (w[0] == "format") {
            if (count < 2 || w[1] != "ascii") return fail(LineError(lineNumber, "only ASCII PLY is read"));
            ascii = true;
        } else if (w[0] == "element") {
            int64_t n = 0;
            if (count != 3 || !ToInt(w[2], &n) || n < 0) return fail(LineError(lineNumber, "bad element"));
            elements.push_back({w[1], n, {}});
        } else if (w[0] == "property") {
            if (elements.empty()) return fail(LineError(lineNumber, "property before any element"));
            if (count >= 2 && w[1] == "list") {
                if (count != 5) return fail(LineError(lineNumber, "bad list property"));
                elements.back().properties.push_back({true, w[4]});
            } else {
                if (count != 3) return fail(LineError(lineNumber, "bad property"));
                elements.back().properties.push_back({false, w[2]});
            }
        } else if (w[0] == "end_header") {
            ended = true;
        } else {
            return fail(LineError(lineNumber, "unknown header line"));
        }
    }
    if (!ended) return fail("no end_header");
    if (!ascii) return fail("no format line");

    // Body: the values of every element in header order.
    Words body(text.substr(std::min(pos, text.size())));
    std::vector<float> vx, vz;
    ShapeSet set;
    // A solid's top and bottom project onto the same triangles: each is kept once.
    std::set<std::array<float, 6>> seen;
    bool sawVertices = false, sawFaces = false;
    std::string_view word;
    for (const PlyElement& element : elements) {
        bool isVertex = element.name == "vertex";
        bool isFace = element.name == "face";
        int ix = -1, iz = -1, iface = -1;
        for (size_t p = 0; p < element.properties.size(); ++p) {
            const PlyProperty& prop = element.properties[p];
            if (isVertex && !prop.list && prop.name == "x") ix = static_cast<int>(p);
            if (isVertex && !prop.list && prop.name == "z") iz = static_cast<int>(p);
            if (isFace && prop.list && (prop.name == "vertex_indices" || prop.name == "vertex_index"))
                iface = static_cast<int>(p);
        }
        // An item with properties takes at least one word each, so a count beyond the file's
        // size cannot be true; one without properties would loop that many times for nothing.
        if (element.count > static_cast<int64_t>(text.size())) return fail("element count beyond the file");
        if (isVertex) {
            if (ix < 0 || iz < 0) return fail("vertex element without x and z");
            vx.reserve(static_cast<size_t>(element.count));
            vz.reserve(static_cast<size_t>(element.count));
            sawVertices = true;
        }
        if (isFace) {
            if (iface < 0) return fail("face element without vertex_indices");
            if (!sawVertices) return fail("faces before vertices");
            sawFaces = true;
        }
        for (int64_t n = 0; n < element.count; ++n) {
            float x = 0, z = 0;
            for (size_t p = 0; p < element.properties.size(); ++p) {
                const PlyProperty& prop = element.properties[p];
                if (!prop.list) {
                    if (!body.Next(&word)) return fail("file ends inside the data");
                    if (static_cast<int>(p) == ix && !ToFloat(word, &x)) return fail("vertex x is not a number");
                    if (static_cast<int>(p) == iz && !ToFloat(word, &z)) return fail("vertex z is not a number");
                    continue;
                }
                int64_t items = 0;
                if (!body.Next(&word) || !ToIndex(word, &items) || items < 0) return fail("bad list length");
                if (static_cast<int>(p) != iface) {
                    for (int64_t k = 0; k < items; ++k)
                        if (!body.Next(&word)) return fail("file ends inside the data");
                    continue;
                }
                if (items < 3) return fail("face with fewer than 3 corners");
                int64_t first = 0, prev = 0;
                for (int64_t k = 0; k < items; ++k) {
                    int64_t index = 0;
                    if (!body.Next(&word) || !ToIndex(word, &index)) return fail("bad face index");
                    if (index < 0 || index >= static_cast<int64_t>(vx.size())) return fail("face index out of range");
                    if (k == 0) first = index;
                    if (k >= 2) {
                        // A fan of triangles, each projected onto x-z.
                        float tx[3] = {vx[first], vx[prev], vx[index]};
                        float tz[3] = {vz[first], vz[prev], vz[index]};
                        float twice = (tx[1] - tx[0]) * (tz[2] - tz[0]) - (tx[2] - tx[0]) * (tz[1] - tz[0]);
                        ShapePolygon tri;
                        if (std::fabs(twice) / 2 >= kMinProjectedArea && MakeConvexPolygon(tx, tz, 3, &tri)) {
                            std::array<std::pair<float, float>, 3> corners = {
                                {{tx[0], tz[0]}, {tx[1], tz[1]}, {tx[2], tz[2]}}};
                            std::sort(corners.begin(), corners.end());
                            std::array<float, 6> key = {corners[0].first,  corners[0].second, corners[1].first,
                                                        corners[1].second, corners[2].first,  corners[2].second};
                            if (seen.insert(key).second) set.polygons.push_back(tri);
                        }
                    }
                    prev = index;
                }
            }
            if (isVertex) {
                vx.push_back(x);
                vz.push_back(z);
            }
        }
    }
    if (!sawFaces) return fail("no face element");
    if (set.Empty()) return fail("no triangle lies flat in the x-z plane");
    *out = std::move(set);
    return true;
}

bool LoadShapeFile(const std::string& path, ShapeSet* out, bool* isStatic, std::string* error) {
    *out = ShapeSet{};
    bool ply = EndsWithNoCase(path, ".ply");
    if (isStatic) *isStatic = ply;
    if (!ply && !EndsWithNoCase(path, ".spg")) {
        if (error) *error = "not a .spg or .ply shape file";
        return false;
    }
    std::vector<uint8_t> bytes;
    std::string problem;
    if (!platform::ReadFile(path, kMaxShapeFileBytes, &bytes, &problem)) {
        if (error) *error = problem;
        return false;
    }
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return ply ? ParsePly(text, out, error) : ParseSpg(text, out, error);
}

}  // namespace engine::physics
