// Compares the sweep conversion with Clipper on random and real outlines: same filled
// area within the grid rounding, same containment at sampled points.
#include <gtest/gtest.h>

#include <polyclipping/clipper.hpp>

#include <random>
#include <string>

#include "geometry/livarot/path.h"
#include "geometry/livarot/shape.h"
#include "livarot_test_support.h"
#include "support/glyph_outlines.h"

using namespace livarot;
using namespace livarot_test;

namespace {

constexpr double kClipperScale = 1 << 20;

ClipperLib::Paths toClipper(const Path& path) {
    ClipperLib::Paths out;
    for (const PolylineVertex& v : path.polyline) {
        if (v.kind == POLYLINE_SUBPATH_START || out.empty()) {
            out.emplace_back();
        }
        out.back().push_back(ClipperLib::IntPoint(std::llround(v.x * kClipperScale),
                                                  std::llround(v.y * kClipperScale)));
    }
    return out;
}

// Our positive rule fills winding +1 for contours that turn anticlockwise on screen
// (y down), which Clipper counts as negative winding.
ClipperLib::Paths clipperFill(const ClipperLib::Paths& input, FillRule rule) {
    const ClipperLib::PolyFillType fill =
        rule == FillRule::OddEven ? ClipperLib::pftEvenOdd : ClipperLib::pftNegative;
    ClipperLib::Clipper clipper;
    clipper.AddPaths(input, ClipperLib::ptSubject, true);
    ClipperLib::Paths solution;
    clipper.Execute(ClipperLib::ctUnion, solution, fill, fill);
    return solution;
}

double clipperArea(const ClipperLib::Paths& paths) {
    double a = 0.0;
    for (const auto& p : paths) {
        a += ClipperLib::Area(p);
    }
    return std::fabs(a) / (kClipperScale * kClipperScale);
}

bool clipperContains(const ClipperLib::Paths& paths, double x, double y) {
    const ClipperLib::IntPoint pt(std::llround(x * kClipperScale), std::llround(y * kClipperScale));
    int w = 0;
    for (const auto& p : paths) {
        if (ClipperLib::PointInPolygon(pt, p) != 0) {
            w += ClipperLib::Orientation(p) ? 1 : -1;
        }
    }
    return w != 0;
}

double distanceToSegment(double px, double py, const PolylineVertex& a, const PolylineVertex& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

// Segments of the polyline's closed loops.
std::vector<std::pair<PolylineVertex, PolylineVertex>> loopSegments(const Path& path) {
    std::vector<std::pair<PolylineVertex, PolylineVertex>> segs;
    size_t first = 0;
    for (size_t i = 1; i <= path.polyline.size(); ++i) {
        if (i == path.polyline.size() || path.polyline[i].kind == POLYLINE_SUBPATH_START) {
            for (size_t k = first; k + 1 < i; ++k) {
                segs.emplace_back(path.polyline[k], path.polyline[k + 1]);
            }
            segs.emplace_back(path.polyline[i - 1], path.polyline[first]);
            first = i;
        }
    }
    return segs;
}

struct Comparison {
    double ourArea = 0, clipperArea = 0, tolerance = 0;
    int sampled = 0, mismatches = 0;
    std::string fault;
};

Comparison compareWithClipper(const Path& path, FillRule rule, std::mt19937& rng, int samples,
                              bool checkCrossings, double margin) {
    Comparison cmp;
    Shape raw, result;
    path.AddEdgesToShape(&raw);
    const int code = result.ConvertToShape(&raw, rule);
    if (code != SHAPE_OK) {
        cmp.fault = "result code " + std::to_string(code);
        return cmp;
    }
    cmp.fault = cleanPolygonFault(result, checkCrossings);
    const ClipperLib::Paths solution = clipperFill(toClipper(path), rule);
    cmp.ourArea = filledArea(result);
    cmp.clipperArea = clipperArea(solution);
    const auto segs = loopSegments(path);
    double perimeter = 0, minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const auto& [a, b] : segs) {
        perimeter += std::hypot(b.x - a.x, b.y - a.y);
        minX = std::min(minX, a.x);
        maxX = std::max(maxX, a.x);
        minY = std::min(minY, a.y);
        maxY = std::max(maxY, a.y);
    }
    // Every vertex and crossing moves by at most about one grid step.
    cmp.tolerance = perimeter / 32.0 + 1e-9;
    std::uniform_real_distribution<double> ux(minX, maxX), uy(minY, maxY);
    for (int i = 0; i < samples; ++i) {
        const double x = ux(rng), y = uy(rng);
        bool nearEdge = false;
        for (const auto& [a, b] : segs) {
            if (distanceToSegment(x, y, a, b) < margin) {
                nearEdge = true;
                break;
            }
        }
        if (nearEdge) {
            continue;
        }
        ++cmp.sampled;
        const bool ours = windingAt(result, x, y) != 0;
        cmp.mismatches += ours != clipperContains(solution, x, y);
    }
    return cmp;
}

// Sampled points closer than margin to the outline are not compared: the grid moves edges.
void expectAgreement(const Path& path, std::mt19937& rng, const std::string& label,
                     int samples = 60, bool checkCrossings = true, bool requireFilled = false,
                     double margin = 0.1) {
    for (FillRule rule : {FillRule::OddEven, FillRule::Positive}) {
        const Comparison c = compareWithClipper(path, rule, rng, samples, checkCrossings, margin);
        if (requireFilled) {
            EXPECT_GT(c.ourArea, 1.0) << label << " rule " << static_cast<int>(rule);
        }
        EXPECT_EQ(c.fault, "") << label << " rule " << static_cast<int>(rule);
        EXPECT_NEAR(c.ourArea, c.clipperArea, c.tolerance)
            << label << " rule " << static_cast<int>(rule);
        EXPECT_EQ(c.mismatches, 0)
            << label << " rule " << static_cast<int>(rule) << " of " << c.sampled;
    }
}

void polygonPath(Path& path, const std::vector<Contour>& contours) {
    for (const Contour& c : contours) {
        path.AddMoveTo(c[0].first, c[0].second);
        for (size_t i = 1; i < c.size(); ++i) {
            path.AddLineTo(c[i].first, c[i].second);
        }
        path.AddClose();
    }
    path.Flatten(0.05);
}

TEST(SweepAgainstClipper, RandomSelfCrossingPolygons) {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> coord(-50.0, 50.0);
    std::uniform_int_distribution<int> count(3, 14), contours(1, 3);
    for (int iter = 0; iter < 150; ++iter) {
        std::vector<Contour> cs(contours(rng));
        for (Contour& c : cs) {
            c.resize(count(rng));
            for (auto& p : c) {
                p = {coord(rng), coord(rng)};
            }
        }
        Path path;
        polygonPath(path, cs);
        expectAgreement(path, rng, "random " + std::to_string(iter));
        if (HasFailure()) {
            return;
        }
    }
}

TEST(SweepAgainstClipper, DegenerateGridPolygons) {
    // Vertices on a coarse integer grid: collinear overlaps, shared vertices, vertices
    // lying on other edges and coincident edges in both directions.
    std::mt19937 rng(777);
    std::uniform_int_distribution<int> coord(0, 6), count(3, 10), contours(1, 4);
    for (int iter = 0; iter < 300; ++iter) {
        std::vector<Contour> cs(contours(rng));
        for (Contour& c : cs) {
            c.resize(count(rng));
            for (auto& p : c) {
                p = {coord(rng) * 2.0, coord(rng) * 2.0};
            }
        }
        Path path;
        polygonPath(path, cs);
        expectAgreement(path, rng, "grid " + std::to_string(iter));
        if (HasFailure()) {
            return;
        }
    }
}

TEST(SweepAgainstClipper, DenseSubGridPolygons) {
    // Many vertices in a box a few dozen grid steps across: clusters of crossings closer than
    // a grid step, snapped onto shared grid points, edges grazing the cells of other points.
    // Rounding toward zero moves a vertex by up to a grid step and snapping by another half,
    // so containment is compared only farther than about two steps from the outline.
    std::mt19937 rng(31337);
    std::uniform_int_distribution<int> count(3, 30);
    for (const auto& [half, polygons] : {std::pair{1.0, 500}, std::pair{0.25, 200}}) {
        std::uniform_real_distribution<double> coord(-half, half);
        for (int iter = 0; iter < polygons; ++iter) {
            Contour c(count(rng));
            for (auto& p : c) {
                p = {coord(rng), coord(rng)};
            }
            Path path;
            polygonPath(path, {c});
            expectAgreement(path, rng, "dense " + std::to_string(half) + " " + std::to_string(iter),
                            8, true, false, 0.07);
            if (HasFailure()) {
                return;
            }
        }
    }
}

TEST(SweepAgainstClipper, SubGridClusters) {
    // Smallest cases of the faults dense polygons showed (grid steps in the comments).
    const std::vector<Contour> cases = {
        // A dangling spike from the first point: windings must reach the point's other edges.
        {{0.1875, -0.63}, {0.875, -0.983}, {0.84375, -0.978}, {-0.331, -0.414}},
        // Two edges crossing at a cell corner (16, 80): the corner belongs to one cell only.
        {{-0.206, 0.15625},
         {-0.081, 0},
         {0.0625, 0.125},
         {0.1875, 0},
         {-0.175, 0.15625},
         {0, 0.09375},
         {0.21875, 0.15625},
         {0, 0.0625}},
        // A vertical edge beyond an edge that ends on the same line, through a snapped crossing.
        {{0.28125, -0.175},
         {-0.1125, 0.3125},
         {-0.1125, 0.0625},
         {-0.14375, 0.09375},
         {0.375, -0.26875},
         {-0.3, -0.45625},
         {-0.3625, 0.21875}},
        // A diagonal one step down and aside, next to the point straight below its start.
        {{-0.175, 0.1875},
         {-0.08125, -0.05},
         {0.09375, 0.0625},
         {-0.05, -0.05},
         {0.03125, -0.08125},
         {-0.175, 0},
         {-0.05, -0.08125},
         {-0.175, -0.08125}},
    };
    std::mt19937 rng(5);
    for (size_t i = 0; i < cases.size(); ++i) {
        Path path;
        polygonPath(path, {cases[i]});
        expectAgreement(path, rng, "cluster " + std::to_string(i), 8, true, false, 0.07);
    }
}

TEST(SweepAgainstClipper, LatticeOfCrossingStrips) {
    // Two sets of thin strips crossing each other: every line holds many more active edges
    // and queued crossings than the sweep first makes room for, so both stores must grow
    // (a full queue used to drop crossings, leaving edges uncut).
    std::vector<Contour> strips;
    for (int i = 0; i < 20; ++i) {
        const double x = i * 4.0;
        strips.push_back({{x, 0}, {x + 60, 60}, {x + 61, 60}, {x + 1, 0}});
        strips.push_back({{x + 60, 0}, {x, 60}, {x + 1, 60}, {x + 61, 0}});
    }
    Path path;
    polygonPath(path, strips);
    std::mt19937 rng(2024);
    expectAgreement(path, rng, "lattice", 200, true, true);
}

TEST(SweepAgainstClipper, SelfCrossingStars) {
    std::mt19937 rng(99);
    for (int points = 5; points <= 23; points += 2) {
        for (int skip = 2; skip < points / 2; ++skip) {
            Contour star;
            for (int i = 0; i < points; ++i) {
                const double a = 2 * M_PI * (i * skip % points) / points + 0.1;
                star.emplace_back(40 * std::cos(a) + 0.3, 40 * std::sin(a) - 0.7);
            }
            Path path;
            polygonPath(path, {star});
            expectAgreement(path, rng,
                            "star " + std::to_string(points) + "/" + std::to_string(skip));
        }
    }
}

TEST(SweepAgainstClipper, GlyphOutlines) {
    test_fonts::GlyphOutlines font;
    ASSERT_TRUE(font.ok());
    std::mt19937 rng(4242);
    const std::u32string texts[] = {U"Ag",  U"B8%", U"@&Qe", U"WMw", U"\u00e9\u00df\u00c5",
                                    U"0Oo", U"#$S"};
    for (const std::u32string& text : texts) {
        Path path;
        double x = 0;
        for (char32_t ch : text) {
            ASSERT_TRUE(font.append(path, ch, x, 0, 0.05));
            x += 40;  // glyphs overlap their neighbours
        }
        path.Flatten(0.05);
        expectAgreement(path, rng, "glyphs", 200, true, true);
        // The same glyphs drawn twice, shifted a little: overlaps and near-coincidences.
        for (char32_t ch : text) {
            font.append(path, ch, 3.3, 0.01, 0.05);
        }
        path.Flatten(0.05);
        expectAgreement(path, rng, "glyphs doubled", 200, true, true);
    }
}

}  // namespace
