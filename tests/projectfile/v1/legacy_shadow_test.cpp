// Shadow outlines: the offset compared with Clipper's offset of the same
// outline, the shadow distance, the holes of the two shadow styles, the
// reading back of the engine's path, and an offset that must end whatever
// it is given.
#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/group/group.h"
#include "projectfile/v1/legacy/cricut_glyph.h"
#include "projectfile/v1/legacy/cricut_livarot.h"
#include "projectfile/v1/mesk_v1.h"
#include "support/bounded_child.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "tests/projectfile/v1/legacy_fixtures.h"

namespace {

using legacy_test::Element;
using legacy_test::Outlines;
using legacy_test::Parsed;
using legacy_test::Path;
using legacy_test::Pt;
using legacy_test::Square;

constexpr double kPi = 3.14159265358979323846;
// Offset areas agree with Clipper's within this share of the area.
constexpr double kAreaTolerance = 0.005;

using Polygon = std::vector<std::pair<double, double>>;

// A circle of line points, counter-clockwise in file coordinates.
std::vector<Pt> Circle(double cx, double cy, double r, int n = 128) {
    std::vector<Pt> points;
    for (int i = 0; i <= n; ++i) {
        const double t = 2.0 * kPi * (i % n) / n;
        points.push_back(Pt{cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    return points;
}

// The glyph of the outlines with the style and shadow size; read alone.
std::unique_ptr<CQZ_CricutObjectGlyph> ShadowedGlyph(const std::string& paths, const char* style,
                                                     const char* shadowSize = "3") {
    Parsed parsed(Element("glyph",
                          std::string("advance_width=\"1024\" style=\"") + style +
                              "\" shadow_size=\"" + shadowSize + "\"",
                          Outlines(paths)));
    EXPECT_TRUE(parsed.ok);
    auto glyph = std::make_unique<CQZ_CricutObjectGlyph>();
    glyph->ReadXml(parsed.root);
    return glyph;
}

// A legacy path flattened: lines as they are, cubics in 32 steps.
Polygon Flatten(const CRICUT_PATH& path) {
    Polygon out;
    std::vector<CRICUT_SEGMENT> segments;
    if (!CollectCricutSegments(path, CRICUT_WALK::OtherTypesSkip, segments)) return out;
    for (const CRICUT_SEGMENT& s : segments) {
        if (!s.cubic) {
            out.emplace_back(s.to->outlineX, s.to->outlineY);
            continue;
        }
        for (int i = 1; i <= 32; ++i) {
            const double t = i / 32.0, u = 1.0 - t;
            const auto at = [&](float a, float b, float c, float d) {
                return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
            };
            out.emplace_back(at(s.from->outlineX, s.c1->outlineX, s.c2->outlineX, s.to->outlineX),
                             at(s.from->outlineY, s.c1->outlineY, s.c2->outlineY, s.to->outlineY));
        }
    }
    return out;
}

// The area of the contours: holes turn the other way round, so the signed
// areas add up to it.
double ShadowArea(const CQZ_CricutObject& object) {
    double total = 0.0;
    for (const auto& path : object.shadow->paths) total += legacy_test::PolygonArea(Flatten(*path));
    return std::fabs(total);
}

// Clipper's offset of the contours (holes given in the opposite turn) with
// square corners, Clipper's nearest to straight joins.
double ClipperOffsetArea(const std::vector<std::vector<Pt>>& contours, double distance) {
    constexpr double scale = 1000.0;
    ClipperLib::Paths input;
    for (const auto& contour : contours) {
        ClipperLib::Path path;
        for (std::size_t i = 0; i + 1 < contour.size(); ++i) {
            path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(contour[i].x * scale)),
                              static_cast<ClipperLib::cInt>(std::llround(contour[i].y * scale)));
        }
        input.push_back(path);
    }
    // Even-odd first, as the shadow's input is: the holes get their turn.
    ClipperLib::Clipper clean;
    clean.AddPaths(input, ClipperLib::ptSubject, true);
    ClipperLib::Paths even;
    clean.Execute(ClipperLib::ctUnion, even, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    ClipperLib::ClipperOffset offset(2.0, 0.25 * scale);
    offset.AddPaths(even, ClipperLib::jtSquare, ClipperLib::etClosedPolygon);
    ClipperLib::Paths grown;
    offset.Execute(grown, distance * scale);
    double area = 0.0;
    for (const ClipperLib::Path& path : grown) area += ClipperLib::Area(path);
    return std::fabs(area) / (scale * scale);
}

TEST(CricutShadow, OffsetAreaAgreesWithClipper) {
    struct Case {
        const char* name;
        std::vector<std::vector<Pt>> contours;
        const char* shadowSize;
        double distance;
    };
    const Case cases[] = {
        {"rectangle", {Square(0, 0, 512, 1024)}, "3", 31.744},
        {"ring", {Circle(512, 512, 400), Circle(512, 512, 200)}, "3", 31.744},
        {"ring, size 8", {Circle(512, 512, 400), Circle(512, 512, 150)}, "8", 82.944},
        {"two discs", {Circle(200, 200, 150), Circle(700, 300, 200)}, "5", 52.224},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string paths;
        for (const auto& contour : c.contours) paths += Path(contour);
        const auto glyph = ShadowedGlyph(paths, "shadow", c.shadowSize);
        ASSERT_TRUE(glyph->shadow);
        ASSERT_FALSE(glyph->shadow->paths.empty());
        const double ours = ShadowArea(*glyph);
        const double clipper = ClipperOffsetArea(c.contours, c.distance);
        EXPECT_NEAR(ours, clipper, kAreaTolerance * clipper);
    }
}

TEST(CricutShadow, StraightJoinsCutCornersLikeABevel) {
    // Clipper has no bevel join; the rectangle's offset with bevelled
    // corners has the area w h + 2 (w + h) d + 4 (d^2 / 2).
    const double w = 300.0, h = 200.0, d = 103.424;
    const auto glyph = ShadowedGlyph(Path(Square(0, 0, w, h)), "shadow", "10");
    ASSERT_TRUE(glyph->shadow);
    const double bevel = w * h + 2.0 * (w + h) * d + 2.0 * d * d;
    EXPECT_NEAR(ShadowArea(*glyph), bevel, 0.001 * bevel);
}

TEST(CricutShadow, DistanceFollowsShadowSizeAndEmHeight) {
    struct Case {
        const char* shadowSize;
        double distance;
    };
    // (size / 100 + 0.001) x 1024.
    const Case cases[] = {{"0", 1.024}, {"3", 31.744}, {"10", 103.424}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shadowSize);
        const auto glyph = ShadowedGlyph(Path(Square(0, 0, 512, 1024)), "shadow", c.shadowSize);
        ASSERT_TRUE(glyph->shadow);
        float xMin = 1e9f, xMax = -1e9f, yMin = 1e9f, yMax = -1e9f;
        for (const auto& path : glyph->shadow->paths) {
            for (const CRICUT_POINT& p : path->points) {
                // Control points may stand off the outline.
                if (p.type == CRICUT_CONTROL_POINT) continue;
                xMin = std::min(xMin, p.outlineX);
                xMax = std::max(xMax, p.outlineX);
                yMin = std::min(yMin, p.outlineY);
                yMax = std::max(yMax, p.outlineY);
            }
        }
        EXPECT_NEAR(xMin, -c.distance, 0.05);
        EXPECT_NEAR(xMax, 512.0 + c.distance, 0.05);
        EXPECT_NEAR(yMin, -c.distance, 0.05);
        EXPECT_NEAR(yMax, 1024.0 + c.distance, 0.05);
    }
}

TEST(CricutShadow, HolesOfTheShadowStyles) {
    struct Case {
        const char* name;
        const char* style;
        const char* holeRole;
        std::size_t shadowPaths;
        std::size_t shadowHoles;
        std::size_t converted;
    };
    const Case cases[] = {
        // The file's hole is left out of the shadow's input: the shadow closes over it.
        {"blackout shadow, hole from the file", "shadow_blackout", "i", 1, 0, 1},
        // An unmarked hole stays in the input; classification finds it and
        // conversion leaves it out.
        {"blackout shadow, unmarked hole", "shadow_blackout", "u", 2, 1, 1},
        {"plain shadow keeps holes", "shadow", "i", 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto glyph = ShadowedGlyph(
            Path(Circle(512, 512, 400), "u") + Path(Circle(512, 512, 200), c.holeRole), c.style);
        ASSERT_TRUE(glyph->shadow);
        ASSERT_EQ(glyph->shadow->paths.size(), c.shadowPaths);
        // The shadow's paths come back with role 0; only classification marks holes.
        std::size_t holes = 0;
        for (const auto& path : glyph->shadow->paths) holes += path->role == CRICUT_ROLE_HOLE;
        EXPECT_EQ(holes, c.shadowHoles);
        CQZ_MivoObjectGroup target;
        glyph->ConvertToMivoObject(&target, 0);
        ASSERT_EQ(target.children.size(), 1u);
        EXPECT_EQ(legacy_test::PathsOf(target.children[0]).size(), c.converted);
    }
}

TEST(CricutShadow, CutShortPathsAreLeftOutOfTheShadow) {
    const std::string square = Path(Square(0, 0, 512, 512));
    const std::string cutShort = Path({{600, 0}, {700, 0, "c"}, {800, 100, "co"}}, "u", false);
    const auto whole = ShadowedGlyph(square, "shadow");
    const auto withCutShort = ShadowedGlyph(square + cutShort, "shadow");
    ASSERT_TRUE(whole->shadow && withCutShort->shadow);
    ASSERT_EQ(withCutShort->shadow->paths.size(), 1u);
    EXPECT_NEAR(ShadowArea(*withCutShort), ShadowArea(*whole), 1e-6);
}

// A hole reaching a million units below a 1024-unit em box.
std::string FarHole() {
    return Path({{100, 100}, {400, 100}, {400, 1e6}, {100, 100}}, "i");
}

TEST(CricutShadow, PathsFarOutsideTheEmBoxAreLeftOutOfTheShadow) {
    const std::string square = Path(Square(0, 0, 512, 512));
    const auto whole = ShadowedGlyph(square, "shadow");
    ASSERT_TRUE(whole->shadow);
    // Within an em of the box a path still counts.
    const auto near = ShadowedGlyph(square + Path(Square(-900, 600, -800, 700)), "shadow");
    ASSERT_TRUE(near->shadow);
    EXPECT_EQ(near->shadow->paths.size(), 2u);
    for (const char* style : {"shadow", "shadow_blackout"}) {
        SCOPED_TRACE(style);
        const auto withFar = ShadowedGlyph(square + FarHole(), style);
        ASSERT_TRUE(withFar->shadow);
        ASSERT_EQ(withFar->shadow->paths.size(), 1u);
        EXPECT_NEAR(ShadowArea(*withFar), ShadowArea(*whole), 1e-6);
    }
}

TEST(CricutShadow, ManyGlyphsWithFarPathsReadWithinTheBound) {
    if (testing_support::kSanitizedBuild)
        GTEST_SKIP() << "minutes under the sanitizer; the optimised build measures the bound";
    // Some 760 KB: each glyph's far hole made its shadow an offset of a
    // polyline of 65536 points, some 75 ms a glyph.
    std::string glyphs;
    for (int i = 0; i < 1000; ++i) {
        glyphs += Element("glyph", "advance_width=\"512\" style=\"shadow\"",
                          Outlines(Path(Square(0, 0, 512, 1024), "e") + FarHole()));
    }
    testing_support::TempDir dir;
    const auto file =
        dir.write("in.mesk",
                  legacy_test::File(Element("cricut_data", "", Element("group_data", "", glyphs))));
    EXPECT_EQ(testing_support::RunBoundedChild(testing_support::MiB(512),
                                               [&file] {
                                                   PROJECT_DOCUMENT document;
                                                   CQZ_MivoMeskV1 reader;
                                                   return reader.Read(testing_support::PathOf(file),
                                                                      &document, MESK_READ_NONE) &&
                                                          document.pages.size() == 1u;
                                               }),
              testing_support::ChildOutcome::Accepted);
}

TEST(CricutShadow, ReadBackClosesOpenSubpathsWithALine) {
    livarot::Path engine;
    engine.AddMoveTo(0, 0);
    engine.AddLineTo(10, 0);
    engine.AddCubicTo(10, 10, 0, 6, 0, 6);
    engine.AddMoveTo(20, 20);
    engine.AddLineTo(30, 20);
    engine.AddLineTo(20, 20);
    engine.AddClose();
    CQZ_CricutObjectLivarot holder;
    holder.ReadLivarotPath(engine);
    ASSERT_EQ(holder.paths.size(), 2u);
    const auto& open = holder.paths[0]->points;
    // Start, line end, two controls, curve end, closing line back to the start.
    ASSERT_EQ(open.size(), 6u);
    const std::int32_t types[] = {0, 1, 2, 2, 0, 0};
    for (std::size_t i = 0; i < open.size(); ++i) EXPECT_EQ(open[i].type, types[i]) << i;
    EXPECT_FLOAT_EQ(open[2].outlineY, 2.0f);
    EXPECT_FLOAT_EQ(open[3].outlineY, 8.0f);
    EXPECT_EQ(open.back().outlineX, 0.0f);
    EXPECT_EQ(open.back().outlineY, 0.0f);
    EXPECT_EQ(holder.paths[0]->role, CRICUT_ROLE_UNKNOWN);
    // A subpath that ends on its start gets no extra line.
    EXPECT_EQ(holder.paths[1]->points.size(), 3u);
}

TEST(CricutShadow, OffsetEndsOnAnyDistance) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double distance;
        bool empty;
    };
    // Distances the engine cannot use give nothing; the extremes it can
    // use only have to end with finite points.
    const Case cases[] = {{std::nan(""), true}, {inf, true},    {-inf, true},
                          {0.0, false},         {1e-30, false}, {5.0, false}};
    for (double extreme : {1e30, -1e30, -1e6, 1e6}) {
        SCOPED_TRACE(extreme);
        const auto glyph = ShadowedGlyph(Path(Square(0, 0, 512, 1024)), "normal");
        CQZ_CricutObjectLivarot holder;
        ASSERT_TRUE(holder.BuildFromObject(glyph.get()));
        const std::unique_ptr<livarot::Shape> grown = holder.MakeOffsetShape(extreme);
        for (const livarot::ShapePoint& point : grown->points) {
            EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        const auto glyph = ShadowedGlyph(Path(Square(0, 0, 512, 1024)), "normal");
        CQZ_CricutObjectLivarot holder;
        ASSERT_TRUE(holder.BuildFromObject(glyph.get()));
        const std::unique_ptr<livarot::Shape> grown = holder.MakeOffsetShape(c.distance);
        ASSERT_TRUE(grown);
        EXPECT_EQ(grown->pointCount() == 0, c.empty);
        for (const livarot::ShapePoint& point : grown->points) {
            EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
        }
    }
    // Without a kept path there is nothing to offset.
    CQZ_CricutObjectLivarot bare;
    EXPECT_EQ(bare.MakeOffsetShape(3.0)->pointCount(), 0);
}

TEST(CricutShadow, HostileSizesReadToFiniteOutlines) {
    struct Case {
        const char* name;
        std::string glyph;
    };
    const std::string square = Path(Square(0, 0, 512, 1024));
    const Case cases[] = {
        {"huge shadow size",
         Element("glyph", "style=\"shadow\" shadow_size=\"1e300\"", Outlines(square))},
        {"zero em height", Element("glyph", "style=\"shadow\"", Outlines(square, 1024.0, 0.0))},
        {"tiny em height",
         Element("glyph", "style=\"shadow_blackout\"", Outlines(square, 1024.0, 1e-300))},
        {"not-a-number sizes",
         Element("glyph", "style=\"shadow\" w=\"nan\" h=\"inf\" x=\"-inf\" angle=\"nan\"",
                 Outlines(square))},
        {"huge coordinates", Element("glyph", "style=\"shadow\" w=\"1e300\"",
                                     Outlines(Path(Square(-3e38, -3e38, 3e38, 3e38))))},
        {"zero advance",
         Element("glyph", "style=\"shadow\" advance_width=\"0\"", Outlines(square))},
        {"one point", Element("glyph", "style=\"shadow_blackout\"", Outlines(Path({{5, 5}})))},
        {"zero-area path",
         Element("glyph", "style=\"shadow\"", Outlines(Path({{5, 5}, {5, 5}, {5, 5}})))},
        {"shape with zero em box",
         Element("shape_svg", "style=\"shadow\"", Outlines(square, 0.0, 0.0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        const auto file = dir.write(
            "in.mesk",
            legacy_test::File(Element("cricut_data", "", Element("group_data", "", c.glyph))));
        PROJECT_DOCUMENT document;
        CQZ_MivoMeskV1 reader;
        ASSERT_TRUE(reader.Read(testing_support::PathOf(file), &document, MESK_READ_NONE));
        ASSERT_EQ(document.pages.size(), 1u);
        for (CQZ_MivoObject* group : document.pages.front()->root->children) {
            for (CQZ_MivoObject* shape : group->children) {
                for (const BEZIER_PATH* path : legacy_test::PathsOf(shape)) {
                    for (const PATH_NODE* node : path->nodes) {
                        EXPECT_TRUE(std::isfinite(node->x) && std::isfinite(node->y));
                    }
                }
            }
        }
    }
}

}  // namespace
