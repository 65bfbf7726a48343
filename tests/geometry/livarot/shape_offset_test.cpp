#include "geometry/livarot/path.h"
#include "tests/geometry/livarot/test_outlines.h"
#include "tests/support/glyph_outlines.h"
#include "geometry/livarot/shape.h"
#include "tests/geometry/livarot/polygon_measure.h"

#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>

using namespace livarot;
using polygon_measure::Pt;
using polygon_measure::Ring;
using polygon_measure::Rings;
using test_outlines::AddCircle;
using test_outlines::AddRectangle;

namespace {

constexpr double kLimit = 160.0;
constexpr double kClipperScale = 1024.0;

constexpr ShapeJoin STRAIGHT = ShapeJoin::Straight;
constexpr ShapeJoin ROUND = ShapeJoin::Round;
constexpr ShapeJoin MITER = ShapeJoin::Miter;

Rings RingsOf(Shape& shape) {
    Path path;
    shape.ConvertToPath(&path);
    Rings rings;
    for (const PathDescr* d : path.descriptions) {
        if (d->kind == PATH_DESCR_MOVETO) {
            rings.push_back({{d->x, d->y}});
        } else if (d->kind == PATH_DESCR_LINETO) {
            rings.back().push_back({d->x, d->y});
        }
    }
    // The closing line repeats the start point.
    for (Ring& r : rings)
        if (r.size() > 1 && r.front().x == r.back().x && r.front().y == r.back().y) r.pop_back();
    return rings;
}

// Flattens the outline and cleans it with the odd-even rule.
std::unique_ptr<Shape> CleanShape(Path& path, double tolerance) {
    path.Flatten(tolerance);
    Shape raw;
    path.AddEdgesToShape(&raw);
    auto clean = std::make_unique<Shape>();
    EXPECT_EQ(clean->ConvertToShape(&raw, FillRule::OddEven), 0);
    return clean;
}

Rings Offset(Shape& clean, double distance, ShapeJoin join, double limit = kLimit) {
    Shape raw;
    raw.MakeOffset(&clean, distance, join, limit);
    Shape result;
    EXPECT_EQ(result.ConvertToShape(&raw, FillRule::Positive), 0);
    return RingsOf(result);
}

ClipperLib::Paths ToClipper(const Rings& rings);
Rings FromClipper(const ClipperLib::Paths& paths);

// The raw offset graph's edges chained into closed loops.
Rings RawOffsetLoops(Shape& clean, double distance, ShapeJoin join, double limit = kLimit) {
    Shape raw;
    raw.MakeOffset(&clean, distance, join, limit);
    std::vector<std::vector<int>> leaving(static_cast<size_t>(raw.pointCount()));
    for (int e = 0; e < raw.edgeCount(); ++e) leaving[raw.edges[e].start].push_back(e);
    std::vector<bool> used(static_cast<size_t>(raw.edgeCount()));
    Rings loops;
    for (int first = 0; first < raw.edgeCount(); ++first) {
        Ring loop;
        for (int e = first; e >= 0 && !used[e];) {
            used[e] = true;
            loop.push_back({raw.points[raw.edges[e].start].x, raw.points[raw.edges[e].start].y});
            int next = -1;
            for (int f : leaving[raw.edges[e].end])
                if (!used[f]) {
                    next = f;
                    break;
                }
            e = next;
        }
        if (!loop.empty()) loops.push_back(loop);
    }
    return loops;
}

// The region closed loops enclose under the positive rule, read by Clipper.
// The inside of a clean polygon lies on the left of its edges with y growing
// downwards, which is negative winding in Clipper's terms.
Rings PositiveRegion(const Rings& loops) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(ToClipper(loops), ClipperLib::ptSubject, true);
    ClipperLib::Paths out;
    clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNegative, ClipperLib::pftNegative);
    return FromClipper(out);
}

ClipperLib::Paths ToClipper(const Rings& rings) {
    ClipperLib::Paths paths;
    for (const Ring& r : rings) {
        ClipperLib::Path p;
        for (Pt q : r)
            p.emplace_back(static_cast<ClipperLib::cInt>(std::llround(q.x * kClipperScale)),
                           static_cast<ClipperLib::cInt>(std::llround(q.y * kClipperScale)));
        paths.push_back(p);
    }
    return paths;
}

