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
using test_outlines::AddCircle;
using test_outlines::AddRectangle;
using polygon_measure::Pt;
using polygon_measure::Ring;
using polygon_measure::Rings;

namespace {

constexpr double kLimit = 160.0;
constexpr double kClipperScale = 1024.0;

enum Join { STRAIGHT = 0, ROUND = 1, MITER = 2 };

Rings RingsOf(Shape& shape)
{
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
std::unique_ptr<Shape> CleanShape(Path& path, double tolerance)
{
    path.Flatten(tolerance);
    Shape raw;
    path.AddEdgesToShape(&raw);
    auto clean = std::make_unique<Shape>();
    EXPECT_EQ(clean->ConvertToShape(&raw, 0), 0);
    return clean;
}

Rings Offset(Shape& clean, double distance, int join, double limit = kLimit)
{
    Shape raw;
    raw.MakeOffset(&clean, distance, join, limit);
    Shape result;
    EXPECT_EQ(result.ConvertToShape(&raw, 2), 0);
    return RingsOf(result);
}

ClipperLib::Paths ToClipper(const Rings& rings);
Rings FromClipper(const ClipperLib::Paths& paths);

// The region the raw offset graph encloses under the positive rule, read by
// Clipper: the graph's edges are chained into closed loops. The inside of a
// clean polygon lies on the left of its edges with y growing downwards, which
// is negative winding in Clipper's terms.
Rings RawOffsetRegion(Shape& clean, double distance, int join, double limit = kLimit)
{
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
                if (!used[f]) { next = f; break; }
            e = next;
        }
        if (!loop.empty()) loops.push_back(loop);
    }
    ClipperLib::Clipper clipper;
    clipper.AddPaths(ToClipper(loops), ClipperLib::ptSubject, true);
    ClipperLib::Paths out;
    clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNegative, ClipperLib::pftNegative);
    return FromClipper(out);
}

ClipperLib::Paths ToClipper(const Rings& rings)
{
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

Rings FromClipper(const ClipperLib::Paths& paths)
{
    Rings rings;
    for (const auto& p : paths) {
        Ring r;
        for (const auto& q : p) r.push_back({q.X / kClipperScale, q.Y / kClipperScale});
        rings.push_back(r);
    }
    return rings;
}

ClipperLib::Path Positive(ClipperLib::Path p)
{
    if (!ClipperLib::Orientation(p)) ClipperLib::ReversePath(p);
    return p;
}

// The outline grown (or shrunk) with bevelled corners, built from pieces:
// the band of every edge and the triangle between the two offset points at
// every corner, added to (or cut from) the polygon.
Rings BevelReference(const Rings& source, double distance)
{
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
    clipper.Execute(distance > 0 ? ClipperLib::ctUnion : ClipperLib::ctDifference, out, ClipperLib::pftEvenOdd,
                    ClipperLib::pftNonZero);
    return FromClipper(out);
}

Rings ClipperReference(const Rings& source, double distance, int join)
{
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
double RoundJoinSag(double w)
{
    double step = static_cast<double>(10.0f / (static_cast<float>(w) + 10.0f)) + 0.02;
    double arc = w * (1 - std::cos(step / 2));
    double straight = w < 0.5 ? w : w - std::sqrt(w * w - w / 2);
    return std::max(arc, straight);
}

void ExpectMatchesClipper(const std::string& what, Shape& clean, double distance, int join, bool throughSweep)
{
    Rings source = RingsOf(clean);
    Rings raw = RawOffsetRegion(clean, distance, join);
    Rings ours = throughSweep ? Offset(clean, distance, join) : raw;
    Rings reference = ClipperReference(source, distance, join);
    const double cell = 4 * std::fabs(distance) + 1;
    // Two grid roundings of the sweep.
    constexpr double kGrid = 0.08;
    if (throughSweep) {
        // The sweep keeps exactly the region the raw graph encloses.
        EXPECT_LE(polygon_measure::Hausdorff(ours, raw, 0.05, cell), kGrid)
            << what << " against its raw graph, distance " << distance << " join " << join;
    }
    double tolerance = kGrid + (join == ROUND ? RoundJoinSag(std::fabs(distance)) : 0.0);
    double hausdorff = polygon_measure::Hausdorff(ours, reference, 0.05, cell);
    EXPECT_LE(hausdorff, tolerance) << what << " distance " << distance << " join " << join;
    double areaOurs = polygon_measure::TotalArea(ours);
    double areaReference = polygon_measure::TotalArea(reference);
    EXPECT_GT(areaReference, 0) << what;
    EXPECT_NEAR(areaOurs, areaReference, polygon_measure::Perimeter(reference) * tolerance)
        << what << " distance " << distance << " join " << join;
}

// Font units of the test font scaled to an em of 200 units.
constexpr double kGlyphScale = 200.0 / 2048.0;

} // namespace

// Corners left after dropping points that lie within 0.05 of the line
// through their neighbours (the sweep keeps points where edges met, and
// rounds points that are off the grid).
size_t CornerCount(const Ring& r)
{
    size_t corners = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        Pt a = r[(i + r.size() - 1) % r.size()], b = r[i], c = r[(i + 1) % r.size()];
        double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::fabs(cross) / std::hypot(c.x - a.x, c.y - a.y) > 0.05) ++corners;
    }
    return corners;
}

