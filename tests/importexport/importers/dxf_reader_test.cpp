// The DXF adapter's events for the entities it draws, checked against
// ezdxf's own flattening of the same drawings.
#include <gtest/gtest.h>

#include "dxf_fixtures.h"

using namespace dxf_test;

namespace {

TEST(DxfReader, PolylineEvents) {
    testing_support::TempDir dir;
    struct Case {
        const char* name;
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"bulges 0, 0.5, 0",
         "msp.add_lwpolyline([(0, 0, 0), (10, 0, 0.5), (20, 0, 0)], format='xyb')", "begin M L C end"},
        {"closed without a last bulge", "msp.add_lwpolyline([(0, 0), (10, 0), (10, 10)], close=True)",
         "begin M L L end(closed)"},
        // A half circle is drawn as one, in quarter turns.
        {"bulge 1", "msp.add_lwpolyline([(0, 0, 1), (10, 0, 0)], format='xyb')", "begin M C C end"},
        {"bulge -1", "msp.add_lwpolyline([(0, 0, -1), (10, 0, 0)], format='xyb')", "begin M C C end"},
        // A closed polyline's last bulge bends the closing segment.
        {"closing bulge", "msp.add_lwpolyline([(0, 0, 0), (10, 0, 0.4)], format='xyb', close=True)",
         "begin M L C end(closed)"},
        // Flag 129: closed, with line-type generation, stays open.
        {"flag 129", "e = msp.add_lwpolyline([(0, 0), (10, 0), (10, 10)]); e.dxf.flags = 129",
         "begin M L L end"},
        {"old-style polyline", "msp.add_polyline2d([(0, 0), (5, 5), (9, 1)])", "begin M L L end"},
        // Points and dimensions draw nothing; a hatch its boundary, closed.
        {"point, hatch and dimension", "msp.add_point((1, 1)); h = msp.add_hatch(); h.paths.add_polyline_path([(0,0),(1,0),(1,1)]); "
                          "msp.add_linear_dim(base=(0, 3), p1=(0, 0), p2=(3, 0))",
         "begin M L L end(closed)"},
        {"line, circle and arc", "msp.add_line((0, 0), (1, 1)); msp.add_circle((0, 0), 2); msp.add_arc((0, 0), 1, 0, 90)",
         "M L circle arc"},
    };
    std::vector<std::pair<std::filesystem::path, std::string>> drawings;
    for (const Case& c : cases)
        drawings.emplace_back(dir / ("case" + std::to_string(drawings.size()) + ".dxf"),
                              c.script + std::string("\ndoc.saveas(out)"));
    ASSERT_TRUE(WriteManyWithEzdxf(drawings));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(ReadEvents(drawings[i].first).Kinds(), cases[i].expected);
    }
}

