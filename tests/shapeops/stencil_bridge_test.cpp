// Stencil bridges: the bridge rectangle, cut and weld across the letters of a
// text measured against GEOS's difference and union, and the objects a
// bridge leaves alone.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/document/root.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "model/object/object_matrix.h"
#include "model/object/object_types.h"
#include "shapeops/stencil_bridge.h"
#include "tests/model/text/text_test_support.h"
#include "tests/shapeops/shapeops_test_support.h"

using namespace shapeops_test;

namespace {

constexpr double kInch = INTERNAL_UNITS_PER_INCH;

TEST(StencilBridgeShape, IsTheRectangleAlongTheSegmentExactlyAsLongAsIt) {
    std::unique_ptr<CQZ_MivoObjectShape> bridge(BuildStencilBridgeShape({1, 1}, {3, 1}, 0.1));
    ASSERT_EQ(bridge->outline.paths.size(), 1u);
    const BEZIER_PATH& path = *bridge->outline.paths[0];
    EXPECT_TRUE(path.closed);
    const POINT_2D corners[] = {{96, 91.2}, {288, 91.2}, {288, 100.8}, {96, 100.8}, {96, 91.2}};
    ASSERT_EQ(path.nodes.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(path.nodes[i]->x, corners[i].x, 1e-9) << i;
        EXPECT_NEAR(path.nodes[i]->y, corners[i].y, 1e-9) << i;
    }
    // A point: every corner at it.
    std::unique_ptr<CQZ_MivoObjectShape> spot(BuildStencilBridgeShape({2, 0.5}, {2, 0.5}, 0.25));
    for (const PATH_NODE* node : spot->outline.paths[0]->nodes) {
        EXPECT_EQ(node->x, 192);
        EXPECT_EQ(node->y, 48);
    }
}

// The area, the number of polygons and of holes of a GEOS geometry.
struct AREA_FACTS {
    double area = 0;
    int polygons = 0;
    int holes = 0;
};

AREA_FACTS FactsOf(GEOS_ORACLE& geos, const GEOSGeometry* g) {
    AREA_FACTS facts;
    facts.area = geos.AreaOf(g);
    const int n = GEOSGetNumGeometries_r(geos.handle, g);
    for (int i = 0; i < n; ++i) {
        const GEOSGeometry* part = GEOSGetGeometryN_r(geos.handle, g, i);
        if (GEOSGeomTypeId_r(geos.handle, part) != GEOS_POLYGON || geos.AreaOf(part) <= 0) continue;
        ++facts.polygons;
        facts.holes += GEOSGetNumInteriorRings_r(geos.handle, part);
    }
    return facts;
}

class StencilBridgeTest : public text_tests::TextTest {
protected:
    StencilBridgeTest() {
        layer = new CQZ_MivoObjectGroupFolder;
        page.root->AddChild(layer);
    }
    // A text "OA" one inch right and down from the page corner.
    CQZ_MivoObject* AddText() {
        auto* text = new CQZ_MivoObjectGroupText;
        layer->AddChild(text);
        Type(*text, u"OA");
        text->Transform(TranslationMatrix(kInch, kInch), TRANSFORM_COMMIT);
        text->ShowGlyphs();
        return text;
    }
    // A vertical bridge through the middle of the box, reaching past it.
    static std::pair<POINT_2D, POINT_2D> AcrossMiddle(const BOX_2D& box) {
        const double x = (box.x0 + box.x1) / 2 / kInch;
        return {{x, box.y0 / kInch - 0.2}, {x, box.y1 / kInch + 0.2}};
    }
    GEOS_ORACLE::Geometry BridgeArea(std::pair<POINT_2D, POINT_2D> line, double width) {
        std::unique_ptr<CQZ_MivoObjectShape> bridge(
            BuildStencilBridgeShape(line.first, line.second, width));
        return geos.FlatAreaOf(*bridge);
    }
    static void ExpectFacts(const AREA_FACTS& got, const AREA_FACTS& want) {
        EXPECT_NEAR(got.area, want.area, want.area * 0.005);
        EXPECT_EQ(got.polygons, want.polygons);
        EXPECT_EQ(got.holes, want.holes);
    }