Rings FromClipper(const ClipperLib::Paths& paths) {
    Rings rings;
    for (const auto& p : paths) {
        Ring r;
        for (const auto& q : p) r.push_back({q.X / kClipperScale, q.Y / kClipperScale});
        rings.push_back(r);
    }
    return rings;
}

Rings Combined(const Rings& a, const Rings& b, ClipperLib::ClipType op) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(ToClipper(a), ClipperLib::ptSubject, true);
    clipper.AddPaths(ToClipper(b), ClipperLib::ptClip, true);
    ClipperLib::Paths out;
    clipper.Execute(op, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return FromClipper(out);
}

// The outline grown by `by` (shrunk when negative), with round corners.
Rings Grown(const Rings& rings, double by) {
    ClipperLib::ClipperOffset offset(2.0, 0.001 * kClipperScale);
    offset.AddPaths(ToClipper(rings), ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths out;
    offset.Execute(out, by * kClipperScale);
    return FromClipper(out);
}

// Area of the part of a outside b.
double AreaOutside(const Rings& a, const Rings& b) {
    return polygon_measure::TotalArea(Combined(a, b, ClipperLib::ctDifference));
}

ClipperLib::Path Positive(ClipperLib::Path p) {
    if (!ClipperLib::Orientation(p)) ClipperLib::ReversePath(p);
    return p;
}

// The outline grown (or shrunk) with bevelled corners, built from pieces:
// the band of every edge and the triangle between the two offset points at
// every corner, added to (or cut from) the polygon.
Rings BevelReference(const Rings& source, double distance) {
    const double w = std::fabs(distance);
    ClipperLib::Paths pieces;
    for (const Ring& r : source) {
        for (size_t i = 0; i < r.size(); ++i) {
            Pt a = r[i], b = r[(i + 1) % r.size()], c = r[(i + 2) % r.size()];
            auto normal = [&](Pt p, Pt q) {
                // The inside lies on the left of every edge in a frame with y
                // growing downwards: (dy, -dx) points inwards.
                double dx = q.x - p.x, dy = q.y - p.y, len = std::hypot(dx, dy);
                double s = distance > 0 ? -w : w;
                return Pt{s * dy / len, -s * dx / len};
            };
            Pt n1 = normal(a, b), n2 = normal(b, c);
            Rings piece = {{a, b, {b.x + n1.x, b.y + n1.y}, {a.x + n1.x, a.y + n1.y}},
                           {b, {b.x + n1.x, b.y + n1.y}, {b.x + n2.x, b.y + n2.y}}};
            for (const auto& p : ToClipper(piece))
                if (std::fabs(ClipperLib::Area(p)) > 0) pieces.push_back(Positive(p));
        }
    }
    ClipperLib::Clipper clipper;
    clipper.AddPaths(ToClipper(source), ClipperLib::ptSubject, true);
    clipper.AddPaths(pieces, ClipperLib::ptClip, true);
    ClipperLib::Paths out;
    clipper.Execute(distance > 0 ? ClipperLib::ctUnion : ClipperLib::ctDifference, out,
                    ClipperLib::pftEvenOdd, ClipperLib::pftNonZero);
    return FromClipper(out);
}

Rings ClipperReference(const Rings& source, double distance, ShapeJoin join) {
    if (join == STRAIGHT) return BevelReference(source, distance);
    const double w = std::fabs(distance);
    ClipperLib::ClipperOffset offset(std::max(2.0, kLimit / w), 0.002 * kClipperScale);
    offset.AddPaths(ToClipper(source), join == ROUND ? ClipperLib::jtRound : ClipperLib::jtMiter,
                    ClipperLib::etClosedPolygon);
    ClipperLib::Paths out;
    offset.Execute(out, distance * kClipperScale);
    return FromClipper(out);
}

// How far our round joins may stray inside a true arc. An arc's chords span
// at most one step; but a join whose two offset points lie closer than
// sqrt(2 w) is a single straight edge (every join when w < 0.5), whose sag
// w - sqrt(w^2 - chord^2 / 4) stays below w - sqrt(w^2 - w / 2). For widths
// up to about 4 that bound exceeds the step's sag: at w = 1.5 a corner turning
// 70 degrees is cut 0.27 inside the arc.
double RoundJoinSag(double w) {
    double step = static_cast<double>(10.0f / (static_cast<float>(w) + 10.0f)) + 0.02;
    double arc = w * (1 - std::cos(step / 2));
    double straight = w < 0.5 ? w : w - std::sqrt(w * w - w / 2);
    return std::max(arc, straight);
}

// Clipper's integer coordinates and arc tolerance.
constexpr double kClipperSlack = 0.01;
constexpr double kNoArea = 1e-5;

// The raw graph's region lies between Clipper's offsets by |distance| and,
// for round joins, by |distance| less the sag of our chords: every chord of
// a join arc lies between the arc and the arc shrunk by its sag. Comparing
// boundaries instead would not do: where a neighbouring edge's copy cuts a
// join at a grazing angle, the chord's sag moves the corner they meet at
// along that copy by sag / sin(angle), 0.59 for glyph 'a' at -5.75 with a
// sag of 0.3.
void ExpectBetweenClipperOffsets(const std::string& what, const Rings& source, const Rings& region,
                                 double distance, ShapeJoin join) {
    const double sag = join == ROUND ? RoundJoinSag(std::fabs(distance)) : 0.0;
    Rings outer = ClipperReference(source, distance, join);
    Rings inner =
        sag > 0 ? ClipperReference(source, distance > 0 ? distance - sag : distance + sag, join)
                : outer;
    if (distance < 0) std::swap(outer, inner);
    EXPECT_GT(polygon_measure::TotalArea(outer), 0) << what;
    EXPECT_LT(AreaOutside(region, Grown(outer, kClipperSlack)), kNoArea)
        << what << " reaches past Clipper's offset";
    EXPECT_LT(AreaOutside(Grown(inner, -kClipperSlack), region), kNoArea)
        << what << " falls short of Clipper's offset";
}

// How far the sweep may move the boundary of the raw graph's region: source
// points and crossings are each rounded to the nearest grid point (half a
// diagonal, 0.022), and a crossing found only after its line was finished is
// put on the current line, one step further. Boundaries cannot be compared
// directly either: where two edges cross at a small angle, moving them by a
// grid step slides the crossing along them by step / sin(angle), and slivers
// narrower than a step collapse. What must hold is that the sweep's boundary
// stays near the raw graph's edges and that the two regions differ only in
// slivers no wider than that move (shrinking the difference by half that
// width leaves nothing).
constexpr double kSnapMove = 1.4143 / 32 + 1.0 / 32;
constexpr double kSliverHalfWidth = kSnapMove / 2;

void ExpectSweepKeepsRawRegion(const std::string& what, const Rings& ours, const Rings& loops,
                               const Rings& region) {
    // Distances are capped at the grid's cell, which need only exceed the bound.
    EXPECT_LE(polygon_measure::DirectedHausdorff(ours, loops, true, 0.05, 0.5), kSnapMove)
        << what << ": the boundary strays from the raw graph";
    EXPECT_LT(polygon_measure::TotalArea(
                  Grown(Combined(ours, region, ClipperLib::ctXor), -kSliverHalfWidth)),
              kNoArea)
        << what << ": a region wider than a sliver differs from the raw graph's";
}

void ExpectMatchesClipper(const std::string& what, Shape& clean, double distance, ShapeJoin join,
                          bool throughSweep) {
    const std::string full = what + " distance " + std::to_string(distance) + " join " +
                             std::to_string(static_cast<int>(join));
    Rings loops = RawOffsetLoops(clean, distance, join);
    Rings raw = PositiveRegion(loops);
    ExpectBetweenClipperOffsets(full, RingsOf(clean), raw, distance, join);
    if (throughSweep) {
        ExpectSweepKeepsRawRegion(full, Offset(clean, distance, join), loops, raw);
    }
}

// Font units of the test font scaled to an em of 200 units.
constexpr double kGlyphScale = 200.0 / 2048.0;

}  // namespace