// The bulged, closed and spline outlines lie on ezdxf's flattening of the
// same entity, and it on them. Tolerance: ezdxf flattens to 0.001; one cubic
// strays from its circle by at most 0.03 % of the radius for a quarter turn
// and 0.07 % for the 106 degrees of a bulge of 0.5, under 0.005 for these
// radii (up to 8.3); 0.01 covers both.
TEST(DxfReader, OutlinesMatchEzdxfFlattening) {
    testing_support::TempDir dir;
    struct Case {
        const char* name;
        const char* entity;
    };
    const Case cases[] = {
        {"bulge 0.5", "msp.add_lwpolyline([(0, 0, 0.5), (10, 0, 0), (10, 5, 0)], format='xyb')"},
        {"bulge 1", "msp.add_lwpolyline([(0, 0, 1), (10, 0, 0)], format='xyb')"},
        {"bulge -1", "msp.add_lwpolyline([(0, 0, -1), (10, 0, 0)], format='xyb')"},
        {"bulge 3", "msp.add_lwpolyline([(0, 0, 3), (10, 0, 0)], format='xyb')"},
        {"closing bulge", "msp.add_lwpolyline([(0, 0, 0), (10, 0, -0.7)], format='xyb', close=True)"},
        {"cubic spline", "msp.add_spline(fit_points=None, degree=3).apply_construction_tool("
                         "ezdxf.math.BSpline([(0, 0), (3, 8), (7, -4), (10, 3), (12, 9)], order=4))"},
        {"quadratic spline", "msp.add_open_spline([(0, 0), (5, 10), (10, 0), (15, 10)], degree=2)"},
        // By fit points alone: the cubic through them, with the drawing's end
        // tangents or, without them, tangents estimated as drawing programs do.
        {"fit points", "msp.add_spline([(0, 0), (3, 8), (7, -4), (10, 3), (12, 9)])"},
        {"fit points and tangents", "s = msp.add_spline([(0, 0), (3, 8), (7, -4), (10, 3)])\n"
                                    "s.dxf.start_tangent = (1, 0, 0)\ns.dxf.end_tangent = (0, -1, 0)"},
        {"three fit points", "msp.add_spline([(0, 0), (4, 6), (9, 1)])"},
        // Weighted control points pull the curve towards them.
        {"rational spline", "msp.add_rational_spline([(0, 0), (3, 8), (7, -4), (10, 3)], [1, 3, 1, 1])"},
        {"closed rational spline",
         "msp.add_rational_spline([(0, 0), (6, 0), (6, 6), (0, 6), (0, 0)], [1, 0.5, 4, 0.5, 1])"},
    };
    std::vector<std::pair<std::filesystem::path, std::string>> drawings;
    for (const Case& c : cases)
        drawings.emplace_back(dir / ("flat" + std::to_string(drawings.size()) + ".dxf"),
                              std::string(c.entity) +
                                  "\ndoc.saveas(out)\n"
                                  "with open(out + '.txt', 'w') as f:\n"
                                  "    for e in msp:\n"
                                  "        curve = e.construction_tool() if e.dxftype() == "
                                  "'SPLINE' else ezpath.make_path(e)\n"
                                  "        for v in curve.flattening(0.001):\n"
                                  "            f.write('%.9f %.9f\\n' % (v.x, v.y))\n");
    ASSERT_TRUE(WriteManyWithEzdxf(drawings));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const std::filesystem::path& path = drawings[i].first;
        const auto theirs = ReadPoints(path.string() + ".txt");
        const Events ours = ReadEvents(path);
        ASSERT_GT(theirs.size(), 2u);
        ASSERT_GT(ours.points.size(), 2u);
        EXPECT_LT(DistanceToPolyline(ours.points, theirs), 0.01);
        EXPECT_LT(DistanceToPolyline(theirs, ours.points), 0.05);  // spline samples are 1/30 of a span apart
    }
}

TEST(DxfReader, SplineSamplesAndBadKnots) {
    DXF_SPLINE spline;
    spline.degree = 3;
    spline.controls = {{0, 0}, {1, 2}, {3, 2}, {4, 0}};
    spline.knots = {0, 0, 0, 0, 1, 1, 1, 1};
    Events events;
    DXF_READER_CALLBACKS cb;
    Record(cb, events);
    EmitSpline(cb, spline);
    // One sample a thirtieth of the span while the parameter stays below 1,
    // the first on the first control point, then the end on the last one
    // (the clamped curve's end, which the steps stop short of).
    ASSERT_GE(events.points.size(), 31u);
    EXPECT_LE(events.points.size(), 32u);
    EXPECT_DOUBLE_EQ(events.points[0].x, 0);
    EXPECT_DOUBLE_EQ(events.points[0].y, 0);
    EXPECT_NEAR(events.points.back().x, 4, 1e-12);
    EXPECT_NEAR(events.points.back().y, 0, 1e-12);
    EXPECT_GT(Distance(events.points.back(), events.points[events.points.size() - 2]), 0.01);
    EXPECT_EQ(events.calls.front(), "begin");
    EXPECT_EQ(events.calls.back(), "end");
    // Knots that do not fit the control points and degree: nothing at all.
    for (auto knots : {std::vector<double>{0, 0, 1, 1}, std::vector<double>{0, 0, 0, 0, 1, 1, 1}}) {
        Events none;
        DXF_READER_CALLBACKS bad;
        Record(bad, none);
        spline.knots = knots;
        EmitSpline(bad, spline);
        EXPECT_TRUE(none.calls.empty());
    }
    // Degree 0 or no knots: the end alone.
    Events ended;
    DXF_READER_CALLBACKS end;
    Record(end, ended);
    spline.knots.clear();
    EmitSpline(end, spline);
    EXPECT_EQ(ended.Kinds(), "end");
}

