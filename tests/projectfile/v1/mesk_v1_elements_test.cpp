// The element readers of the intermediate layout that the version-1 class
// also has: points, paths with their pending control nodes, and the shape
// and glyph elements with their frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/kinds/shape.h"
#include "model/text/glyph.h"
#include "projectfile/base/child_elements.h"
#include "projectfile/v1/mesk_v1.h"
#include "tests/projectfile/v1/legacy_fixtures.h"

namespace {

using legacy_test::Parsed;

TEST(MeskV1Elements, PathPoints) {
    struct Case {
        const char* element;
        double x, y;
        int kind;
        int type;
    };
    const Case cases[] = {
        {"<pt x=\"1.5\" y=\"-2\" t=\"co\" a=\"s\" i=\"4\" />", 1.5, -2.0, NODE_CONTROL,
         NODE_SMOOTH},
        {"<pt x=\"3\" t=\"l\" a=\"c\" />", 3.0, 0.0, NODE_ANCHOR, NODE_CORNER},
        {"<pt y=\"7\" t=\"CO\" a=\"y\" />", 0.0, 7.0, NODE_ANCHOR, NODE_SYMMETRIC},
        {"<pt x=\"nan\" a=\"p\" />", 0.0, 0.0, NODE_ANCHOR, NODE_CUSP},
        {"<pt a=\"q\" />", 0.0, 0.0, NODE_ANCHOR, NODE_CUSP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        Parsed parsed(c.element);
        ASSERT_TRUE(parsed.ok);
        CQZ_MivoMeskV1 mesk;
        std::unique_ptr<PATH_NODE> node(mesk.ReadPathPoint(nullptr, parsed.root, nullptr));
        ASSERT_TRUE(node);
        EXPECT_EQ(node->x, c.x);
        EXPECT_EQ(node->storedX, c.x);
        EXPECT_EQ(node->y, c.y);
        EXPECT_EQ(node->storedY, c.y);
        EXPECT_EQ(node->kind, c.kind);
        EXPECT_EQ(node->nodeType, c.type);
        EXPECT_EQ(node->visible, 1);
        EXPECT_EQ(node->selected, 0);
    }
}

TEST(MeskV1Elements, PathTakesCurvesOfTwoControlsAndDropsOtherRuns) {
    // A line, a curve, a point after one control (dropped with it), a point
    // after three controls (dropped), and back to the start.
    Parsed parsed(
        "<path i=\"1\" t=\"i\" s=\"9\">"
        "<pt x=\"0\" y=\"0\" /><pt x=\"10\" y=\"0\" />"
        "<pt x=\"12\" y=\"3\" t=\"co\" /><pt x=\"12\" y=\"7\" t=\"co\" /><pt x=\"10\" y=\"10\" />"
        "<pt x=\"5\" y=\"12\" t=\"co\" /><pt x=\"4\" y=\"10\" />"
        "<pt x=\"1\" y=\"1\" t=\"co\" /><pt x=\"1\" y=\"2\" t=\"co\" /><pt x=\"1\" y=\"3\" "
        "t=\"co\" />"
        "<pt x=\"3\" y=\"10\" /><pt x=\"0\" y=\"10\" /><pt x=\"0\" y=\"0.2\" /></path>");
    ASSERT_TRUE(parsed.ok);
    CQZ_MivoObjectShape shape;
    CQZ_MivoMeskV1 mesk;
    BEZIER_PATH* path = mesk.ReadPath(&shape, parsed.root, 0);
    ASSERT_NE(path, nullptr);
    const auto& paths = legacy_test::PathsOf(&shape);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], path);
    EXPECT_EQ(path->role, 2);
    // Its end lies within 0.5 of its start: closed.
    EXPECT_TRUE(path->closed);
    int controls = 0;
    for (const PATH_NODE* node : path->nodes) controls += node->IsControl() ? 1 : 0;
    EXPECT_EQ(controls, 2);
    const auto anchors = legacy_test::Anchors(*path);
    ASSERT_GE(anchors.size(), 4u);
    EXPECT_EQ(anchors[2], std::make_pair(10.0, 10.0));
    EXPECT_EQ(anchors[3], std::make_pair(0.0, 10.0));

    Parsed empty("<path t=\"e\"><point x=\"1\" /></path>");
    ASSERT_TRUE(empty.ok);
    CQZ_MivoObjectShape bare;
    EXPECT_EQ(mesk.ReadPath(&bare, empty.root, 0), nullptr);
    EXPECT_TRUE(legacy_test::PathsOf(&bare).empty());
}

const char* const kSquareOutlines =
    "<outlines emw=\"1024\" emh=\"1024\"><path t=\"e\">"
    "<pt x=\"0\" y=\"0\" /><pt x=\"1024\" y=\"0\" /><pt x=\"1024\" y=\"512\" />"
    "<pt x=\"0\" y=\"512\" /><pt x=\"0\" y=\"0\" /></path></outlines>";

TEST(MeskV1Elements, ShapeElementSizesAndPlacesTheOutline) {
    Parsed parsed(std::string("<shape x=\"2\" y=\"1\" w=\"4\" h=\"3\" weld=\"true\">") +
                  "<font name=\"x\" />" + kSquareOutlines + "</shape>");
    ASSERT_TRUE(parsed.ok);
    CQZ_MivoObjectShape shape;
    CQZ_MivoMeskV1 mesk;
    ASSERT_TRUE(mesk.ReadObjectShape(&shape, parsed.root));
    uint8_t weld = 0;
    shape.GetWeld(weld);
    EXPECT_EQ(weld, 1);
    double w = 0.0, h = 0.0, x = 0.0, y = 0.0;
    shape.GetSize(w, h);
    shape.GetPosition(x, y);
    EXPECT_NEAR(w, 4.0, 1e-9);
    EXPECT_NEAR(h, 3.0, 1e-9);
    EXPECT_NEAR(x, 2.0, 1e-9);
    EXPECT_NEAR(y, 1.0, 1e-9);
}

TEST(MeskV1Elements, GlyphElementScalesByTheAdvanceBox) {
    struct Case {
        const char* advance;
        double k;  // w / (advance width / 1024)
    };
    // w 2, h 1; a missing or zero advance width counts as one em.
    const Case cases[] = {{"advance_width=\"512\"", 4.0}, {"", 2.0}, {"advance_width=\"0\"", 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.advance);
        Parsed parsed(std::string("<glyph x=\"1\" y=\"0.5\" w=\"2\" h=\"1\" ascent=\"800\" ") +
                      c.advance + ">" + kSquareOutlines + "</glyph>");
        ASSERT_TRUE(parsed.ok);
        CQZ_MivoObjectGlyph glyph;
        CQZ_MivoMeskV1 mesk;
        ASSERT_TRUE(mesk.ReadGlyph(&glyph, parsed.root));
        // The outline box is (0, 0)-(1024, 512): its size in ems times k
        // wide and times h high, at the read position.
        double w = 0.0, h = 0.0, x = 0.0, y = 0.0;
        glyph.GetSize(w, h);
        glyph.GetPosition(x, y);
        EXPECT_NEAR(w, c.k, 1e-9);
        EXPECT_NEAR(h, 0.5, 1e-9);
        EXPECT_NEAR(x, 1.0, 1e-9);
        EXPECT_NEAR(y, 0.5, 1e-9);
    }
}

}  // namespace