// Corners left after dropping points that lie within 0.05 of the line
// through their neighbours (the sweep keeps points where edges met, and
// rounds points that are off the grid).
size_t CornerCount(const Ring& r) {
    size_t corners = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        Pt a = r[(i + r.size() - 1) % r.size()], b = r[i], c = r[(i + 1) % r.size()];
        double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::fabs(cross) / std::hypot(c.x - a.x, c.y - a.y) > 0.05) ++corners;
    }
    return corners;
}

TEST(ShapeOffset, SquareCornersByJoin) {
    Path path;
    AddRectangle(path, 100, 100, 110, 110);
    auto clean = CleanShape(path, 0.1);
    struct Case {
        ShapeJoin join;
        double distance;
        size_t corners;
        double area;
    };
    for (const Case& c : {Case{MITER, 1, 4, 144}, Case{STRAIGHT, 1, 8, 142}, Case{ROUND, 1, 12, 0},
                          // Offset points closer than sqrt(2 w) get a straight join.
                          Case{ROUND, 0.75, 8, 11.5 * 11.5 - 2 * 0.75 * 0.75},
                          Case{ROUND, 0.25, 8, 10.5 * 10.5 - 4 * 0.03125}, Case{MITER, -2, 4, 36},
                          Case{STRAIGHT, -2, 4, 36}, Case{static_cast<ShapeJoin>(7), 1, 8, 142}}) {
        Rings rings = Offset(*clean, c.distance, c.join);
        ASSERT_EQ(rings.size(), 1u) << "join " << static_cast<int>(c.join);
        EXPECT_EQ(CornerCount(rings[0]), c.corners)
            << "join " << static_cast<int>(c.join) << " distance " << c.distance;
        if (c.area > 0) {
            EXPECT_NEAR(polygon_measure::TotalArea(rings), c.area, 0.01)
                << "join " << static_cast<int>(c.join);
        }
    }
    // Shrinking by more than half the side leaves nothing.
    for (ShapeJoin join : {STRAIGHT, ROUND, MITER}) {
        EXPECT_TRUE(Offset(*clean, -5.5, join).empty()) << static_cast<int>(join);
    }
}

