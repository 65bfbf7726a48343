// The legacy kinds as a group reads them: the row, the clamps and aspect
// rule of the restored children, flips, the group's turn, the two shape
// element names and what a group's own style leaves alone.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "projectfile/v1/legacy/cricut_glyph.h"
#include "projectfile/v1/legacy/cricut_group.h"
#include "projectfile/v1/legacy/cricut_selection_box.h"
#include "projectfile/v1/legacy/cricut_shape.h"
#include "tests/projectfile/v1/legacy_fixtures.h"

namespace {

using legacy_test::Element;
using legacy_test::Outlines;
using legacy_test::Parsed;
using legacy_test::Path;
using legacy_test::Square;

// A glyph whose outline is the rectangle (100, 0)-(300, 1024) in an advance
// box of 512 units.
std::string Glyph(const std::string& attributes) {
    // The rectangle sits off centre in its advance box, 100 units from the left and 212 from the
    // right, so a mirrored outline can be told from an unmirrored one. The box is half as wide as
    // the 1024 unit em, which gives a natural aspect of 0.5.
    return Element("glyph", "advance_width=\"512\" " + attributes,
                   Outlines(Path(Square(100, 0, 300, 1024))));
}

std::unique_ptr<CQZ_CricutObjectGroup> ReadGroup(const std::string& attributes,
                                                 const std::string& children) {
    // The parsed text is gone when this returns, so whatever the tests look at must be held by the
    // group itself.
    Parsed parsed(Element("group_data", attributes, children));
    EXPECT_TRUE(parsed.ok);
    auto group = std::make_unique<CQZ_CricutObjectGroup>();
    // Reading must succeed exactly when child text was passed. Children that yield no object would
    // fail here, which is why the test for empty groups builds its own group.
    EXPECT_EQ(group->ReadXml(parsed.root), !children.empty());
    return group;
}

TEST(CricutGroup, ChildrenKeepTheirOwnValuesExceptTheClampedY) {
    // The group's height is 1, and the y values 3 and -4 come back as 1 and -1, while 0.25 lies
    // within the limits and stays.
    const auto group = ReadGroup("x=\"2\" y=\"1\" w=\"1\" h=\"1\"",
                                 Glyph("x=\"0\" y=\"3\" w=\"0.5\" h=\"1\"") +
                                     Glyph("x=\"0.5\" y=\"-4\" w=\"0.5\" h=\"1\"") +
                                     Glyph("x=\"1\" y=\"0.25\" w=\"0.5\" h=\"1\""));
    ASSERT_EQ(group->children.size(), 3u);
    EXPECT_EQ(group->x, 2.0);
    EXPECT_EQ(group->y, 1.0);
    // The width comes from the row and not from the w attribute of 1: the last child starts at 1
    // and is 0.5 wide, so the row ends at 1.5.
    EXPECT_DOUBLE_EQ(group->GetWidth(), 1.5);
    const double ys[] = {1.0, -1.0, 0.25};
    const double xs[] = {0.0, 0.5, 1.0};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(group->children[i]->y, ys[i]);
        EXPECT_DOUBLE_EQ(group->children[i]->x, xs[i]);
        EXPECT_DOUBLE_EQ(group->children[i]->width, 0.5);
        // The link back is a plain pointer to the group, so children must not be used after their
        // group is gone.
        EXPECT_EQ(group->children[i]->parent, group.get());
    }
}

// With a group height of 2 the child's width of 0.75 is replaced by its height times the natural
// aspect, 0.5 * 0.5 = 0.25. With a group height of 1 it stays 0.75. The child's own height remains
// 0.5 in both cases.
TEST(CricutGroup, KeepAspectChildFollowsTheGroupHeight) {
    struct Case {
        const char* groupAttributes;
        double width;
    };
    // Natural aspect of the glyph: 512 / 1024.
    const Case cases[] = {
        {"w=\"0.75\" h=\"2\"", 0.5 * (512.0 / 1024.0)},
        {"w=\"0.75\" h=\"1\"", 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groupAttributes);
        const auto group =
            ReadGroup(c.groupAttributes, Glyph("w=\"0.75\" h=\"0.5\" keep_aspect_ratio=\"true\""));
        ASSERT_EQ(group->children.size(), 1u);
        EXPECT_DOUBLE_EQ(group->children[0]->width, c.width);
        EXPECT_DOUBLE_EQ(group->children[0]->height, 0.5);
    }
}