    PROJECT_DOCUMENT document;
    PAGE_DATA page{&document};
    CQZ_MivoObjectGroupFolder* layer = nullptr;
    GEOS_ORACLE geos;
};

// Cut across both letters: each glyph less the bridge, as GEOS computes it;
// the islands (the counters) are open to the outside, every letter now two
// pieces without holes. The text becomes a group of them in its place.
TEST_F(StencilBridgeTest, CutModeCutsTheBridgeOutOfEachTouchedGlyph) {
    CQZ_MivoObject* text = AddText();
    CQZ_MivoObject* before = new CQZ_MivoObjectShape;
    layer->InsertChild(before, 0);
    const double width = 0.05;
    std::vector<AREA_FACTS> expected;
    std::vector<std::pair<POINT_2D, POINT_2D>> lines;
    for (CQZ_MivoObject* glyph : text->children) {
        lines.push_back(AcrossMiddle(glyph->GetBounds()));
        GEOS_ORACLE::Geometry area = geos.FlatAreaOf(*glyph);
        ASSERT_EQ(FactsOf(geos, area.get()).holes, 1);  // each letter has an island
        GEOS_ORACLE::Geometry rest = geos.Difference(area.get(), BridgeArea(lines.back(), width).get());
        expected.push_back(FactsOf(geos, rest.get()));
        EXPECT_EQ(expected.back().holes, 0);
        EXPECT_GE(expected.back().polygons, 2);
    }
    ASSERT_EQ(expected.size(), 2u);
    // One bridge per letter, each cut from the letter it crosses only.
    for (int letter = 0; letter < 2; ++letter) {
        CQZ_MivoObject* source = layer->children[1];
        CQZ_MivoObjectUtilsStencilBridge bridge;
        bridge.AddObject(source, LEAVES_ALL);
        EXPECT_EQ(bridge.Run(&page, lines[letter].first, lines[letter].second, width, true), 1);
    }
    ASSERT_EQ(layer->children.size(), 2u);
    EXPECT_EQ(layer->children[0], before);
    CQZ_MivoObject* group = layer->children[1];
    EXPECT_EQ(group->type, OBJECT_TYPE_GROUP);
    ASSERT_EQ(group->children.size(), 2u);
    for (int letter = 0; letter < 2; ++letter) {
        SCOPED_TRACE(letter);
        CQZ_MivoObject* piece = group->children[letter];
        EXPECT_EQ(piece->type, OBJECT_TYPE_SHAPE);
        ExpectFacts(FactsOf(geos, geos.FlatAreaOf(*piece).get()), expected[letter]);
    }
}

// Weld across one letter: the bridge and the letter become one shape of one
// polygon (its island held by the bridge, the counter split in two) on a
// new layer with the text's look; the other letter stays as a plain shape
// copy in the text's place.
TEST_F(StencilBridgeTest, WeldModeUnitesTheBridgeWithTheTouchedGlyph) {
    for (int letter = 0; letter < 2; ++letter) {
        SCOPED_TRACE(letter);
        layer->ReleaseChildren(true);
        while (page.root->children.size() > 1) page.root->RemoveChild(page.root->children[1], true, nullptr);
        CQZ_MivoObject* text = AddText();
        CQZ_Color red{};
        red.SetRgb(1, 0, 0);
        text->SetFillColor(red);
        CQZ_MivoObject* touched = text->children[letter];
        CQZ_MivoObject* untouched = text->children[1 - letter];
        const auto line = AcrossMiddle(touched->GetBounds());
        GEOS_ORACLE::Geometry united =
            geos.Union(geos.FlatAreaOf(*touched).get(), BridgeArea(line, 0.05).get());
        const AREA_FACTS expected = FactsOf(geos, united.get());
        EXPECT_EQ(expected.polygons, 1);
        EXPECT_EQ(expected.holes, 2);
        const AREA_FACTS untouchedFacts = FactsOf(geos, geos.FlatAreaOf(*untouched).get());

        CQZ_MivoObjectUtilsStencilBridge bridge;
        bridge.AddObject(text, LEAVES_ALL);
        EXPECT_EQ(bridge.Run(&page, line.first, line.second, 0.05, false), 1);
        ASSERT_EQ(page.root->children.size(), 2u);
        CQZ_MivoObject* weld = page.root->children[1];
        ExpectFacts(FactsOf(geos, geos.FlatAreaOf(*weld).get()), expected);
        CQZ_Color fill{};
        weld->GetFillColor(fill);
        EXPECT_FALSE(fill.IsDifferent(red));

        ASSERT_EQ(layer->children.size(), 1u);
        CQZ_MivoObject* rest = layer->children[0];
        EXPECT_EQ(rest->type, OBJECT_TYPE_GROUP);
        ASSERT_EQ(rest->children.size(), 1u);
        EXPECT_EQ(rest->children[0]->type, OBJECT_TYPE_SHAPE);
        ExpectFacts(FactsOf(geos, geos.FlatAreaOf(*rest->children[0]).get()), untouchedFacts);
    }
}

// A ring welded across its island: the bridge and the ring as one polygon.
// With two separately added objects only the first is welded.
TEST_F(StencilBridgeTest, WeldModeTakesTheFirstTouchedSourceOnly) {
    CQZ_MivoObjectShape* ring = NewShape({RectanglePath(0, 0, 96, 96), RectanglePath(24, 24, 72, 72)});
    CQZ_MivoObjectShape* other = NewShape({RectanglePath(0, 120, 96, 216)});
    layer->AddChild(ring);
    layer->AddChild(other);
    CQZ_MivoObjectUtilsStencilBridge bridge;
    bridge.AddObject(ring, LEAVES_ALL);
    bridge.AddObject(other, LEAVES_ALL);
    // From above the ring to the middle of the other square.
    EXPECT_EQ(bridge.Run(&page, {0.5, -0.25}, {0.5, 1.75}, 0.25, false), 1);
    ASSERT_EQ(layer->children.size(), 1u);
    EXPECT_EQ(layer->children[0], other);
    ASSERT_EQ(page.root->children.size(), 2u);
    const AREA_FACTS facts = FactsOf(geos, geos.FlatAreaOf(*page.root->children[1]).get());
    // The ring (96^2 - 48^2), the bridge (24 x 192) less their overlap
    // (24 x 48, the ring's two sides).
    EXPECT_NEAR(facts.area, 96.0 * 96 - 48 * 48 + 24 * 192 - 24 * 48, 1.0);
    EXPECT_EQ(facts.polygons, 1);
    EXPECT_EQ(facts.holes, 2);
}

TEST_F(StencilBridgeTest, LockedHiddenAndUntouchedObjectsStayAsTheyWere) {
    CQZ_MivoObjectShape* locked = NewShape({RectanglePath(0, 0, 96, 96)});
    locked->locked = true;
    CQZ_MivoObjectShape* hidden = NewShape({RectanglePath(0, 0, 96, 96)});
    hidden->SetVisible(false);
    CQZ_MivoObjectShape* far = NewShape({RectanglePath(500, 500, 600, 600)});
    layer->AddChild(locked);
    layer->AddChild(hidden);
    layer->AddChild(far);
    for (bool cut : {true, false}) {
        CQZ_MivoObjectUtilsStencilBridge bridge;
        bridge.AddObject(cut ? static_cast<CQZ_MivoObject*>(locked) : far, LEAVES_ALL);
        if (cut) bridge.AddObject(hidden, LEAVES_ALL);
        EXPECT_EQ(bridge.Run(&page, {0.5, -0.5}, {0.5, 1.5}, 0.1, cut), 0);
    }
    ASSERT_EQ(layer->children.size(), 3u);
    EXPECT_EQ(layer->children[0], locked);
    EXPECT_EQ(layer->children[1], hidden);
    EXPECT_EQ(layer->children[2], far);
    EXPECT_EQ(page.root->children.size(), 1u);
}

// Bounds decide: a bridge in the empty corner of a triangle's bounds
// replaces it by a new shape of the same outline; a group is entered.
TEST_F(StencilBridgeTest, ABridgeMeetingOnlyTheBoundsStillReplacesTheObject) {
    auto* triangle = new BEZIER_PATH;
    triangle->MoveTo(0, 0);
    triangle->LineTo(96, 96);
    triangle->LineTo(0, 96);
    triangle->Close();
    auto* group = new CQZ_MivoObjectGroup;
    CQZ_MivoObjectShape* shape = NewShape({triangle});
    group->AddChild(shape);
    layer->AddChild(group);
    const double area = geos.AreaOf(geos.FlatAreaOf(*shape).get());
    CQZ_MivoObjectUtilsStencilBridge bridge;
    bridge.AddObject(group, LEAVES_ALL);
    EXPECT_EQ(bridge.Run(&page, {0.8, 0.1}, {0.95, 0.1}, 0.05, true), 1);
    ASSERT_EQ(layer->children.size(), 1u);
    EXPECT_EQ(layer->children[0], group);
    ASSERT_EQ(group->children.size(), 1u);
    EXPECT_NE(group->children[0], shape);
    EXPECT_NEAR(geos.AreaOf(geos.FlatAreaOf(*group->children[0]).get()), area, 0.5);
}

}  // namespace