TEST(ShapeOffset, MiterIsCutAtTheLimit) {
    // The miter point lies sqrt(2) from each corner; a limit of 1.2 cuts it
    // square to the bisector at 1.2 from the corner, growing and shrinking.
    Path path;
    AddRectangle(path, 100, 100, 110, 110);
    path.AddMoveTo(120, 100);  // a square hole in a larger one, for inward corners
    path.AddLineTo(140, 100);
    path.AddLineTo(140, 120);
    path.AddLineTo(120, 120);
    path.AddClose();
    path.AddMoveTo(125, 105);
    path.AddLineTo(125, 115);
    path.AddLineTo(135, 115);
    path.AddLineTo(135, 105);
    path.AddClose();
    auto clean = CleanShape(path, 0.1);
    for (double distance : {1.0, -1.0}) {
        Rings rings = Offset(*clean, distance, MITER, 1.2);
        ASSERT_EQ(rings.size(), 3u);
        // Corners that turn away from the offset are cut (8 corners per
        // ring), the others stay sharp (4).
        std::vector<size_t> corners;
        for (const Ring& r : rings) corners.push_back(CornerCount(r));
        std::sort(corners.begin(), corners.end());
        const std::vector<size_t> expected =
            distance > 0 ? std::vector<size_t>{4, 8, 8} : std::vector<size_t>{4, 4, 8};
        EXPECT_EQ(corners, expected);
        // The cut at the square's corner (100, 100), or at the hole's corner
        // (125, 105) when shrinking, lies on x + y = cx + cy - 1.2 sqrt(2).
        Pt corner = distance > 0 ? Pt{100, 100} : Pt{125, 105};
        double line = corner.x + corner.y - 1.2 * std::sqrt(2.0);
        int onCut = 0;
        for (const Ring& r : rings)
            for (Pt p : r)
                onCut += std::fabs(p.x + p.y - line) < 0.05 &&
                         std::hypot(p.x - corner.x, p.y - corner.y) < 1.5;
        EXPECT_EQ(onCut, 2) << "distance " << distance;
    }
}