TEST(CricutGroup, FlippedGroupMirrorsEachChildOnce) {
    struct Case {
        const char* groupFlip;
        const char* glyphFlip;
        bool mirrored;
    };
    // The two flags combine as an or. If each flipped the outline in turn, the first case would
    // mirror twice and end at 100 again.
    const Case cases[] = {{"true", "true", true},
                          {"true", "false", true},
                          {"false", "true", true},
                          {"false", "false", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.groupFlip) + " " + c.glyphFlip);
        const auto group = ReadGroup(std::string("flip=\"") + c.groupFlip + "\"",
                                     Glyph(std::string("flip=\"") + c.glyphFlip + "\""));
        ASSERT_EQ(group->children.size(), 1u);
        // Mirrored across the advance box: 100 becomes 512 - 100.
        EXPECT_EQ(group->children[0]->paths[0]->points[0].outlineX, c.mirrored ? 412.0f : 100.0f);
    }
}

TEST(CricutGroup, AngleTurnsTheChildrenAboutTheGroupCentre) {
    const auto group = ReadGroup("angle=\"90\" h=\"1\"", Glyph("w=\"0.5\" h=\"1\""));
    ASSERT_EQ(group->children.size(), 1u);
    // Outline (100, 0) lies at (100 x 56 / 1024, 0) before the turn; the
    // centre is (0.5 x 56 / 2, 56 / 2).
    const double cx = 14.0, cy = 28.0;
    // The point starts at (5.46875, 0). A turn by 90 degrees takes an offset (dx, dy) from the
    // centre to (-dy, dx), so it ends at (42, 19.46875). The centre follows from the child's 0.5
    // by 1 inch, as the group element gives no width.
    const double px = 100.0 * 56.0 / 1024.0, py = 0.0;
    const CRICUT_POINT& point = group->children[0]->paths[0]->points[0];
    EXPECT_NEAR(point.x, -(py - cy) + cx, 1e-4);
    EXPECT_NEAR(point.y, (px - cx) + cy, 1e-4);
}

TEST(CricutGroup, EmptyGroupsAndUnknownChildrenYieldNothing) {
    // The second text shows that a group inside a group and a text element are no more accepted as
    // children than a font element is.
    for (const std::string& children :
         {std::string("<font name=\"Arial\" />\n"), std::string("<group_data />\n<text />\n")}) {
        SCOPED_TRACE(children);
        Parsed parsed(Element("group_data", "", children));
        ASSERT_TRUE(parsed.ok);
        CQZ_CricutObjectGroup group;
        // Finding no child makes the whole read fail, although the XML itself is well formed.
        EXPECT_FALSE(group.ReadXml(parsed.root));
        EXPECT_TRUE(group.children.empty());
    }
}

TEST(CricutGroup, OwnStyleAndShadowSizeLeaveTheChildren) {
    const auto group = ReadGroup("style=\"blackout\" shadow_size=\"9\"",
                                 Glyph("style=\"normal\"") + Glyph("style=\"mixed\""));
    ASSERT_EQ(group->children.size(), 2u);
    EXPECT_EQ(group->children[0]->style, CRICUT_STYLE_NORMAL);
    // The glyph gives no shadow size of its own and keeps its default of 3, so the group's 9 is
    // not passed down.
    EXPECT_EQ(group->children[0]->shadowSize, 3.0);
    // The answer is mixed although the group's element says blackout, so the attribute does not
    // decide it. The children here are one normal and one mixed glyph.
    EXPECT_EQ(group->GetStyle(), CRICUT_STYLE_MIXED);
    // "mixed" on a glyph builds no shadow: all its own paths are cut.
    EXPECT_EQ(group->children[1]->style, CRICUT_STYLE_MIXED);
    EXPECT_FALSE(group->children[1]->shadow);
}