TEST(ShapeOffset, SquareCornersByJoin)
{
    Path path;
    AddRectangle(path, 100, 100, 110, 110);
    auto clean = CleanShape(path, 0.1);
    struct Case { int join; double distance; size_t corners; double area; };
    for (const Case& c : {Case{MITER, 1, 4, 144}, Case{STRAIGHT, 1, 8, 142}, Case{ROUND, 1, 12, 0},
                          // Offset points closer than sqrt(2 w) get a straight join.
                          Case{ROUND, 0.75, 8, 11.5 * 11.5 - 2 * 0.75 * 0.75},
                          Case{ROUND, 0.25, 8, 10.5 * 10.5 - 4 * 0.03125}, Case{MITER, -2, 4, 36}, Case{STRAIGHT, -2, 4, 36},
                          Case{7, 1, 8, 142}}) {
        Rings rings = Offset(*clean, c.distance, c.join);
        ASSERT_EQ(rings.size(), 1u) << "join " << c.join;
        EXPECT_EQ(CornerCount(rings[0]), c.corners) << "join " << c.join << " distance " << c.distance;
        if (c.area > 0) {
            EXPECT_NEAR(polygon_measure::TotalArea(rings), c.area, 0.01) << "join " << c.join;
        }
    }
    // Shrinking by more than half the side leaves nothing.
    for (int join : {STRAIGHT, ROUND, MITER}) {
        EXPECT_TRUE(Offset(*clean, -5.5, join).empty()) << join;
    }
}

TEST(ShapeOffset, MiterIsCutAtTheLimit)
{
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
        const std::vector<size_t> expected = distance > 0 ? std::vector<size_t>{4, 8, 8} : std::vector<size_t>{4, 4, 8};
        EXPECT_EQ(corners, expected);
        // The cut at the square's corner (100, 100), or at the hole's corner
        // (125, 105) when shrinking, lies on x + y = cx + cy - 1.2 sqrt(2).
        Pt corner = distance > 0 ? Pt{100, 100} : Pt{125, 105};
        double line = corner.x + corner.y - 1.2 * std::sqrt(2.0);
        int onCut = 0;
        for (const Ring& r : rings)
            for (Pt p : r) onCut += std::fabs(p.x + p.y - line) < 0.05 && std::hypot(p.x - corner.x, p.y - corner.y) < 1.5;
        EXPECT_EQ(onCut, 2) << "distance " << distance;
    }
}