TEST(ShapeOffset, ZeroDistanceCopiesAndBadSourcesGiveNothing) {
    Path path;
    AddRectangle(path, 0, 0, 10, 10);
    path.AddMoveTo(3, 3);
    path.AddLineTo(3, 6);
    path.AddLineTo(6, 3);
    path.AddClose();
    auto clean = CleanShape(path, 0.1);
    Shape copy;
    copy.MakeOffset(clean.get(), 0, ROUND, kLimit);
    ASSERT_EQ(copy.pointCount(), clean->pointCount());
    ASSERT_EQ(copy.edgeCount(), clean->edgeCount());
    for (int i = 0; i < copy.pointCount(); ++i) {
        EXPECT_EQ(copy.points[i].x, clean->points[i].x);
        EXPECT_EQ(copy.points[i].firstEdge, clean->points[i].firstEdge);
    }
    for (int i = 0; i < copy.edgeCount(); ++i) {
        EXPECT_EQ(copy.edges[i].start, clean->edges[i].start);
        EXPECT_EQ(copy.edges[i].nextAtEnd, clean->edges[i].nextAtEnd);
    }

    // A raw graph, a lone edge and a distance that is not a number give nothing.
    Shape raw;
    path.AddEdgesToShape(&raw);
    Shape out;
    out.MakeOffset(&raw, 1, ROUND, kLimit);
    EXPECT_EQ(out.edgeCount(), 0);
    out.MakeOffset(clean.get(), NAN, ROUND, kLimit);
    EXPECT_EQ(out.edgeCount(), 0);
    Shape one;
    one.AddPoint(0, 0);
    one.AddPoint(1, 0);
    one.AddEdge(0, 1);
    one.graphKind = 1;
    out.MakeOffset(&one, 1, ROUND, kLimit);
    EXPECT_EQ(out.edgeCount(), 0);
}

TEST(ShapeOffset, BackReferencesFollowTheEdges) {
    Path path;
    AddRectangle(path, 100, 100, 110, 110);
    path.FlattenWithOrigins(0.1);
    Shape raw;
    path.AddEdgesToShape(&raw);
    Shape clean;
    ASSERT_EQ(clean.ConvertToShape(&raw, FillRule::OddEven), 0);
    ASSERT_TRUE(clean.backDataOn);
    Shape offset;
    offset.MakeOffset(&clean, 1, STRAIGHT, kLimit);
    ASSERT_TRUE(offset.backDataOn);
    // Four joins of one edge each, then the four copies with their source's reference.
    ASSERT_EQ(offset.edgeCount(), 8);
    for (int i = 0; i < 4; ++i) {
        const EdgeBackData& copy = offset.backData[4 + i];
        const EdgeBackData& source = clean.backData[i];
        EXPECT_EQ(copy.pathIndex, source.pathIndex);
        EXPECT_EQ(copy.pieceIndex, source.pieceIndex);
        EXPECT_EQ(copy.startParameter, source.startParameter);
        // The corners join different descriptions: piece 0, parameter 0.
        EXPECT_EQ(offset.backData[i].pathIndex, 0);
        EXPECT_EQ(offset.backData[i].pieceIndex, 0);
    }
}

void AddSquaresWithHole(Path& path) {
    AddRectangle(path, 100, 100, 140, 140);
    AddRectangle(path, 110, 110, 130, 130);  // a hole
    AddRectangle(path, 160, 105, 175, 120);
}

TEST(ShapeOffset, RawGraphMatchesClipperOnSquaresAndCircles) {
    Path squares;
    AddSquaresWithHole(squares);
    auto cleanSquares = CleanShape(squares, 0.1);
    Path circles;
    AddCircle(circles, 100, 100, 25);
    AddCircle(circles, 100, 100, 12);
    AddCircle(circles, 160, 110, 8);
    auto cleanCircles = CleanShape(circles, 0.05);
    for (ShapeJoin join : {STRAIGHT, ROUND, MITER}) {
        for (double distance : {0.3, 1.5, 4.0, -1.0, -3.5}) {
            ExpectMatchesClipper("squares", *cleanSquares, distance, join, false);
            ExpectMatchesClipper("circles", *cleanCircles, distance, join, false);
        }
    }
}

TEST(ShapeOffset, RawGraphMatchesClipperOnGlyphs) {
    test_fonts::GlyphOutlines glyphs;
    ASSERT_TRUE(glyphs.ok()) << "DejaVuSans.ttf is missing";
    for (char32_t ch : {U'g', U'&', U'@', U'B', U'W', U'%'}) {
        Path path;
        ASSERT_TRUE(glyphs.append(path, ch, 0, 0, kGlyphScale));
        auto clean = CleanShape(path, 0.05);
        for (ShapeJoin join : {STRAIGHT, ROUND, MITER}) {
            for (double distance : {2.0, 6.0, -1.5}) {
                ExpectMatchesClipper(std::string("glyph ") + static_cast<char>(ch), *clean,
                                     distance, join, false);
            }
        }
    }
}