TEST(CricutShape, BothElementNamesReadTheSame) {
    const std::string outlines = Outlines(Path(Square(0, 0, 72, 36)), 72.0, 36.0);
    // A position, a size and an angle are given so that placing, scaling and turning all take part
    // in the comparison below.
    const std::string attributes = "x=\"0.25\" y=\"0.5\" w=\"2\" h=\"1\" angle=\"30\"";
    const auto plain = ReadGroup("", Element("shape_svg", attributes, outlines));
    const auto named = ReadGroup(
        "",
        Element("shape", attributes + " library=\"Lib\" name=\"Star\" src=\"a.svg\"", outlines));
    ASSERT_EQ(plain->children.size(), 1u);
    ASSERT_EQ(named->children.size(), 1u);
    EXPECT_EQ(named->children[0]->kind, CRICUT_KIND_OUTLINE_SHAPE);
    const auto& a = plain->children[0]->paths[0]->points;
    const auto& b = named->children[0]->paths[0]->points;
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Exact comparison is right here, because both elements must go through the same
        // arithmetic with the same input.
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
    }
    // The library, name and src attributes are not taken over, so the name stays empty.
    EXPECT_TRUE(named->children[0]->name.ToWString().empty());
}

TEST(CricutShape, OutlineShapeGeometry) {
    Parsed parsed(Element("shape_svg", "x=\"1\" y=\"0\" w=\"2\" h=\"1\"",
                          Outlines(Path(Square(0, 0, 72, 36)), 72.0, 36.0)));
    ASSERT_TRUE(parsed.ok);
    CQZ_CricutObjectShapeSvg shape;
    ASSERT_TRUE(shape.ReadXml(parsed.root));
    // The em box is 72 by 36, and its two sides serve different values. The outline units equal
    // the width, the scale is 56 / 36 from the 1 inch height, and the natural width is 72 / 36 =
    // 2.
    EXPECT_EQ(shape.outlineUnits, 72.0);
    EXPECT_DOUBLE_EQ(shape.scale, 56.0 / 36.0);
    EXPECT_DOUBLE_EQ(shape.naturalWidth, 2.0);
    // The em box fills 2 x 1 inches at x 1 inch.
    const CRICUT_POINT& far = shape.paths[0]->points[2];
    EXPECT_NEAR(far.x, 56.0 + 112.0, 1e-4);
    EXPECT_NEAR(far.y, 56.0, 1e-4);
}

TEST(CricutSelectionBox, FrameHandlesAndHitTest) {
    CQZ_CricutObjectSelectionBox box;
    box.Build(1.0, 1.0);
    box.x = 1.0;
    // Setting x alone does not move the points. The geometry has to be worked out again before the
    // bounds and hit tests mean anything.
    box.UpdateGeometry();
    ASSERT_EQ(box.paths.size(), 1u);
    EXPECT_EQ(box.paths[0]->points.size(), 9u);
    EXPECT_EQ(box.handles.size(), 9u);
    // The pointers refer to the box's own handles, so they hold only while that storage stays in
    // place.
    EXPECT_EQ(box.handlePoints[4], &box.handles[4]);
    float x0, y0, x1, y1;
    box.GetOutlineBounds(x0, y0, x1, y1);
    // The handle frame stands 0.2 inch outside the 1-inch frame.
    EXPECT_NEAR(x0, 56.0 * 0.8, 1e-4);
    // The 1 inch frame runs from 1 to 2 inches across, so with the margin of 0.2 it spans 44.8 to
    // 123.2 horizontally and starts at -11.2 vertically.
    EXPECT_NEAR(x1, 56.0 * 2.2, 1e-4);
    EXPECT_NEAR(y0, -56.0 * 0.2, 1e-4);
    // The first point, (84, 28), is the middle of the frame. The second, at x 20, lies left of
    // 44.8 and hits nothing, which is reported as null.
    EXPECT_EQ(box.HitTest(84, 28), &box);
    EXPECT_EQ(box.HitTest(20, 28), nullptr);
}

}  // namespace
