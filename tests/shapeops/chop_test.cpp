// The crop of the page to a rectangle: shapes across the edge cut, shapes
// outside deleted, a text across the edge turned into a group of its glyphs'
// parts, and a rectangle that meets nothing changing nothing.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/units.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "model/object/object_types.h"
#include "model/text/group_text.h"
#include "shapeops/chop.h"
#include "tests/model/text/text_test_support.h"
#include "tests/shapeops/shapeops_test_support.h"

using namespace shapeops_test;

namespace {

constexpr double kChopUnit = INTERNAL_UNITS_PER_INCH;

class ChopTest : public text_tests::TextTest {
protected:
    CQZ_MivoObjectGroupFolder layer;
};

TEST_F(ChopTest, ShapesAcrossTheEdgeAreCutAndShapesOutsideDeleted) {
    layer.AddChild(NewShape({RectanglePath(0, 0, kChopUnit, kChopUnit)}));
    layer.AddChild(NewShape({RectanglePath(0.5 * kChopUnit, 0, 2 * kChopUnit, kChopUnit)}));
    layer.AddChild(NewShape({RectanglePath(3 * kChopUnit, 0, 4 * kChopUnit, kChopUnit)}));
    CQZ_MivoObjectUtilsChop chop;
    chop.AddObject(&layer, LEAVES_ALL);
    // Touching the first square's right edge counts as meeting it.
    EXPECT_EQ(chop.Run(0, 0, 1, 1), 2);
    ASSERT_EQ(layer.children.size(), 2u);
    for (CQZ_MivoObject* kept : layer.children) {
        const BOX_2D box = kept->GetBounds();
        EXPECT_LE(box.x1, kChopUnit + 0.01);
    }
}

TEST_F(ChopTest, ARectangleMeetingNothingChangesNothing) {
    layer.AddChild(NewShape({RectanglePath(0, 0, kChopUnit, kChopUnit)}));
    CQZ_MivoObjectUtilsChop chop;
    chop.AddObject(&layer, LEAVES_ALL);
    EXPECT_EQ(chop.Run(5, 5, 6, 6), 0);
    EXPECT_EQ(layer.children.size(), 1u);
}

// A circle whose bounds meet the rectangle's corner while its outline does
// not: Clipper makes nothing of it, and it stays as it was.
TEST_F(ChopTest, AnObjectClipperMakesNothingOfStaysUnchanged) {
    CQZ_MivoObject* circle = NewShape({CirclePath(0, 0, kChopUnit)});
    layer.AddChild(circle);
    const BOX_2D before = circle->GetBounds();
    CQZ_MivoObjectUtilsChop chop;
    chop.AddObject(&layer, LEAVES_ALL);
    EXPECT_EQ(chop.Run(0.8, 0.8, 1, 1), 1);
    ASSERT_EQ(layer.children.size(), 1u);
    EXPECT_EQ(layer.children[0], circle);
    const BOX_2D after = circle->GetBounds();
    EXPECT_DOUBLE_EQ(after.x0, before.x0);
    EXPECT_DOUBLE_EQ(after.x1, before.x1);
    EXPECT_DOUBLE_EQ(after.y0, before.y0);
    EXPECT_DOUBLE_EQ(after.y1, before.y1);
}

TEST_F(ChopTest, ATextAcrossTheEdgeBecomesAGroupOfItsGlyphsParts) {
    auto* text = new CQZ_MivoObjectGroupText;
    layer.AddChild(text);
    Type(*text, u"HHHH");
    text->ShowGlyphs();
    const BOX_2D whole = text->GetBounds();
    const double middle = (whole.x0 + whole.x1) / 2;
    const BOX_2D letter = text->children[0]->GetBounds();
    int glyphsMet = 0;
    for (CQZ_MivoObject* glyph : text->children) {
        if (glyph->GetBounds().x0 <= middle) ++glyphsMet;
    }
    CQZ_MivoObjectUtilsChop chop;
    chop.AddObject(&layer, LEAVES_ALL);
    EXPECT_EQ(chop.Run(whole.x0 / kChopUnit - 1, whole.y0 / kChopUnit - 1, middle / kChopUnit,
                       whole.y1 / kChopUnit + 1),
              1);
    ASSERT_EQ(layer.children.size(), 1u);
    CQZ_MivoObject* group = layer.children[0];
    EXPECT_EQ(group->type, OBJECT_TYPE_GROUP);
    EXPECT_EQ(static_cast<int>(group->children.size()), glyphsMet);
    for (CQZ_MivoObject* part : group->children) {
        const BOX_2D box = part->GetBounds();
        EXPECT_LE(box.x1, middle + 0.01);
        EXPECT_GE(box.x0, whole.x0 - 0.01);
        EXPECT_NEAR(box.y0, letter.y0, 0.5) << "the parts stay in place";
        EXPECT_NEAR(box.y1, letter.y1, 0.5);
    }
}

}  // namespace
