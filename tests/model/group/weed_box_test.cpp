// Weed boxes: the box round the objects, the stretches of each line mode,
// rings, groups, open paths, finding lines and the weed shape.
#include "model/group/weed_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "model/kinds/shape.h"

namespace {

// A closed square in inches.
CQZ_MivoObjectShape* NewSquare(double x0, double y0, double x1, double y1) {
    // 96 units make an inch. The outline is filled directly, so the bounds are recomputed
    // afterwards.
    auto* shape = new CQZ_MivoObjectShape();
    shape->outline.AddRectangle(BOX_2D{96.0 * x0, 96.0 * y0, 96.0 * x1, 96.0 * y1});
    shape->UpdateBounds();
    return shape;
}

// The weed box is given the address of the object list and reads it again when margins change, so
// list and objects must outlive it. Members are destroyed in reverse order, which means the box
// goes first, then the list, then the owners.
class WeedBoxTest : public ::testing::Test {
protected:
    void Own(CQZ_MivoObject* object) {
        owned.emplace_back(object);
        objects.push_back(object);
    }

    std::vector<std::unique_ptr<CQZ_MivoObject>> owned;
    std::vector<CQZ_MivoObject*> objects;
    CQZ_MivoObjectWeedBox box;
};

TEST_F(WeedBoxTest, TheModesCutTheirStretches) {
    Own(NewSquare(1.0, 1.0, 2.0, 2.0));
    // The margin of half an inch widens the square 1..2 to 0.5..2.5. The box rectangle is in
    // inches, whereas the crossings of a line are in units.
    ASSERT_TRUE(box.SetObjects(&objects, 0.5, 0.5));
    EXPECT_DOUBLE_EQ(box.boxRect.x0, 0.5);
    EXPECT_DOUBLE_EQ(box.boxRect.x1, 2.5);
    EXPECT_EQ(box.fillType, 0);
    ASSERT_EQ(box.outline.paths.size(), 1u);

    // The line runs at half the square's height, meets the box at 48 and 240 and the square at 96
    // and 192. Modes 0 and 3 cut the two stretches outside the square and mode 1 the one inside.
    // Mode 2 cuts just the stretch that was clicked: 0.7 inches is 67.2 units, between 48 and 96,
    // and 2.2 inches is 211.2, between 192 and 240.
    struct Case {
        int mode;
        double clickX;
        std::vector<double> expected;
    } cases[] = {
        {0, 1.5, {48.0, 96.0, 192.0, 240.0}},
        {1, 1.5, {96.0, 192.0}},
        {3, 1.5, {48.0, 96.0, 192.0, 240.0}},
        {2, 0.7, {48.0, 96.0}},
        {2, 2.2, {192.0, 240.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(box.AddHorizontalLine(c.clickX, 1.5, c.mode));
        // The lines pile up from case to case, so the newest is the last one.
        const WEED_LINE& line = *box.horizontalLines.Lines().back();
        ASSERT_EQ(line.crossings.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(line.crossings[i], c.expected[i], 1e-9);
        }
    }
}

TEST_F(WeedBoxTest, RingCutsTheHoleOnlyOutsideTheOutlines) {
    auto* ring = NewSquare(1.0, 1.0, 4.0, 4.0);
    // The second rectangle lies inside the first and acts as its hole. The ring spans 96..384, the
    // hole 192..288, and with a margin of one inch the box spans 0..480.
    ring->outline.AddRectangle(BOX_2D{192.0, 192.0, 288.0, 288.0});
    Own(ring);
    ASSERT_TRUE(box.SetObjects(&objects, 1.0, 1.0));
    // At 2.5 inches the line passes through the hole. Mode 3 cuts there too, giving a stretch from
    // 192 to 288, while mode 0 counts the hole as part of the object and leaves it whole.
    ASSERT_TRUE(box.AddHorizontalLine(0.0, 2.5, 3));
    ASSERT_TRUE(box.AddHorizontalLine(0.0, 2.5, 0));
    EXPECT_EQ(box.horizontalLines.Lines()[0]->crossings,
              (std::vector<double>{0.0, 96.0, 192.0, 288.0, 384.0, 480.0}));
    EXPECT_EQ(box.horizontalLines.Lines()[1]->crossings,
              (std::vector<double>{0.0, 96.0, 384.0, 480.0}));
}

TEST_F(WeedBoxTest, GroupLeavesCountApartAndOpenPathsNot) {
    auto group = std::make_unique<CQZ_MivoObject>();
    group->AddChild(NewSquare(1.0, 1.0, 2.0, 2.0));
    group->AddChild(NewSquare(3.0, 1.0, 4.0, 2.0));
    // The group has no outline of its own, so its bounds have to be taken from its children.
    group->UpdateBoundsFromChildren(true);
    Own(group.release());
    auto* open = new CQZ_MivoObjectShape();
    auto* line = new BEZIER_PATH();
    // A vertical line at 5 inches. It is not closed and so has no inside, but it still widens the
    // box to 480 units.
    line->MoveTo(96.0 * 5.0, 96.0 * 1.0);
    line->LineTo(96.0 * 5.0, 96.0 * 2.0);
    open->outline.AddPath(line);
    open->UpdateBounds();
    Own(open);
    ASSERT_TRUE(box.SetObjects(&objects, 0.0, 0.0));
    ASSERT_TRUE(box.AddHorizontalLine(0.0, 1.5, 0));
    // The gap between the group's children is cut; the open path adds nothing.
    EXPECT_EQ(box.horizontalLines.Lines()[0]->crossings,
              (std::vector<double>{96.0, 192.0, 288.0, 384.0, 480.0}));

    // Vertical lines cut along y, inside the outline in mode 1.
    EXPECT_FALSE(box.AddVerticalLine(6.0, 0.0, 1));
    ASSERT_TRUE(box.AddVerticalLine(1.5, 1.5, 1));
    EXPECT_EQ(box.verticalLines.Lines()[0]->crossings, (std::vector<double>{96.0, 192.0}));
}

TEST_F(WeedBoxTest, LinesOutsideTheBoxAreRefusedAndFoundInOrder) {
    Own(NewSquare(1.0, 1.0, 2.0, 2.0));
    ASSERT_TRUE(box.SetObjects(&objects, 0.5, 0.5));
    // The box is 0.5..2.5 both ways: 2.6 and 0.4 fall outside it, while 0.5 lies on the edge and
    // is accepted.
    EXPECT_FALSE(box.AddHorizontalLine(1.0, 2.6, 0));
    EXPECT_FALSE(box.AddVerticalLine(0.4, 1.0, 0));
    EXPECT_TRUE(box.AddVerticalLine(0.5, 1.0, 0));
    ASSERT_TRUE(box.AddHorizontalLine(1.0, 1.50, 0));
    ASSERT_TRUE(box.AddHorizontalLine(1.0, 1.52, 0));
    ASSERT_TRUE(box.AddVerticalLine(1.5, 1.0, 0));
    // The point is 0.01 from both horizontal lines and exactly on a vertical one. Horizontal lines
    // are tried first and the earliest match is returned, not the nearest.
    EXPECT_EQ(box.FindLineAt(1.5, 1.51, 6.0), box.horizontalLines.Lines()[0].get());
    // No horizontal line is near y = 2.3, so the vertical ones are tried; index 1 is the line at
    // 1.5, since the one at 0.5 was added before it.
    EXPECT_EQ(box.FindLineAt(1.51, 2.3, 6.0), box.verticalLines.Lines()[1].get());
    // Both vertical lines are half an inch away, which is too far.
    EXPECT_EQ(box.FindLineAt(1.0, 2.3, 6.0), nullptr);
    EXPECT_TRUE(box.horizontalLines.RemoveLine(box.horizontalLines.Lines()[0].get()));
    EXPECT_FALSE(box.horizontalLines.RemoveLine(nullptr));
    EXPECT_EQ(box.horizontalLines.Lines().size(), 1u);
}

TEST_F(WeedBoxTest, EmptyObjectsKeepTheOldBox) {
    std::vector<CQZ_MivoObject*> none;
    // With no objects both setters report failure and the box keeps its starting rectangle, zero
    // in size. The point (0, 0) lies on its edge and therefore still counts as inside.
    EXPECT_FALSE(box.SetObjects(&none, 0.5, 0.5));
    EXPECT_FALSE(box.SetMargins(0.5, 0.5));
    EXPECT_TRUE(box.AddHorizontalLine(0.0, 0.0, 0));  // inside the zero box
    std::unique_ptr<CQZ_MivoObjectShape> shape(box.BuildWeedShape());
    EXPECT_NE(shape, nullptr);  // the border alone
}

TEST_F(WeedBoxTest, MarginsRecomputeAndTheShapeHoldsBorderAndStretches) {
    Own(NewSquare(1.0, 1.0, 2.0, 2.0));
    ASSERT_TRUE(box.SetObjects(&objects, 0.5, 0.5));
    ASSERT_TRUE(box.AddHorizontalLine(1.5, 1.5, 0));
    // No line is added again: the stored one is cut anew against the new box, whose edges are 96 -
    // 24 = 72 and 192 + 24 = 216.
    ASSERT_TRUE(box.SetMargins(0.25, 0.25));
    EXPECT_EQ(box.horizontalLines.Lines()[0]->crossings,
              (std::vector<double>{72.0, 96.0, 192.0, 216.0}));

    // Each call builds a separate shape that the caller owns.
    std::unique_ptr<CQZ_MivoObjectShape> shape(box.BuildWeedShape());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->outline.paths.size(), 3u);  // border and two stretches
    EXPECT_EQ(shape->fillType, 0);
    EXPECT_EQ(shape->StrokeColor().red, 1.0);
    EXPECT_EQ(shape->strokeWidth, 2.0);

    // Turning the border off empties the box's own outline, and the weed shape loses that path
    // while keeping the two stretches.
    box.SetBorder(false);
    EXPECT_TRUE(box.outline.paths.empty());
    shape.reset(box.BuildWeedShape());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->outline.paths.size(), 2u);
    box.horizontalLines.ClearLines();
    // With neither border nor lines there is nothing to cut, and the result is null rather than an
    // empty shape.
    EXPECT_EQ(box.BuildWeedShape(), nullptr);
}

}  // namespace