TEST(ShapeOffset, ZeroDistanceCopiesAndBadSourcesGiveNothing)
{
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

TEST(ShapeOffset, BackReferencesFollowTheEdges)
{
    Path path;
    AddRectangle(path, 100, 100, 110, 110);
    path.FlattenWithOrigins(0.1);
    Shape raw;
    path.AddEdgesToShape(&raw);
    Shape clean;
    ASSERT_EQ(clean.ConvertToShape(&raw, 0), 0);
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

void AddSquaresWithHole(Path& path)
{
    AddRectangle(path, 100, 100, 140, 140);
    AddRectangle(path, 110, 110, 130, 130);  // a hole
    AddRectangle(path, 160, 105, 175, 120);
}

TEST(ShapeOffset, RawGraphMatchesClipperOnSquaresAndCircles)
{
    Path squares;
    AddSquaresWithHole(squares);
    auto cleanSquares = CleanShape(squares, 0.1);
    Path circles;
    AddCircle(circles, 100, 100, 25);
    AddCircle(circles, 100, 100, 12);
    AddCircle(circles, 160, 110, 8);
    auto cleanCircles = CleanShape(circles, 0.05);
    for (int join : {STRAIGHT, ROUND, MITER}) {
        for (double distance : {0.3, 1.5, 4.0, -1.0, -3.5}) {
            ExpectMatchesClipper("squares", *cleanSquares, distance, join, false);
            ExpectMatchesClipper("circles", *cleanCircles, distance, join, false);
        }
    }
}

TEST(ShapeOffset, RawGraphMatchesClipperOnGlyphs)
{
    test_fonts::GlyphOutlines glyphs;
    ASSERT_TRUE(glyphs.ok()) << "DejaVuSans.ttf is missing";
    for (char32_t ch : {U'g', U'&', U'@', U'B', U'W', U'%'}) {
        Path path;
        ASSERT_TRUE(glyphs.append(path, ch, 0, 0, kGlyphScale));
        auto clean = CleanShape(path, 0.05);
        for (int join : {STRAIGHT, ROUND, MITER}) {
            for (double distance : {2.0, 6.0, -1.5}) {
                ExpectMatchesClipper(std::string("glyph ") + static_cast<char>(ch), *clean, distance, join, false);
            }
        }
    }
}

TEST(ShapeOffset, CleanedSquaresMatchClipper)
{
    Path squares;
    AddSquaresWithHole(squares);
    auto clean = CleanShape(squares, 0.1);
    for (int join : {STRAIGHT, ROUND, MITER}) {
        for (double distance : {0.3, 1.5, 4.0, -1.0, -3.5}) {
            ExpectMatchesClipper("squares", *clean, distance, join, true);
        }
    }
}

TEST(ShapeOffset, CleanedCirclesAndGlyphsMatchClipper)
{
    Path circles;
    AddCircle(circles, 100, 100, 25);
    AddCircle(circles, 100, 100, 12);
    auto cleanCircles = CleanShape(circles, 0.05);
    test_fonts::GlyphOutlines glyphs;
    ASSERT_TRUE(glyphs.ok());
    Path glyph;
    ASSERT_TRUE(glyphs.append(glyph, U'g', 0, 0, kGlyphScale));
    auto cleanGlyph = CleanShape(glyph, 0.05);
    for (int join : {STRAIGHT, ROUND, MITER}) {
        for (double distance : {1.5, 4.0, -1.0}) {
            ExpectMatchesClipper("circles", *cleanCircles, distance, join, true);
            ExpectMatchesClipper("glyph g", *cleanGlyph, distance, join, true);
        }
    }
}

// Seeded offsets of curved outlines, cleaned by the sweep and compared with
// the region Clipper reads from the same raw graph. It catches regions lost
// or filled by wrong windings (holes vanishing). Where dense runs of crossings
// meet, snapping can still move the boundary by up to about 0.4; the bound
// here only rules out misplaced regions.
TEST(ShapeOffset, SeededOffsetsKeepTheRawGraphsRegion)
{
    test_fonts::GlyphOutlines glyphs;
    ASSERT_TRUE(glyphs.ok());
    struct Source { std::string what; std::unique_ptr<Shape> clean; };
    std::vector<Source> sources;
    for (auto [r, flat] : {std::pair{90.0, 0.01}, std::pair{23.0, 0.3}, std::pair{5.0, 0.03}}) {
        Path p;
        AddCircle(p, 100.3, 99.7, r);
        AddCircle(p, 100.3 + r * 0.3, 99.7, r * 0.45);
        sources.push_back({"circle " + std::to_string(r), CleanShape(p, flat)});
    }
    for (char32_t ch : {U'&', U'%', U'g'}) {
        Path p;
        ASSERT_TRUE(glyphs.append(p, ch, 3.3, -1.7, kGlyphScale));
        sources.push_back({std::string("glyph ") + static_cast<char>(ch), CleanShape(p, 0.5)});
    }
    // The cases that once lost a hole or filled one, then seeded ones.
    struct Case { size_t source; double distance; int join; };
    std::vector<Case> cases = {{0, 3.43, ROUND}, {3, -5.53, ROUND}, {4, -3.59, STRAIGHT}};
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> magnitude(0.5, 6.0);
    for (int i = 0; i < 16; ++i) {
        double d = std::round(magnitude(rng) * 100) / 100;
        cases.push_back({static_cast<size_t>(i) % sources.size(), i % 2 ? -d : d, i % 3});
    }
    for (const Case& c : cases) {
        Shape& clean = *sources[c.source].clean;
        Rings raw = RawOffsetRegion(clean, c.distance, c.join);
        Rings ours = Offset(clean, c.distance, c.join);
        const std::string what = sources[c.source].what + " distance " + std::to_string(c.distance) + " join " +
                                 std::to_string(c.join);
        EXPECT_NEAR(polygon_measure::TotalArea(ours), polygon_measure::TotalArea(raw),
                    polygon_measure::Perimeter(raw) * 0.08) << what;
        EXPECT_LE(polygon_measure::Hausdorff(ours, raw, 0.05, 4 * std::fabs(c.distance) + 1), 0.5) << what;
    }
}
