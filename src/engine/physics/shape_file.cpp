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

// Reads collision shapes from two text formats, line-based .spg and ASCII .ply, into a ShapeSet of
// circles and convex polygons, and measures such sets. LoadShapeFile picks the parser by file
// extension. Both parsers split text with Words, pass polygon corners through MakeConvexPolygon,
// which gives them one winding, and build the result aside, so the caller's set ends up either
// whole or empty. The PLY path reads the header first, since its elements and properties say what
// each later word means, then walks the body as one stream of words.
constexpr float kPi = 3.14159265358979323846f;

/// Splits text into whitespace-separated words without copying.
class Words {
public:
    // The words handed out point into this text, so it must outlive them.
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

// Apart from a leading plus, which from_chars does not take, the whole word must be a finite
// number: "1.5x" leaves a rest and fails, and isfinite turns down "inf" and "nan". On failure *out
// keeps its value.
bool ToFloat(std::string_view word, float* out) {
    if (!word.empty() && word[0] == '+') word.remove_prefix(1);
    float v = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

// A word such as "3.0" fails because parsing stops at the point; a value too large for 64 bits
// fails through ec.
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
    // The bound keeps the cast within int64_t. Negative whole numbers pass, so callers test the
    // sign.
    if (!ToFloat(word, &f) || f != std::floor(f) || std::fabs(f) > 1e9f) return false;
    *out = static_cast<int64_t>(f);
    return true;
}

std::string LineError(int line, const char* what) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "line %d: %s", line, what);
    return buf;
}

// Only s is folded to lower case, so the suffix has to be given in lower case.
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

// Adds up the parts without regard to overlap, so a region covered by two shapes counts twice.
float ShapeSet::Area() const {
    double area = 0;
    for (const ShapeCircle& c : circles) area += kPi * c.radius * c.radius;
    for (const ShapePolygon& p : polygons) {
        // The shoelace sum gives twice the area, positive for counter-clockwise corners: the
        // square (0,0), (2,0), (2,2), (0,2) yields 0 + 4 + 4 + 0 = 8, hence 4.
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
    // Zero stands for no width taken yet, so the first one is stored as it is; an empty set thus
    // returns 0.
    auto take = [&](float w) { narrowest = (narrowest == 0) ? w : std::min(narrowest, w); };
    for (const ShapeCircle& c : circles) take(2 * c.radius);
    for (const ShapePolygon& p : polygons) {
        // The width of a convex polygon is its smallest extent across one of its edges.
        float width = 0;
        for (int i = 0; i < p.count; ++i) {
            int j = (i + 1) % p.count;
            float ex = p.x[j] - p.x[i], ez = p.z[j] - p.z[i];
            float len = std::sqrt(ex * ex + ez * ez);
            // This becomes the distance of the furthest corner from the edge's line, the cross
            // product divided by the edge length. In a 4 by 1 rectangle the long edges give 1 and
            // the short ones 4, so the width is 1.
            float far = 0;
            for (int k = 0; k < p.count; ++k)
                far = std::max(far, std::fabs(ex * (p.z[k] - p.z[i]) - ez * (p.x[k] - p.x[i])) / len);
            width = (i == 0) ? far : std::min(width, far);
        }
        take(width);
    }
    return narrowest;
}

// Accepts corners in either winding and writes *out only on success. The checks build on each
// other: the signed area settles the winding, the winding gives each turn its expected sign, and
// the sum of the turns rules out outlines that go round more than once.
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
        // A clockwise outline is copied backwards: with four corners k runs 3, 2, 1, 0.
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
        // The cross product is both edge lengths times the sine of the turn, so comparing it with
        // scale makes the limit an angle, the same for small and large shapes.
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
        // The difference is brought into the range from -pi to pi: going from 170 to -170 degrees
        // gives -340, which becomes a left turn of 20.
        double d = b - a;
        while (d <= -kPi) d += 2 * kPi;
        while (d > kPi) d -= 2 * kPi;
        turned += d;
    }
    // One trip around turns by 360 degrees. A five-pointed star turns by 144 at each of its 5
    // corners, 720 in all, and is refused. The tolerance absorbs rounding.
    if (std::fabs(turned - 2 * kPi) > 1e-3) return false;
    // Every pair is compared, not just neighbours, so a thin shape whose opposite corners nearly
    // meet fails too.
    for (int i = 0; i < poly.count; ++i)
        for (int k = i + 1; k < poly.count; ++k) {
            float dx = poly.x[k] - poly.x[i], dz = poly.z[k] - poly.z[i];
            if (dx * dx + dz * dz < kMinEdge * kMinEdge) return false;
        }
    *out = poly;
    return true;
}

