// The knife: outlines cut along a segment into open runs, one shape per side
// in a folder named like the object; GEOS checks that the runs together are
// the outline they were cut from.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/path/bezier_path.h"
#include "geometry/units.h"
#include "model/document/root.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "model/object/object_types.h"
#include "shapeops/knife.h"
#include "shapeops/knife_runs.h"
#include "tests/model/text/text_test_support.h"
#include "tests/shapeops/flattened_outline.h"
#include "tests/shapeops/shapeops_test_support.h"

using namespace shapeops_test;

namespace {

constexpr double kInch = INTERNAL_UNITS_PER_INCH;

class KnifeTest : public ::testing::Test {
protected:
    void SetUp() override {
        layer = new CQZ_MivoObjectGroupFolder;
        root.AddChild(layer);
    }
    CQZ_MivoObjectShape* Add(BEZIER_PATH* path, const char* name) {
        CQZ_MivoObjectShape* shape = NewShape({path});
        shape->name = CQZ_String::FromUtf8(name);
        layer->AddChild(shape);
        return shape;
    }
    void ClearLayer() {
        while (!layer->children.empty()) {
            CQZ_MivoObject* child = layer->children.front();
            child->RemoveFromParent();
            delete child;
        }
    }
    // Cuts with a segment given in internal units.
    int Cut(CQZ_MivoObject* object, POINT_2D s, POINT_2D e) {
        CQZ_MivoObjectUtilsKnife knife;
        knife.AddObject(object, LEAVES_ALL);
        return knife.Cut(s.x / kInch, s.y / kInch, e.x / kInch, e.y / kInch);
    }
    CQZ_MivoObjectRoot root;
    CQZ_MivoObjectGroupFolder* layer = nullptr;
    GEOS_ORACLE geos;
};

TEST_F(KnifeTest, ASquareCutThroughTwoSidesBecomesAFolderOfTwoOpenThreeSidedRuns) {
    Add(RectanglePath(0, 0, 96, 96), "square");
    ASSERT_EQ(Cut(layer->children[0], {48, -20}, {48, 120}), 1);
    ASSERT_EQ(layer->children.size(), 1u);
    CQZ_MivoObject* folder = layer->children[0];
    EXPECT_EQ(folder->type, OBJECT_TYPE_FOLDER);
    EXPECT_EQ(folder->name.ToUtf8String(), "square");
    ASSERT_EQ(folder->children.size(), 2u);
    double xs[2] = {};
    for (int i = 0; i < 2; ++i) {
        CQZ_MivoObject* side = folder->children[i];
        EXPECT_EQ(side->name.ToUtf8String(), "square");
        ASSERT_EQ(side->outline.paths.size(), 1u);
        const BEZIER_PATH& run = *side->outline.paths[0];
        EXPECT_FALSE(run.closed);
        // Three sides: four corners-and-crossings, both ends on the cut.
        EXPECT_EQ(run.nodes.size(), 4u);
        EXPECT_DOUBLE_EQ(run.nodes.front()->x, 48.0);
        EXPECT_DOUBLE_EQ(run.nodes.back()->x, 48.0);
        xs[i] = side->GetBounds().x0 + side->GetBounds().x1;
    }
    EXPECT_NE(xs[0] < 96, xs[1] < 96);  // one shape each side
    // Both runs together are the square's boundary.
    GEOS_ORACLE::Geometry runs = FlatLines(geos, *folder);
    BEZIER_PATH* square = RectanglePath(0, 0, 96, 96);
    GEOS_ORACLE::Geometry boundary = FlatLinesOfPaths(geos, {square});
    delete square;
    EXPECT_LT(LinesApart(geos, runs.get(), boundary.get()), 1e-9);
    EXPECT_NEAR(geos.LengthOf(runs.get()), 4 * 96, 1e-9);
}

TEST_F(KnifeTest, ACircleCutThroughItsCentreGivesTwoRunsWhoseUnionIsTheCircle) {
    struct CASE {
        const char* what;
        POINT_2D s, e;
    } cases[] = {
        {"horizontal", {-100, 50}, {200, 50}},
        {"vertical", {50, -100}, {50, 200}},
        {"slanted", {-30, -10}, {130, 110}},  // crosses inside the curves, not at nodes
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLayer();
        Add(CirclePath(50, 50, 40), "circle");
        ASSERT_EQ(Cut(layer->children[0], c.s, c.e), 1);
        CQZ_MivoObject* folder = layer->children[0];
        ASSERT_EQ(folder->children.size(), 2u);
        for (CQZ_MivoObject* side : folder->children) {
            ASSERT_EQ(side->outline.paths.size(), 1u);
            const BEZIER_PATH& run = *side->outline.paths[0];
            EXPECT_FALSE(run.closed);
            // The ends lie on the cut line exactly and on the circle.
            for (const PATH_NODE* end : {run.nodes.front(), run.nodes.back()}) {
                const double across =
                    (c.e.x - c.s.x) * (end->y - c.s.y) - (c.e.y - c.s.y) * (end->x - c.s.x);
                EXPECT_NEAR(across / std::hypot(c.e.x - c.s.x, c.e.y - c.s.y), 0.0, 1e-6);
                EXPECT_NEAR(std::hypot(end->x - 50, end->y - 50), 40.0, 0.02);
            }
        }
        BEZIER_PATH* circle = CirclePath(50, 50, 40);
        GEOS_ORACLE::Geometry boundary = FlatLinesOfPaths(geos, {circle});
        delete circle;
        GEOS_ORACLE::Geometry runs = FlatLines(geos, *folder);
        // Split curves follow the original curves: within flattening error.
        EXPECT_LT(LinesApart(geos, runs.get(), boundary.get()), 0.01);
        EXPECT_NEAR(geos.LengthOf(runs.get()), geos.LengthOf(boundary.get()), 0.01);
    }
}

TEST_F(KnifeTest, ASegmentThatCrossesNothingChangesNothing) {
    struct CASE {
        const char* what;
        POINT_2D s, e;
    } cases[] = {
        {"beside", {200, 0}, {200, 100}},
        {"stops short of the square", {48, -50}, {48, -1}},
        {"inside without reaching the outline", {20, 20}, {70, 70}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLayer();
        CQZ_MivoObjectShape* square = Add(RectanglePath(0, 0, 96, 96), "square");
        EXPECT_EQ(Cut(square, c.s, c.e), 0);
        ASSERT_EQ(layer->children.size(), 1u);
        EXPECT_EQ(layer->children[0], square);
        ASSERT_EQ(square->outline.paths.size(), 1u);
        EXPECT_TRUE(square->outline.paths[0]->closed);
    }
}

TEST_F(KnifeTest, OpenLinesSegmentsEndingInsideAndLockedObjects) {
    // An open line crossed once: two runs, one on each side.
    Add(LinePath(0, 0, 100, 0), "line");
    ASSERT_EQ(Cut(layer->children[0], {30, -10}, {30, 10}), 1);
    CQZ_MivoObject* folder = layer->children[0];
    ASSERT_EQ(folder->children.size(), 2u);
    EXPECT_NEAR(folder->children[0]->GetBounds().x1 - folder->children[0]->GetBounds().x0 +
                    folder->children[1]->GetBounds().x1 - folder->children[1]->GetBounds().x0,
                100.0, 1e-9);

    // A segment ending inside a square crosses once: the outline is one run
    // from the crossing round to the crossing, on one side only.
    ClearLayer();
    Add(RectanglePath(0, 0, 96, 96), "square");
    ASSERT_EQ(Cut(layer->children[0], {48, -20}, {48, 50}), 1);
    folder = layer->children[0];
    ASSERT_EQ(folder->children.size(), 1u);
    ASSERT_EQ(folder->children[0]->outline.paths.size(), 1u);
    const BEZIER_PATH& run = *folder->children[0]->outline.paths[0];
    EXPECT_FALSE(run.closed);
    EXPECT_DOUBLE_EQ(run.nodes.front()->x, 48.0);
    EXPECT_DOUBLE_EQ(run.nodes.front()->y, 0.0);
    EXPECT_DOUBLE_EQ(run.nodes.back()->x, 48.0);

    // Locked: untouched.
    ClearLayer();
    CQZ_MivoObjectShape* locked = Add(RectanglePath(0, 0, 96, 96), "locked");
    locked->locked = true;
    EXPECT_EQ(Cut(locked, {48, -20}, {48, 120}), 0);
    EXPECT_EQ(layer->children[0], locked);
}

TEST_F(KnifeTest, AGroupWithACutMemberBecomesAFolderAndKeepsTheOthers) {
    auto* group = new CQZ_MivoObjectGroup;
    group->name = CQZ_String::FromUtf8("pair");
    CQZ_MivoObjectShape* cut = NewShape({RectanglePath(0, 0, 96, 96)});
    CQZ_MivoObjectShape* kept = NewShape({RectanglePath(200, 0, 296, 96)});
    group->AddChild(cut);
    group->AddChild(kept);
    layer->AddChild(group);
    ASSERT_EQ(Cut(group, {48, -20}, {48, 120}), 1);
    ASSERT_EQ(layer->children.size(), 1u);
    CQZ_MivoObject* folder = layer->children[0];
    EXPECT_EQ(folder->type, OBJECT_TYPE_FOLDER);
    EXPECT_EQ(folder->name.ToUtf8String(), "pair");
    ASSERT_EQ(folder->children.size(), 2u);
    EXPECT_EQ(folder->children[0]->type, OBJECT_TYPE_FOLDER);  // the cut square
    EXPECT_EQ(folder->children[1], kept);
    EXPECT_TRUE(kept->outline.paths[0]->closed);
}

TEST(KnifeRuns, CurveCrossingsSplitAtTheExactParameterAndLinesAlongTheCutDoNotCross) {
    // A cubic that starts on a vertical cut, crosses it in its middle and
    // ends on it: its start does not count, its middle and end do.
    BEZIER_PATH wave;
    wave.MoveTo(0, 0);
    wave.CurveTo(100, 100, -100, 100, 0, 200);
    wave.LineTo(300, 200);
    // The horizontal part lies along a horizontal cut through y = 200.
    const KNIFE_PATH vertical = InsertKnifeCrossings(wave, {0, -10}, {0, 300});
    int pieceCrossings = 0;
    for (const KNIFE_PIECE& piece : vertical.pieces) {
        if (!piece.crossing) continue;
        ++pieceCrossings;
        EXPECT_NEAR(piece.p[3].x, 0.0, 1e-9);
    }
    EXPECT_EQ(vertical.crossings, pieceCrossings);
    EXPECT_EQ(vertical.crossings, 2);
    const KNIFE_PATH along = InsertKnifeCrossings(wave, {-50, 200}, {400, 200});
    // The curve ends on the cut (one crossing); the line along it adds none.
    EXPECT_EQ(along.crossings, 1);
}

class KnifeTextTest : public text_tests::TextTest {};

TEST_F(KnifeTextTest, ATextCutThroughItsMiddleBecomesAFolderOfGlyphOutlinesSplitOnTheCut) {
    CQZ_MivoObjectRoot root;
    auto* layer = new CQZ_MivoObjectGroupFolder;
    root.AddChild(layer);
    auto* text = new CQZ_MivoObjectGroupText;
    ASSERT_TRUE(layer->AddChild(text));
    Type(*text, u"Hi o");
    text->name = CQZ_String::FromUtf8("label");
    GEOS_ORACLE geos;
    GEOS_ORACLE::Geometry before = FlatLines(geos, *text);
    const BOX_2D box = text->GetBounds();
    const double y = (box.y0 + box.y1) / 2;
    CQZ_MivoObjectUtilsKnife knife;
    knife.AddObject(text, LEAVES_ALL);
    EXPECT_GE(knife.Cut((box.x0 - 10) / kInch, y / kInch, (box.x1 + 10) / kInch, y / kInch), 3);
    ASSERT_EQ(layer->children.size(), 1u);
    CQZ_MivoObject* folder = layer->children[0];
    EXPECT_EQ(folder->type, OBJECT_TYPE_FOLDER);
    EXPECT_EQ(folder->name.ToUtf8String(), "label");
    // H, i and o are cut: each a folder of its two sides.
    ASSERT_EQ(folder->children.size(), 3u);
    for (CQZ_MivoObject* glyph : folder->children) {
        EXPECT_EQ(glyph->type, OBJECT_TYPE_FOLDER);
        EXPECT_EQ(glyph->children.size(), 2u);
    }
    // Nothing lost or added: the runs are the glyphs' outlines.
    GEOS_ORACLE::Geometry after = FlatLines(geos, *folder);
    EXPECT_LT(LinesApart(geos, after.get(), before.get()), 0.01);
    EXPECT_NEAR(geos.LengthOf(after.get()), geos.LengthOf(before.get()), 0.01);
}

}  // namespace
