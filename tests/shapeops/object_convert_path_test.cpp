// Object to Path: texts become glyph outlines covering the text's own area,
// dashed custom strokes become real dashes, groups keep their members and
// names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "model/document/root.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "model/object/dash_pattern.h"
#include "model/object/object_types.h"
#include "model/text/group_text_arch.h"
#include "shapeops/object_convert_path.h"
#include "tests/model/text/text_test_support.h"
#include "tests/shapeops/flattened_outline.h"
#include "tests/shapeops/shapeops_test_support.h"

using namespace shapeops_test;

namespace {

// Supplies a document with one layer for the text conversions, and the GEOS helper that measures
// areas independently of the conversion. The tests read layer->children afterwards, because
// converted objects take the place of their sources there.
class ConvertPathTextTest : public text_tests::TextTest {
protected:
    void SetUp() override {
        layer = new CQZ_MivoObjectGroupFolder;
        root.AddChild(layer);
    }
    CQZ_MivoObjectRoot root;
    CQZ_MivoObjectGroupFolder* layer = nullptr;
    GEOS_ORACLE geos;
};

TEST_F(ConvertPathTextTest, AGroupOfAShapeAndATextBecomesShapesOfTheSameAreaAndNames) {
    auto* group = new CQZ_MivoObjectGroup;
    group->name = CQZ_String::FromUtf8("sign");
    CQZ_MivoObjectShape* square = NewShape({RectanglePath(0, 200, 50, 250)});
    square->name = CQZ_String::FromUtf8("square");
    auto* text = new CQZ_MivoObjectGroupText;
    group->AddChild(square);
    // AddChild reports whether the group accepted the text, and the rest of the test makes sense
    // only if it did.
    ASSERT_TRUE(group->AddChild(text));
    Type(*text, u"Bag 8");
    text->name = CQZ_String::FromUtf8("words");
    layer->AddChild(group);
    // The text's own area: its glyphs' outlines as the text shows them.
    GEOS_ORACLE::Geometry textArea = geos.Empty();
    // The area is taken before the conversion, since the glyph objects may not be used once the
    // text has been replaced. A union counts overlapping glyphs once, as the later measurement
    // does.
    for (CQZ_MivoObject* glyph : text->children) {
        GEOS_ORACLE::Geometry one = FlatArea(geos, *glyph);
        textArea = geos.Union(textArea.get(), one.get());
    }
    ASSERT_GT(geos.AreaOf(textArea.get()), 0.0);

    CQZ_MivoObjectUtilsPath convert;
    convert.AddObject(group, LEAVES_ALL);
    EXPECT_TRUE(convert.ConvertToPaths());
    // The result stands in the layer instead of the group, not beside it, so the count stays at
    // one.
    ASSERT_EQ(layer->children.size(), 1u);
    CQZ_MivoObject* converted = layer->children[0];
    EXPECT_EQ(converted->name.ToUtf8String(), "sign");
    ASSERT_EQ(converted->children.size(), 2u);
    EXPECT_EQ(converted->children[0]->type, OBJECT_TYPE_SHAPE);
    EXPECT_EQ(converted->children[0]->name.ToUtf8String(), "square");
    CQZ_MivoObject* glyphs = converted->children[1];
    // The text turns into a plain group that keeps its name and its place after the square.
    EXPECT_EQ(glyphs->type, OBJECT_TYPE_GROUP);
    EXPECT_EQ(glyphs->name.ToUtf8String(), "words");
    // One plain shape per glyph with an outline (the blank has none).
    EXPECT_EQ(glyphs->children.size(), 4u);
    // The outlines are united in the same way as the glyphs before, so the two areas can be
    // compared directly.
    GEOS_ORACLE::Geometry outlines = geos.Empty();
    for (CQZ_MivoObject* shape : glyphs->children) {
        EXPECT_EQ(shape->type, OBJECT_TYPE_SHAPE);
        GEOS_ORACLE::Geometry one = FlatArea(geos, *shape);
        outlines = geos.Union(outlines.get(), one.get());
    }
    // The symmetric difference holds what either area has and the other lacks. Comparing two area
    // figures would miss glyphs that kept their size but moved. The limit is relative, one
    // millionth of the text's area, so it does not depend on the size of the type.
    GEOS_ORACLE::Geometry difference = geos.SymDifference(outlines.get(), textArea.get());
    EXPECT_LT(geos.AreaOf(difference.get()), 1e-6 * geos.AreaOf(textArea.get()));
}

TEST_F(ConvertPathTextTest, AnArchTextBecomesOneFolderPerWordWithTheGlyphsWhereTheyWere) {
    auto* arch = new CQZ_MivoObjectGroupTextArch(2.0, TEXT_ARCH_OUTER_BOTTOM);
    ASSERT_TRUE(layer->AddChild(arch));
    arch->SetArchAngle(20.0, true);
    // The two blanks in a row are deliberate input: they must separate two words without producing
    // an empty folder between them.
    Type(*arch, u"ab  cde f");
    GEOS_ORACLE::Geometry textArea = geos.Empty();
    for (CQZ_MivoObject* glyph : arch->children) {
        GEOS_ORACLE::Geometry one = FlatArea(geos, *glyph);
        textArea = geos.Union(textArea.get(), one.get());
    }
    ASSERT_GT(geos.AreaOf(textArea.get()), 0.0);

    CQZ_MivoObjectUtilsPath convert;
    // This call converts one object directly, with a mode that asks for word folders, where the
    // test above collects its objects first and converts them together.
    ASSERT_TRUE(convert.ConvertObjectToPaths(arch, kConvertArchTextToWordFolders));
    ASSERT_EQ(layer->children.size(), 1u);
    CQZ_MivoObject* folder = layer->children[0];
    // Only the outermost folder is reported as the replacement. The word folders and glyph shapes
    // below it are not listed.
    ASSERT_EQ(convert.replacedObjects, std::vector<CQZ_MivoObject*>{folder});
    EXPECT_EQ(folder->type, OBJECT_TYPE_FOLDER);
    EXPECT_EQ(folder->name.ToUtf8String(), "<Text Folder>");
    // The expected glyph counts of "ab", "cde" and "f", in reading order.
    const std::size_t letters[] = {2, 3, 1};
    ASSERT_EQ(folder->children.size(), std::size(letters));
    GEOS_ORACLE::Geometry outlines = geos.Empty();
    for (std::size_t w = 0; w < std::size(letters); ++w) {
        CQZ_MivoObject* word = folder->children[w];
        EXPECT_EQ(word->type, OBJECT_TYPE_FOLDER);
        // A wrong count ends the test here, before shapes of the wrong word are added to the
        // outlines.
        ASSERT_EQ(word->children.size(), letters[w]);
        for (CQZ_MivoObject* shape : word->children) {
            EXPECT_EQ(shape->type, OBJECT_TYPE_SHAPE);
            GEOS_ORACLE::Geometry one = FlatArea(geos, *shape);
            outlines = geos.Union(outlines.get(), one.get());
        }
    }
    // The glyphs follow an arch, so outlines laid out on a straight line, or turned differently,
    // would leave a large difference here even with the right letters in each folder.
    GEOS_ORACLE::Geometry difference = geos.SymDifference(outlines.get(), textArea.get());
    EXPECT_LT(geos.AreaOf(difference.get()), 1e-6 * geos.AreaOf(textArea.get()));
}

TEST(ConvertPath, ADashedCustomStrokeBecomesRealDashes) {
    CQZ_MivoObjectRoot root;
    auto* layer = new CQZ_MivoObjectGroupFolder;
    root.AddChild(layer);
    // An open path of exactly 100 units along the x axis makes the dash count and the total length
    // easy to work out by hand.
    auto* line = new BEZIER_PATH;
    line->MoveTo(0, 0);
    line->LineTo(100, 0);
    CQZ_MivoObjectShape* shape = NewShape({line});
    layer->AddChild(shape);
    DASH_PATTERN dashes;
    dashes.lengths[0] = 10;
    dashes.lengths[1] = 5;
    dashes.Normalize();
    shape->SetCustomStroke(&dashes, false);
    // Without this check the later one, that the stroke is gone, would pass even if it had never
    // been set.
    ASSERT_TRUE(shape->HasCustomStroke());

    CQZ_MivoObjectUtilsPath convert;
    convert.AddObject(shape, LEAVES_ALL);
    EXPECT_TRUE(convert.ConvertToPaths());
    ASSERT_EQ(layer->children.size(), 1u);
    CQZ_MivoObject* converted = layer->children[0];
    EXPECT_FALSE(converted->HasCustomStroke());
    // 100 units of 10 on, 5 off: seven dashes of 70 units in all.
    ASSERT_EQ(converted->outline.paths.size(), 7u);
    // The dashes start at 0, 15, 30 and so on up to 90. The last one runs from 90 to 100 and fits
    // completely, and the next would start at 105, past the end.
    GEOS_ORACLE geos;
    GEOS_ORACLE::Geometry lines = FlatLines(geos, *converted);
    // The total length guards against seven paths of the wrong size, which the count alone would
    // accept.
    EXPECT_NEAR(geos.LengthOf(lines.get()), 70.0, 1e-6);
    ASSERT_EQ(convert.replacedObjects.size(), 1u);
    EXPECT_EQ(convert.replacedObjects[0], converted);
}

}  // namespace