// Takes one statement to a line after the opening "spg 1". A bad line stops the parse and is named
// by number. A repeated friction replaces the earlier one, while circles and polygons add up.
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

        // Room for the longest poly, with its keyword, count and corner pairs, plus one spare so
        // that a single value too many still reaches the statement's own message.
        std::string_view words[2 + 2 * ShapePolygon::kMaxCorners + 1];
        int count = 0;
        Words reader(line);
        std::string_view w;
        while (reader.Next(&w)) {
            if (count == static_cast<int>(std::size(words))) return fail(LineError(lineNumber, "too many values"));
            words[count++] = w;
        }
        // Blank and comment-only lines are skipped before the magic test, so they may stand above
        // "spg 1".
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
            // A triangle needs 8 words: keyword, count and six numbers. Corner i then sits in
            // words 2 + 2i and 3 + 2i.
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

// Properties stay in header order, because the body's words follow that order. Names are views
// into the file's text.
struct PlyProperty {
    bool list = false;
    std::string_view name;
};

struct PlyElement {
    std::string_view name;
    int64_t count = 0;
    std::vector<PlyProperty> properties;
};

/// What the header has declared so far.
struct PlyHeader {
    std::vector<PlyElement> elements;
    bool ascii = false;
    bool ended = false;
};

/// One header line after the first, as up to six words; an empty answer is a line understood.
std::string ReadPlyHeaderLine(const std::string_view* w, int count, int lineNumber, PlyHeader& header) {
    if (count == 0 || w[0] == "comment" || w[0] == "obj_info") return {};
    if (w[0] == "format") {
        if (count < 2 || w[1] != "ascii") return LineError(lineNumber, "only ASCII PLY is read");
        header.ascii = true;
    } else if (w[0] == "element") {
        int64_t n = 0;
        if (count != 3 || !ToInt(w[2], &n) || n < 0) return LineError(lineNumber, "bad element");
        header.elements.push_back({w[1], n, {}});
    } else if (w[0] == "property") {
        if (header.elements.empty()) return LineError(lineNumber, "property before any element");
        if (count >= 2 && w[1] == "list") {
            if (count != 5) return LineError(lineNumber, "bad list property");
            // The words are property, list, length type, item type and name. The types are
            // ignored, since values are parsed from their text.
            header.elements.back().properties.push_back({true, w[4]});
        } else {
            if (count != 3) return LineError(lineNumber, "bad property");
            header.elements.back().properties.push_back({false, w[2]});
        }
    } else if (w[0] == "end_header") {
        header.ended = true;
    } else {
        return LineError(lineNumber, "unknown header line");
    }
    return {};
}

