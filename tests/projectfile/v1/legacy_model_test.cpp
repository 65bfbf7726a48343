// The legacy object base: its setters, the common attributes and outline
// readers, hole classification and the conversion into current shapes,
// including the paths a hostile file cuts short.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/group/group.h"
#include "projectfile/v1/legacy/cricut_glyph.h"
#include "projectfile/v1/legacy/cricut_object.h"
#include "tests/projectfile/v1/legacy_fixtures.h"

namespace {

using legacy_test::Outlines;
using legacy_test::Parsed;
using legacy_test::Path;
using legacy_test::Pt;
using legacy_test::Square;

// A base object whose outlines are read from an "outlines" element.
std::unique_ptr<CQZ_CricutObject> WithOutlines(const std::string& paths) {
    // Only the outline reader runs here, so no position or size has been applied yet. A test that
    // converts the result calls UpdateGeometry first.
    auto object = std::make_unique<CQZ_CricutObject>();
    Parsed parsed(Outlines(paths));
    EXPECT_TRUE(parsed.ok);
    object->ReadOutlines(parsed.root);
    return object;
}

// A path of points at given positioned coordinates and types.
std::unique_ptr<CRICUT_PATH> PositionedPath(const std::vector<Pt>& points) {
    // The path is built without the reader, so tests can hand over point orders and values
    // directly. Role and bounds keep their defaults.
    auto path = std::make_unique<CRICUT_PATH>();
    for (const Pt& p : points) {
        CRICUT_POINT point;
        // Both pairs of coordinates get the same value, narrowed to float. Tests that compare
        // exactly therefore use numbers such as 20.25 that a float holds without loss.
        point.x = point.outlineX = static_cast<float>(p.x);
        point.y = point.outlineY = static_cast<float>(p.y);
        // Copying into a string makes the comparisons below compare text; on the bare pointers
        // they would compare addresses.
        const std::string type = p.type;
        // Any text other than "c" and "co" counts as a line point.
        point.type = type == "c"    ? CRICUT_CURVE_POINT
                     : type == "co" ? CRICUT_CONTROL_POINT
                                    : CRICUT_LINE_POINT;
        path->points.push_back(point);
    }
    return path;
}

TEST(CricutObject, SetAngleReducesTurnsAndEndsOnAnyValue) {
    struct Case {
        double in;
        double stored;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The sign is kept: 725 drops two turns and becomes 5, while -30 stays -30 and is not moved to
    // 330. For 1e300, taking off 360 at a time would never end, because the difference is lost in
    // rounding. Infinity has no remainder and is stored as 0.
    const Case cases[] = {{725.0, 5.0},
                          {-30.0, -30.0},
                          {360.0, 0.0},
                          {359.5, 359.5},
                          {1e300, std::fmod(1e300, 360.0)},
                          {inf, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        CQZ_CricutObject object;
        object.SetAngle(c.in);
        EXPECT_EQ(object.angle, c.stored);
        // The skew follows the angle while it is not independent.
        EXPECT_EQ(object.skew, c.stored);
    }
    CQZ_CricutObject independent;
    // With an independent skew, setting the angle leaves the skew at its starting value of 0.
    independent.independentSkew = 1;
    independent.SetAngle(45.0);
    EXPECT_EQ(independent.angle, 45.0);
    EXPECT_EQ(independent.skew, 0.0);
}

TEST(CricutObject, SetWidthAndHeightRefuseNonPositiveAndKeepAspect) {
    CQZ_CricutObject object;
    // NaN needs its own case because it compares false with everything, so a check for "not above
    // zero" written as value <= 0 would let it pass. After a refusal both sides must still be 1.
    for (double bad : {0.0, -1.0, std::nan("")}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(object.SetWidth(bad));
        EXPECT_FALSE(object.SetHeight(bad));
        EXPECT_EQ(object.width, 1.0);
        EXPECT_EQ(object.height, 1.0);
    }
    object.keepAspectRatio = true;
    object.aspectWidth = 1.0;
    object.aspectHeight = 2.0;
    // With an aspect of 1 to 2, a width of 3 sets the height to 3 * 2 = 6. Setting the height to 1
    // then sets the width to 1 / 2 = 0.5, so each setter adjusts the other side.
    EXPECT_TRUE(object.SetWidth(3.0));
    EXPECT_DOUBLE_EQ(object.height, 6.0);
    EXPECT_TRUE(object.SetHeight(1.0));
    EXPECT_DOUBLE_EQ(object.width, 0.5);
}

TEST(CricutObject, CommonAttributes) {
    struct Case {
        const char* attributes;
        std::int32_t style;
        double shadowSize;
        bool keepAspect;
        bool weld;
    };
    // The object starts with style 2 (blackout) and shadow size 3.
    const Case cases[] = {
        {"style=\"shadow_blackout\"", 3, 3.0, false, false},
        {"style=\"Shadow\"", 2, 3.0, false, false},
        {"style=\"mixed\" shadow_size=\"25\"", 4, 25.0, false, false},
        {"shadow_size=\"\"", 2, 0.0, false, false},
        {"shadow_size=\"nan\"", 2, 3.0, false, false},
        {"shadow_size=\"inf\"", 2, 3.0, false, false},
        {"keep_aspect_ratio=\"TRUE\" weld=\"yes\"", 2, 3.0, true, false},
        {"keep_aspect_ratio=\"false\" weld=\"True\"", 2, 3.0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        Parsed parsed(std::string("<glyph ") + c.attributes + " />");
        ASSERT_TRUE(parsed.ok);
        CQZ_CricutObject object;
        // Starting from blackout makes an unrecognised style visible, since the value must still
        // be 2 after the read.
        object.style = CRICUT_STYLE_BLACKOUT;
        // The base object reads these attributes itself, whatever kind of element carries them.
        object.ReadCommonAttributes(parsed.root);
        EXPECT_EQ(object.style, c.style);
        EXPECT_EQ(object.shadowSize, c.shadowSize);
        EXPECT_EQ(object.keepAspectRatio, c.keepAspect);
        EXPECT_EQ(object.weld, c.weld);
    }
}

TEST(CricutObject, OutlinesReadRolesTypesAndBounds) {
    // The first path leaves out bounds and gives one point an unknown type, the second gives an
    // unknown role and only horizontal bounds, and the third has a bare point and an element of
    // another name.
    const std::string paths =
        Path({{0, 0}, {10, 0, "c"}, {12, 5, "co"}, {8, 9, "co"}, {0, 10, "x"}}, "e", false) +
        "<path t=\"q\" xmin=\"-5\" xmax=\"50\" >\n<pt x=\"1\" y=\"2\" />\n</path>\n" +
        "<path t=\"i\">\n<pt />\n<point x=\"9\" />\n</path>\n";
    const auto object = WithOutlines(paths);
    ASSERT_EQ(object->paths.size(), 3u);
    const CRICUT_PATH& first = *object->paths[0];
    EXPECT_EQ(first.role, CRICUT_ROLE_OUTER);
    ASSERT_EQ(first.points.size(), 5u);
    // The unknown type "x" of the last point reads as 0, a line point.
    const std::int32_t types[] = {0, 1, 2, 2, 0};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(first.points[i].type, types[i]);
    // Without bounds in the file they come from the points alone, and control points count too:
    // the 12 belongs to the control point (12, 5).
    EXPECT_EQ(first.xMin, 0.0f);
    EXPECT_EQ(first.xMax, 12.0f);
    EXPECT_EQ(first.yMax, 10.0f);
    // Bounds from the file are taken, then grown by the points.
    const CRICUT_PATH& second = *object->paths[1];
    EXPECT_EQ(second.role, CRICUT_ROLE_UNKNOWN);
    // The only point lies at x 1, so -5 and 50 are the values of the file. It gives no vertical
    // bounds, so yMin comes from the point's y of 2.
    EXPECT_EQ(second.xMin, -5.0f);
    EXPECT_EQ(second.xMax, 50.0f);
    EXPECT_EQ(second.yMin, 2.0f);
    // A point without attributes lies at 0, 0; only "pt" children count.
    const CRICUT_PATH& third = *object->paths[2];
    // The element named "point" is passed over, which leaves the single "pt".
    EXPECT_EQ(third.role, CRICUT_ROLE_HOLE);
    ASSERT_EQ(third.points.size(), 1u);
    EXPECT_EQ(third.points[0].outlineX, 0.0f);
}

TEST(CricutObject, ClassifyHoles) {
    struct Case {
        const char* name;
        std::string paths;
        std::vector<std::int32_t> roles;
    };
    // A lone path always becomes outer, even when the file calls it a hole. Among several without
    // a role, one that lies inside another becomes a hole in either order, and the rest stay 0. Of
    // two with equal bounds the later is the hole. Depth does not alternate: the innermost of
    // three is a hole as well. Roles from the file stand even where the positions suggest
    // otherwise, as for the "e" path inside another.
    const Case cases[] = {
        {"single without role", Path(Square(0, 0, 10, 10)), {1}},
        {"single marked hole", Path(Square(0, 0, 10, 10), "i"), {1}},
        {"nested", Path(Square(0, 0, 10, 10)) + Path(Square(2, 2, 8, 8)), {0, 2}},
        {"nested first", Path(Square(2, 2, 8, 8)) + Path(Square(0, 0, 10, 10)), {2, 0}},
        {"equal bounds", Path(Square(0, 0, 10, 10)) + Path(Square(0, 0, 10, 10)), {0, 2}},
        {"apart", Path(Square(0, 0, 10, 10)) + Path(Square(20, 0, 30, 10)), {0, 0}},
        {"roles from the file kept",
         Path(Square(0, 0, 10, 10), "e") + Path(Square(2, 2, 8, 8), "e") +
             Path(Square(20, 0, 30, 10), "i"),
         {1, 1, 2}},
        {"a hole is no container",
         Path(Square(0, 0, 10, 10)) + Path(Square(1, 1, 9, 9)) + Path(Square(2, 2, 8, 8)),
         {0, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto object = WithOutlines(c.paths);
        object->ClassifyHoles(false);
        // The sizes must match before the loop indexes the paths by the number of expected roles.
        ASSERT_EQ(object->paths.size(), c.roles.size());
        for (std::size_t i = 0; i < c.roles.size(); ++i) {
            EXPECT_EQ(object->paths[i]->role, c.roles[i]) << "path " << i;
        }
    }
}

TEST(CricutObject, ConversionTruncatesOnlyTheFirstPointAndAddsTheOffset) {
    CQZ_MivoObjectGroup target;
    CQZ_CricutObject parentObject;
    parentObject.x = 0.5;
    parentObject.y = -0.25;
    CQZ_CricutObject object;
    // The parent's position is added on conversion, 56 * 0.5 = 28 across and 56 * -0.25 = -14
    // down. The points below have these amounts taken off beforehand, so the first one lands on
    // (10.7, -3.9).
    object.parent = &parentObject;
    // 10.7 - 28, -3.9 + 14: the offsets are 56 x the parent's position.
    object.paths.push_back(
        PositionedPath({{10.7 - 28.0, -3.9 + 14.0}, {20.25, 0.5}, {20.25, 30.75}}));
    object.ConvertToMivoObject(&target, 0);
    ASSERT_EQ(target.children.size(), 1u);
    const auto& paths = legacy_test::PathsOf(target.children[0]);
    ASSERT_EQ(paths.size(), 1u);
    const auto anchors = legacy_test::Anchors(*paths[0]);
    // At least three anchors are asked for, not exactly three, as the test does not settle whether
    // closing the path adds another.
    ASSERT_GE(anchors.size(), 3u);
    // The offset is added first and the fraction is cut afterwards, towards zero: 10.7 becomes 10
    // and -3.9 becomes -3, where rounding down would give -4. Cutting first would give -17 + 28 =
    // 11 across. The later points keep their fractions, as 20.25 + 28 = 48.25 shows.
    EXPECT_EQ(anchors[0].first, 10.0);
    EXPECT_EQ(anchors[0].second, -3.0);
    EXPECT_DOUBLE_EQ(anchors[1].first, 20.25 + 28.0);
    EXPECT_DOUBLE_EQ(anchors[1].second, 0.5 - 14.0);
    EXPECT_DOUBLE_EQ(anchors[2].second, 30.75 - 14.0);
    // The points end away from where they began, yet the converted path is marked closed.
    EXPECT_TRUE(paths[0]->closed);
}

TEST(CricutObject, ConversionByStyleAndOfEmptyObjects) {
    struct Case {
        std::int32_t style;
        std::size_t paths;
    };
    // An outer square and a hole from the file.
    const Case cases[] = {
        {CRICUT_STYLE_NORMAL, 2}, {CRICUT_STYLE_MIXED, 2}, {CRICUT_STYLE_BLACKOUT, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        auto object = WithOutlines(Path(Square(0, 0, 10, 10), "e") + Path(Square(2, 2, 8, 8), "i"));
        object->style = c.style;
        // Reading fills in the outline coordinates only. This step works out the placed ones and
        // has to come before the conversion.
        object->UpdateGeometry();
        CQZ_MivoObjectGroup target;
        object->ConvertToMivoObject(&target, 0);
        ASSERT_EQ(target.children.size(), 1u);
        EXPECT_EQ(legacy_test::PathsOf(target.children[0]).size(), c.paths);
    }
    CQZ_CricutObject empty;
    CQZ_MivoObjectGroup target;
    // An object without paths still adds one child to the target, so callers can count on a child
    // but not on an outline in it.
    empty.ConvertToMivoObject(&target, 0);
    ASSERT_EQ(target.children.size(), 1u);
    EXPECT_TRUE(legacy_test::PathsOf(target.children[0]).empty());
}

TEST(CricutObject, CutShortAndUnusablePathsAreRefused) {
    const double nan = std::nan("");
    struct Case {
        const char* name;
        std::vector<Pt> points;
        bool converted;
    };
    // A curve point starts a segment that needs two control points and an end point, so three
    // points must follow it. With two or one left the path is refused, but a curve point in last
    // place starts no segment and is accepted, as is a path of one point. A control point where a
    // segment should start is held to the same count. One coordinate that is not a number rejects
    // the whole path.
    const Case cases[] = {
        {"whole curve", {{0, 0, "c"}, {1, 0, "co"}, {2, 1, "co"}, {3, 3}}, true},
        {"curve point with two after", {{0, 0}, {5, 0, "c"}, {6, 1, "co"}, {7, 2, "co"}}, false},
        {"curve point with one after", {{0, 0}, {5, 0}, {6, 1, "c"}, {7, 2}}, false},
        {"control point read as curve", {{0, 0}, {5, 0, "co"}, {6, 1}}, false},
        {"curve point last", {{0, 0}, {5, 0}, {6, 1, "c"}}, true},
        {"one point", {{4, 4}}, true},
        {"not a number", {{0, 0}, {nan, 1}, {2, 2}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_CricutObject object;
        // The good square goes first, so a count of 1 shows that a bad path is left out by itself,
        // without losing its neighbour or the child object.
        object.paths.push_back(PositionedPath(Square(0, 0, 10, 10)));
        object.paths.push_back(PositionedPath(c.points));
        CQZ_MivoObjectGroup target;
        object.ConvertToMivoObject(&target, 0);
        ASSERT_EQ(target.children.size(), 1u);
        EXPECT_EQ(legacy_test::PathsOf(target.children[0]).size(), c.converted ? 2u : 1u);
    }
}

TEST(CricutSegments, WalkModesDifferOnlyInOtherTypes) {
    const auto path = PositionedPath({{0, 0}, {1, 0, "co"}, {2, 0}, {3, 0}});
    std::vector<CRICUT_SEGMENT> segments;
    // Shadow input steps over the stray control point.
    ASSERT_TRUE(CollectCricutSegments(*path, CRICUT_WALK::OtherTypesSkip, segments));
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_FALSE(segments[0].cubic);
    EXPECT_EQ(segments[1].from->x, 2.0f);
    // Conversion takes it as a curve point, whose three points follow it.
    ASSERT_TRUE(CollectCricutSegments(*path, CRICUT_WALK::OtherTypesCurve, segments) == false);
    EXPECT_TRUE(segments.empty());
}

TEST(CricutGlyph, SkewAttributeHasNoEffectAndPointsAreInFiftySixthsOfAnInch) {
    Parsed parsed(legacy_test::Element(
        "glyph", "x=\"1\" y=\"0.5\" w=\"1\" h=\"1\" angle=\"0\" skew=\"30\" advance_width=\"1024\"",
        Outlines(Path(Square(0, 0, 1024, 1024)))));
    ASSERT_TRUE(parsed.ok);
    CQZ_CricutObjectGlyph glyph;
    ASSERT_TRUE(glyph.ReadXml(parsed.root));
    // The attribute asks for 30, but the skew stays 0, equal to the angle.
    EXPECT_EQ(glyph.skew, 0.0);
    // One em square of 1 inch at 1, 0.5 inch.
    const CRICUT_POINT& corner = glyph.paths[0]->points[2];
    // The corner opposite the start, outline (1024, 1024), lies one em or 56 units from the
    // glyph's origin. The position adds 56 across and 28 down, giving (112, 84).
    EXPECT_FLOAT_EQ(corner.x, 112.0f);
    EXPECT_FLOAT_EQ(corner.y, 84.0f);
}

}  // namespace