TEST(ShapeOffset, CleanedSquaresMatchClipper) {
    Path squares;
    AddSquaresWithHole(squares);
    auto clean = CleanShape(squares, 0.1);
    for (ShapeJoin join : {STRAIGHT, ROUND, MITER}) {
        for (double distance : {0.3, 1.5, 4.0, -1.0, -3.5}) {
            ExpectMatchesClipper("squares", *clean, distance, join, true);
        }
    }
}

TEST(ShapeOffset, CleanedCirclesAndGlyphsMatchClipper) {
    Path circles;
    AddCircle(circles, 100, 100, 25);
    AddCircle(circles, 100, 100, 12);
    auto cleanCircles = CleanShape(circles, 0.05);
    test_fonts::GlyphOutlines glyphs;
    ASSERT_TRUE(glyphs.ok());
    Path glyph;
    ASSERT_TRUE(glyphs.append(glyph, U'g', 0, 0, kGlyphScale));
    auto cleanGlyph = CleanShape(glyph, 0.05);
    for (ShapeJoin join : {STRAIGHT, ROUND, MITER}) {
        for (double distance : {1.5, 4.0, -1.0}) {
            ExpectMatchesClipper("circles", *cleanCircles, distance, join, true);
            ExpectMatchesClipper("glyph g", *cleanGlyph, distance, join, true);
        }
    }
}

// Seeded offsets of curved outlines and the cases that once lost or filled
// a hole, or that sit where sub-grid slivers and grazing crossings meet:
// cleaned by the sweep, compared with the region Clipper reads from the same
// raw graph, and the raw graph compared with Clipper's offset.
TEST(ShapeOffset, SeededOffsetsKeepTheRawGraphsRegion) {
    test_fonts::GlyphOutlines glyphs;
    ASSERT_TRUE(glyphs.ok());
    struct Source {
        std::string what;
        std::unique_ptr<Shape> clean;
    };
    std::vector<Source> sources;
    for (auto [r, flat] : {std::pair{90.0, 0.01}, std::pair{23.0, 0.3}, std::pair{5.0, 0.03},
                           std::pair{47.0, 0.3}}) {
        Path p;
        AddCircle(p, 100.3, 99.7, r);
        AddCircle(p, 100.3 + r * 0.3, 99.7, r * 0.45);
        sources.push_back({"circle " + std::to_string(r), CleanShape(p, flat)});
    }
    for (auto [ch, flat] : {std::pair{U'&', 0.5}, std::pair{U'%', 0.5}, std::pair{U'g', 0.5},
                            std::pair{U'@', 0.1}, std::pair{U'8', 0.1}, std::pair{U'a', 0.02}}) {
        Path p;
        ASSERT_TRUE(glyphs.append(p, ch, 3.3, -1.7, kGlyphScale));
        sources.push_back({std::string("glyph ") + static_cast<char>(ch), CleanShape(p, flat)});
    }
    struct Case {
        size_t source;
        double distance;
        ShapeJoin join;
    };
    std::vector<Case> cases = {{0, 3.43, ROUND},
                               {4, -5.53, ROUND},
                               {5, -3.59, STRAIGHT},
                               // Grazing crossings and sub-grid slivers.
                               {1, -3.02, STRAIGHT},
                               {7, -5.92, MITER},
                               {8, -5.33, MITER},
                               {3, -5.92, MITER},
                               // A copy cutting a round join at a grazing angle.
                               {9, -5.75, ROUND}};
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> magnitude(0.5, 6.0);
    for (int i = 0; i < 10; ++i) {
        double d = std::round(magnitude(rng) * 100) / 100;
        cases.push_back({static_cast<size_t>(i) % sources.size(), i % 2 ? -d : d,
                         static_cast<ShapeJoin>(i % 3)});
    }
    for (const Case& c : cases) {
        ExpectMatchesClipper(sources[c.source].what, *sources[c.source].clean, c.distance, c.join,
                             true);
    }
}