/// Reads the header line by line up to end_header; *pos is then where the body starts.
std::string ReadPlyHeader(std::string_view text, PlyHeader& header, size_t* pos) {
    int lineNumber = 0;
    while (*pos < text.size() && !header.ended) {
        size_t end = text.find('\n', *pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(*pos, end - *pos);
        *pos = end + 1;
        ++lineNumber;
        Words words(line);
        // Six is one more than the longest fixed form, the list property, so a surplus word shows
        // up as a wrong count; the rest of a long comment is dropped.
        std::string_view w[6];
        int count = 0;
        std::string_view word;
        while (count < 6 && words.Next(&word)) w[count++] = word;
        if (lineNumber == 1) {
            if (count != 1 || w[0] != "ply") return "not a PLY file";
            continue;
        }
        std::string why = ReadPlyHeaderLine(w, count, lineNumber, header);
        if (!why.empty()) return why;
    }
    if (!header.ended) return "no end_header";
    if (!header.ascii) return "no format line";
    return {};
}

/// Which properties of an element the shapes are made of; -1 for one it does not have.
struct PlyColumns {
    int ix = -1, iz = -1, iface = -1;
};

// No column is kept for y, which is what projects the shape onto the x-z plane. If a name occurs
// twice, the later property wins.
PlyColumns FindPlyColumns(const PlyElement& element, bool isVertex, bool isFace) {
    PlyColumns columns;
    for (size_t p = 0; p < element.properties.size(); ++p) {
        const PlyProperty& prop = element.properties[p];
        if (isVertex && !prop.list && prop.name == "x") columns.ix = static_cast<int>(p);
        if (isVertex && !prop.list && prop.name == "z") columns.iz = static_cast<int>(p);
        if (isFace && prop.list && (prop.name == "vertex_indices" || prop.name == "vertex_index"))
            columns.iface = static_cast<int>(p);
    }
    return columns;
}

/// The body as it is read: the words left, the vertices so far and the triangles kept.
struct PlyBody {
    explicit PlyBody(std::string_view text) : words(text) {}
    Words words;
    std::vector<float> vx, vz;
    ShapeSet set;
    // A solid's top and bottom project onto the same triangles: each is kept once.
    std::set<std::array<float, 6>> seen;
    bool sawVertices = false, sawFaces = false;
};

/// One triangle of a face's fan, projected onto x-z; kept when it has an area and is new.
void KeepPlyTriangle(PlyBody& body, int64_t first, int64_t prev, int64_t index) {
    const std::vector<float>& vx = body.vx;
    const std::vector<float>& vz = body.vz;
    float tx[3] = {vx[first], vx[prev], vx[index]};
    float tz[3] = {vz[first], vz[prev], vz[index]};
    // Twice the signed area. A face standing upright projects onto a line, gives about 0 and is
    // dropped below.
    float twice = (tx[1] - tx[0]) * (tz[2] - tz[0]) - (tx[2] - tx[0]) * (tz[1] - tz[0]);
    ShapePolygon tri;
    if (std::fabs(twice) / 2 >= kMinProjectedArea && MakeConvexPolygon(tx, tz, 3, &tri)) {
        std::array<std::pair<float, float>, 3> corners = {{{tx[0], tz[0]}, {tx[1], tz[1]}, {tx[2], tz[2]}}};
        // Sorting makes the key independent of corner order, so a top face (a, b, c) and a bottom
        // face (a, c, b) share one key. Coordinates must match exactly.
        std::sort(corners.begin(), corners.end());
        std::array<float, 6> key = {corners[0].first,  corners[0].second, corners[1].first,
                                    corners[1].second, corners[2].first,  corners[2].second};
        if (body.seen.insert(key).second) body.set.polygons.push_back(tri);
    }
}

/// The corner indices of one face, after its list length.
std::string ReadPlyFace(PlyBody& body, int64_t items) {
    if (items < 3) return "face with fewer than 3 corners";
    std::string_view word;
    // The face 0, 1, 2, 3 gives the triangles (0, 1, 2) and (0, 2, 3): first stays put while prev
    // follows the index.
    int64_t first = 0, prev = 0;
    for (int64_t k = 0; k < items; ++k) {
        int64_t index = 0;
        if (!body.words.Next(&word) || !ToIndex(word, &index)) return "bad face index";
        if (index < 0 || index >= static_cast<int64_t>(body.vx.size())) return "face index out of range";
        if (k == 0) first = index;
        // A fan of triangles.
        if (k >= 2) KeepPlyTriangle(body, first, prev, index);
        prev = index;
    }
    return {};
}

/// One list property: the face's corners, or skipped.
std::string ReadPlyList(PlyBody& body, bool isFaceList) {
    std::string_view word;
    int64_t items = 0;
    if (!body.words.Next(&word) || !ToIndex(word, &items) || items < 0) return "bad list length";
    if (isFaceList) return ReadPlyFace(body, items);
    // Skipped items must still be consumed, or later values would be read out of place. An
    // overlong length stops at the end of the text.
    for (int64_t k = 0; k < items; ++k)
        if (!body.words.Next(&word)) return "file ends inside the data";
    return {};
}

/// One item of an element: every property's values, in header order.
std::string ReadPlyItem(PlyBody& body, const PlyElement& element, const PlyColumns& columns, bool isVertex) {
    std::string_view word;
    float x = 0, z = 0;
    for (size_t p = 0; p < element.properties.size(); ++p) {
        const PlyProperty& prop = element.properties[p];
        if (prop.list) {
            // For elements other than faces iface is -1 and matches no p, so their lists are
            // skipped.
            std::string why = ReadPlyList(body, static_cast<int>(p) == columns.iface);
            if (!why.empty()) return why;
            continue;
        }
        if (!body.words.Next(&word)) return "file ends inside the data";
        if (static_cast<int>(p) == columns.ix && !ToFloat(word, &x)) return "vertex x is not a number";
        if (static_cast<int>(p) == columns.iz && !ToFloat(word, &z)) return "vertex z is not a number";
    }
    if (isVertex) {
        body.vx.push_back(x);
        body.vz.push_back(z);
    }
    return {};
}

/// Every item of one element; vertices are kept, faces become triangles.
std::string ReadPlyElement(PlyBody& body, const PlyElement& element, size_t textSize) {
    bool isVertex = element.name == "vertex";
    bool isFace = element.name == "face";
    PlyColumns columns = FindPlyColumns(element, isVertex, isFace);
    // An item with properties takes at least one word each, so a count beyond the file's
    // size cannot be true; one without properties would loop that many times for nothing.
    if (element.count > static_cast<int64_t>(textSize)) return "element count beyond the file";
    if (isVertex) {
        if (columns.ix < 0 || columns.iz < 0) return "vertex element without x and z";
        body.vx.reserve(static_cast<size_t>(element.count));
        body.vz.reserve(static_cast<size_t>(element.count));
        body.sawVertices = true;
    }
    if (isFace) {
        if (columns.iface < 0) return "face element without vertex_indices";
        // Face indices are looked up as they are read, so the vertices must come first.
        if (!body.sawVertices) return "faces before vertices";
        body.sawFaces = true;
    }
    for (int64_t n = 0; n < element.count; ++n) {
        std::string why = ReadPlyItem(body, element, columns, isVertex);
        if (!why.empty()) return why;
    }
    return {};
}

}  // namespace

bool ParsePly(std::string_view text, ShapeSet* out, std::string* error) {
    auto fail = [&](const std::string& why) {
        *out = ShapeSet{};
        if (error) *error = why;
        return false;
    };
    PlyHeader header;
    size_t pos = 0;
    std::string why = ReadPlyHeader(text, header, &pos);
    if (!why.empty()) return fail(why);

    // Body: the values of every element in header order.
    PlyBody body(text.substr(std::min(pos, text.size())));
    for (const PlyElement& element : header.elements) {
        why = ReadPlyElement(body, element, text.size());
        if (!why.empty()) return fail(why);
    }
    if (!body.sawFaces) return fail("no face element");
    if (body.set.Empty()) return fail("no triangle lies flat in the x-z plane");
    *out = std::move(body.set);
    return true;
}

// The extension alone decides *isStatic, true for .ply, and it is set even if loading then fails.
// Both isStatic and error may be null.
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
    // The view borrows bytes, which lives until the parser returns; the parsers store numbers, not
    // views, in the set.
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return ply ? ParsePly(text, out, error) : ParseSpg(text, out, error);
}

}  // namespace engine::physics