TEST(DxfReader, DwgAndBinaryDxfAreRecognised) {
    EXPECT_EQ(SniffDxfBytes("AC1027\0\0\0\0"), DXF_READ_DWG);
    EXPECT_EQ(SniffDxfBytes(std::string("AutoCAD Binary DXF\r\n\x1a\0", 22)), DXF_READ_BINARY_DXF);
    EXPECT_EQ(SniffDxfBytes("  0\nSECTION\n"), DXF_READ_OK);
    EXPECT_EQ(SniffDxfBytes("AC10"), DXF_READ_OK);
}

// A binary drawing gives exactly the events of the same drawing saved as
// text, in either form of group code (one byte up to release 12, two
// after); one cut short gives what came before the cut.
TEST(DxfReader, BinaryDrawingsReadAsTheirTextForm) {
    testing_support::TempDir dir;
    struct Case {
        const char* name;
        const char* version;
        const char* entities;
    };
    const Case cases[] = {
        {"release 2010", "R2010",
         "doc.header['$INSUNITS'] = 4\n"
         "b = doc.blocks.new('SQ', base_point=(1, 1))\n"
         "b.add_lwpolyline([(0, 0), (2, 0), (2, 2), (0, 2)], close=True)\n"
         "msp.add_blockref('SQ', (10, 0), dxfattribs={'xscale': 2, 'rotation': 30})\n"
         "msp.add_line((0.1, -2.5e-7), (1e6, 3))\n"
         "msp.add_lwpolyline([(0, 0, 0.5), (10, 0, 0), (10, 5, -1)], format='xyb', close=True)\n"
         "msp.add_spline([(0, 0), (1, 2), (3, 1), (4, 4), (6, 0)])\n"
         "msp.add_rational_spline([(0, 0), (3, 8), (7, -4), (10, 3)], [1, 3, 1, 1])\n"
         "msp.add_circle((1, 2), 3, dxfattribs={'extrusion': (0, 0, -1)})\n"
         "msp.add_arc((1, 1), 2, 10, 100)\n"
         "msp.add_ellipse((0, 0), major_axis=(3, 1), ratio=0.5)\n"
         "msp.add_text('w\u00f6rds')\n"
         "msp.add_leader([(0, 0), (2, 2), (4, 2)])"},
        {"release 12", "R12",
         "msp.add_line((0, 0), (10, 0))\n"
         "msp.add_polyline2d([(0, 0), (5, 5), (9, 1)])\n"
         "msp.add_circle((1, 2), 3)\n"
         "msp.add_arc((1, 1), 2, 10, 100)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto text = dir / (std::string(c.version) + ".dxf");
        const auto binary = dir / (std::string(c.version) + "-binary.dxf");
        ASSERT_TRUE(WriteWithEzdxf(text, std::string("doc = ezdxf.new('") + c.version +
                                             "')\nmsp = doc.modelspace()\n" + c.entities +
                                             "\ndoc.saveas(out)\ndoc.saveas(out[:-4] + '-binary.dxf', fmt='bin')"));
        DXF_READ_STATUS status = DXF_READ_DWG;
        const Events fromText = ReadEvents(text);
        const Events fromBinary = ReadEvents(binary, &status);
        EXPECT_EQ(status, DXF_READ_OK);
        ASSERT_GT(fromText.calls.size(), 5u);
        EXPECT_EQ(fromBinary.calls, fromText.calls);
        ASSERT_EQ(fromBinary.points.size(), fromText.points.size());
        for (size_t i = 0; i < fromText.points.size(); ++i) {
            EXPECT_EQ(fromBinary.points[i].x, fromText.points[i].x) << i;
            EXPECT_EQ(fromBinary.points[i].y, fromText.points[i].y) << i;
        }
        // Cut anywhere in the entities: no group is read past the cut, and
        // what came before stands, more of it the longer the file. A cut
        // after a count of vertices or knots that the rest no longer holds
        // is reported.
        const std::string whole = testing_support::readFile(binary);
        size_t before = 0;
        for (size_t length = whole.find("ENTITIES"); length < whole.size(); length += 13) {
            const auto cut = dir.write("cut.dxf", whole.substr(0, length));
            const Events part = ReadEvents(cut, &status);
            EXPECT_TRUE(status == DXF_READ_OK || status == DXF_READ_COUNT_TOO_LARGE) << status;
            EXPECT_GE(part.calls.size(), before) << length;
            EXPECT_LE(part.calls.size(), fromText.calls.size()) << length;
            before = part.calls.size();
        }
        EXPECT_GT(before, 0u);
    }
}

}  // namespace
