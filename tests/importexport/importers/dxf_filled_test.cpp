// Hatches, solids and traces come in as filled closed outlines where ezdxf
// places them; an associative hatch fills the outline its boundary entities
// draw instead of adding a second one; what is left out is reported.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "dxf_fixtures.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "importexport/importers/dxf_importer.h"
#include "model/object/appearance_types.h"
#include "model/object/object.h"
#include "model/object/object_types.h"

using namespace dxf_test;

namespace {

// Writes the drawing (millimetres) with ezdxf, and ezdxf's box of all its
// entities to `box` (x0 y0 x1 y1 in millimetres) when asked.
Imported Import(const testing_support::TempDir& dir, const std::string& name, const std::string& script,
                std::vector<double>* box = nullptr) {
    // The .box file goes next to the drawing under its full name, so two imports into the same
    // folder need different names or the second overwrites the first.
    const auto path = dir / name;
    // The script saves before it measures, and measures the model space alone, so block contents
    // count only where an insert places them. A failure here does not stop the test: the import
    // still runs, and the caller's checks on its result decide what follows.
    EXPECT_TRUE(WriteWithEzdxf(path, "doc.header['$INSUNITS'] = 4\n" + script +
                                         "\ndoc.saveas(out)\n"
                                         "from ezdxf import bbox\n"
                                         "b = bbox.extents(msp, flatten=1e-5)\n"
                                         "open(out + '.box', 'w').write('%.9f %.9f %.9f %.9f' % "
                                         "(b.extmin.x, b.extmin.y, b.extmax.x, b.extmax.y))"));
    if (box != nullptr) {
        std::istringstream numbers(testing_support::readFile(path.string() + ".box"));
        // Python writes the numbers with a decimal point. A new stream takes the global locale,
        // and under one with a decimal comma "12.5" would stop being read at the point.
        numbers.imbue(std::locale::classic());
        // The caller may pass an empty vector; this gives the loop its four places to fill, and
        // clears what an earlier import left.
        box->assign(4, 0.0);
        for (double& v : *box) numbers >> v;
    }
    return ImportDrawing(path);
}

int FillTypeOf(CQZ_MivoObject* object) {
    // Starts at -1 so that the result is defined even if the call stores nothing.
    int fill = -1;
    object->GetFillType(fill);
    return fill;
}

BOX_2D CurveBox(const BEZIER_PATH* path) {
    BOX_2D box{0, 0, 0, 0};
    path->GetCurveBounds(box);
    return box;
}

// Model units are 96 to the inch and an inch is 25.4 mm, so 100 mm comes to about 377.95 units.
constexpr double kPerMillimetre = 96 / 25.4;

// Each drawing holds a single hatch, so the box ezdxf measures for the whole drawing is also the
// box the imported outline must have.
TEST(DxfFilled, HatchesOfEveryBoundaryKindAreFilledClosedOutlines) {
    testing_support::TempDir dir;
    struct Case {
        const char* name;
        const char* boundary;  // ezdxf lines adding to the hatch `h`
    };
    // The cases differ in how the boundary is described, and several reach beyond their corner
    // points. A bulge times half the chord gives the height of the arc: 0.5 on the 40 mm side at x
    // = 60 pushes the outline out to x = 70, while -0.3 on the closing side bends 6 mm inwards and
    // leaves the box at x = 0. An importer that drew straight sides would end at x = 60 and miss
    // the expected box.
    const Case cases[] = {
        {"polyline", "h.paths.add_polyline_path([(0, 0), (100, 0), (100, 50), (0, 50)], is_closed=True)"},
        {"bulged polyline",
         "h.paths.add_polyline_path([(0, 0, 0), (60, 0, 0.5), (60, 40, 0), (0, 40, -0.3)], is_closed=True)"},
        {"lines", "p = h.paths.add_edge_path()\n"
                  "for a, b in [((0, 0), (80, 0)), ((80, 0), (80, 30)), ((80, 30), (0, 30)), ((0, 30), (0, 0))]:\n"
                  "    p.add_line(a, b)"},
        {"arcs", "p = h.paths.add_edge_path()\np.add_line((0, 0), (60, 0))\np.add_arc((60, 20), 20, -90, 90)\n"
                 "p.add_line((60, 40), (0, 40))\np.add_arc((0, 20), 20, 90, 270)"},
        {"clockwise arc", "p = h.paths.add_edge_path()\np.add_line((0, 0), (0, 40))\n"
                          "p.add_arc((20, 40), 20, 0, 180, ccw=False)\np.add_line((40, 40), (40, 0))\n"
                          "p.add_line((40, 0), (0, 0))"},
        {"elliptic arc", "p = h.paths.add_edge_path()\n"
                         "p.add_ellipse((0, 0), major_axis=(50, 20), ratio=0.4, start_angle=0, end_angle=180)\n"
                         "p.add_line((-50, -20), (50, 20))"},
        {"spline by control points", "p = h.paths.add_edge_path()\n"
                                     "p.add_spline(control_points=[(0, 0), (20, 40), (60, -30), (80, 0)], degree=3,\n"
                                     "             knot_values=[0, 0, 0, 0, 1, 1, 1, 1])\n"
                                     "p.add_line((80, 0), (0, 0))"},
        {"spline by fit points", "p = h.paths.add_edge_path()\n"
                                 "p.add_spline(fit_points=[(0, 0), (30, 30), (60, -10), (90, 0)], degree=3,\n"
                                 "             start_tangent=(1, 1), end_tangent=(1, 0))\n"
                                 "p.add_line((90, 0), (0, 0))"},
        {"a hole", "h.paths.add_polyline_path([(0, 0), (100, 0), (100, 100), (0, 100)], is_closed=True, flags=1)\n"
                   "h.paths.add_polyline_path([(30, 30), (70, 30), (70, 70), (30, 70)], is_closed=True, flags=16)"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> theirs;
        const Imported imported = Import(dir, "hatch" + std::to_string(index++) + ".dxf",
                                         std::string("h = msp.add_hatch()\n") + c.boundary, &theirs);
        ASSERT_TRUE(imported.object);
        ASSERT_EQ(imported.object->type, OBJECT_TYPE_SHAPE);  // one shape for the hatch
        EXPECT_EQ(FillTypeOf(imported.object.get()), FILL_TYPE_COLOR);
        // Starts inside out, so the first path replaces all four sides. Starting from zeros would
        // pull the origin into the box, and a list without paths would then look like a box of no
        // size.
        BOX_2D box{1e300, 1e300, -1e300, -1e300};
        for (const BEZIER_PATH* path : imported.object->GetOwnPathList()->paths) {
            // Checked for each path, since the hatch with a hole has an inner ring that lies
            // within the outer one and so never shows in the box.
            EXPECT_NE(path->closed, 0);
            const BOX_2D own = CurveBox(path);
            box = {std::min(box.x0, own.x0), std::min(box.y0, own.y0), std::max(box.x1, own.x1),
                   std::max(box.y1, own.y1)};
        }
        // y turned down.
        const double slack = 0.05 * kPerMillimetre;
        EXPECT_NEAR(box.x0, theirs[0] * kPerMillimetre, slack);
        EXPECT_NEAR(box.x1, theirs[2] * kPerMillimetre, slack);
        // The imported y runs the other way, so top and bottom swap: a hatch from 0 to 50 mm comes
        // in from about -188.98 to 0, and its y1, negated, is the drawing's lowest y.
        EXPECT_NEAR(-box.y1, theirs[1] * kPerMillimetre, slack);
        EXPECT_NEAR(-box.y0, theirs[3] * kPerMillimetre, slack);
    }
}

TEST(DxfFilled, AnAssociativeHatchFillsTheOutlineItsEntitiesDraw) {
    testing_support::TempDir dir;
    struct Case {
        const char* name;
        const char* script;
    };
    // The handles in source_boundary_objects tie the hatch to its entities. The circle is added
    // after its hatch, so that handle names an entity that comes later in the drawing.
    const Case cases[] = {
        {"a polyline", "e = msp.add_lwpolyline([(0, 0), (50, 0), (50, 30), (0, 30)], close=True)\n"
                       "h = msp.add_hatch()\nh.dxf.associative = 1\n"
                       "p = h.paths.add_polyline_path([(0, 0), (50, 0), (50, 30), (0, 30)], is_closed=True)\n"
                       "p.source_boundary_objects = [e.dxf.handle]"},
        // Joined into one ring.
        {"four lines", "c = [(0, 0), (70, 0), (70, 20), (0, 20)]\n"
                       "ls = [msp.add_line(c[i], c[(i + 1) % 4]) for i in range(4)]\n"
                       "h = msp.add_hatch()\nh.dxf.associative = 1\np = h.paths.add_edge_path()\n"
                       "for i in range(4):\n    p.add_line(c[i], c[(i + 1) % 4])\n"
                       "p.source_boundary_objects = [l.dxf.handle for l in ls]"},
        {"a circle after the hatch", "h = msp.add_hatch()\ne = msp.add_circle((0, 0), 10)\n"
                                     "h.dxf.associative = 1\np = h.paths.add_edge_path()\np.add_arc((0, 0), 10, 0, 360)\n"
                                     "p.source_boundary_objects = [e.dxf.handle]"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One outline, filled: not the entity's and the hatch's.
        const Imported imported = Import(dir, "associative" + std::to_string(index++) + ".dxf", c.script);
        ASSERT_TRUE(imported.object);
        ASSERT_EQ(imported.object->type, OBJECT_TYPE_SHAPE);
        // A second copy of the outline would show here as a second path, or above as an object of
        // another type.
        ASSERT_EQ(imported.object->GetOwnPathList()->paths.size(), 1u);
        EXPECT_NE(imported.object->GetOwnPathList()->paths[0]->closed, 0);
        EXPECT_EQ(FillTypeOf(imported.object.get()), FILL_TYPE_COLOR);
    }
    // Associative in name only (its entities are gone): the hatch's own
    // outline, filled, beside the line.
    const Imported orphan = Import(dir, "orphan.dxf",
                                   "h = msp.add_hatch()\nh.dxf.associative = 1\n"
                                   "p = h.paths.add_polyline_path([(0, 0), (40, 0), (20, 30)], is_closed=True)\n"
                                   "p.source_boundary_objects = ['FFFF']\nmsp.add_line((0, -10), (40, -10))");
    ASSERT_TRUE(orphan.object);
    // The line runs 10 mm below the triangle, so the two cannot join, and the children are
    // expected in the order the script adds them: hatch first, then line.
    ASSERT_EQ(orphan.object->children.size(), 2u);
    EXPECT_EQ(FillTypeOf(orphan.object->children[0]), FILL_TYPE_COLOR);
    EXPECT_EQ(FillTypeOf(orphan.object->children[1]), FILL_TYPE_NONE);
}

TEST(DxfFilled, SolidsAndTracesFollowTheCornerOrder) {
    testing_support::TempDir dir;
    struct Case {
        const char* name;
        const char* entity;
        double perimeter;  // millimetres
    };
    // The perimeter tells the corner orders apart where a box could not. Joined as listed, the
    // square's corners would cross over and measure 40 + 56.57 + 40 + 56.57, about 193 mm, in the
    // same 40 mm box; going round gives 160. The triangle has sides of 30, 40 and 50, and the
    // trace 2 x (40 + 5).
    const Case cases[] = {
        // Corners 1, 2, 4, 3 go round: a square, not a bow tie.
        {"square solid", "msp.add_solid([(0, 0), (40, 0), (0, 40), (40, 40)])", 160},
        {"triangle solid", "msp.add_solid([(0, 0), (30, 0), (0, 40)])", 120},
        {"trace", "msp.add_trace([(0, 0), (40, 0), (0, 5), (40, 5)])", 90},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Imported imported = Import(dir, "solid" + std::to_string(index++) + ".dxf", c.entity);
        ASSERT_TRUE(imported.object);
        ASSERT_EQ(imported.object->type, OBJECT_TYPE_SHAPE);
        EXPECT_EQ(FillTypeOf(imported.object.get()), FILL_TYPE_COLOR);
        const BEZIER_PATH* path = imported.object->GetOwnPathList()->paths.at(0);
        EXPECT_NE(path->closed, 0);
        // All sides are straight, so no curve approximation enters and the tolerance can be far
        // tighter than for the hatches.
        EXPECT_NEAR(path->GetLength(), c.perimeter * kPerMillimetre, 1e-6);
    }
}

TEST(DxfFilled, WhatIsLeftOutIsReported) {
    testing_support::TempDir dir;
    // The plain line gives the importer something to return, so the message is seen beside a
    // successful import. The two texts must be counted together, and the ATTDEF is found inside
    // the block definition, not in the model space.
    const Imported some = Import(dir, "text.dxf",
                                 "msp.add_line((0, 0), (10, 0))\nmsp.add_text('a')\nmsp.add_text('b')\n"
                                 "msp.add_mtext('c')\nmsp.add_point((1, 1))\n"
                                 "b = doc.blocks.new('TAG')\nb.add_attdef('NAME', (0, 0))\nb.add_line((0, 0), (1, 1))\n"
                                 "msp.add_blockref('TAG', (5, 5)).add_attrib('NAME', 'x')");
    ASSERT_TRUE(some.object);
    // The whole string is compared, which fixes the order of the types as well as their counts: by
    // name, not by first appearance, as TEXT is drawn first but listed last.
    EXPECT_EQ(some.message, u"Not imported: 1 ATTDEF, 1 ATTRIB, 1 MTEXT, 1 POINT, 2 TEXT.");
    // With nothing skipped there must be no message at all, not the opening words with an empty
    // list.
    const Imported none = Import(dir, "lines.dxf", "msp.add_line((0, 0), (10, 0))\nmsp.add_circle((0, 0), 3)");
    ASSERT_TRUE(none.object);
    EXPECT_EQ(none.message, u"");
}

}  // namespace
