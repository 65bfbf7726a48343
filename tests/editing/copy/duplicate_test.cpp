// Duplicating objects in a grid and in turned sets: counts, places, names,
// the optional group, and what is refused.
#include "editing/copy/duplicate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "model/group/group.h"
#include "tests/editing/selection/selection_test_support.h"

namespace {

using selection_test::ExpectBox;
using selection_test::InchBounds;
using selection_test::Rect;

// Owns a list of objects: the sources, or what a duplicate hands back.
struct Owned {
    // Frees the listed objects even when a failed ASSERT leaves the test early. Sources and
    // results are freed separately, so an object present in both lists would be deleted twice;
    // copies must be distinct from their sources.
    ~Owned() {
        for (CQZ_MivoObject* object : objects) delete object;
    }
    std::vector<CQZ_MivoObject*> objects;
};

using Results = Owned;
using Sources = Owned;

// Hands back the pointer it was given, so a shape can be named inside a braced list; ownership
// stays with the caller.
CQZ_MivoObject* Named(CQZ_MivoObject* object, const char16_t* name) {
    object->name = CQZ_String(name);
    return object;
}

void ExpectCentre(CQZ_MivoObject* object, double x, double y) {
    const BOX_2D b = InchBounds(object);
    EXPECT_NEAR((b.x0 + b.x1) / 2, x, 1e-6);
    EXPECT_NEAR((b.y0 + b.y1) / 2, y, 1e-6);
}

TEST(DuplicateExtent, SpansPositionsAndSizes) {
    Sources sources;
    BOX_2D extent{};
    // An empty list has no extent, which the false result reports; the box is read only after a
    // true one.
    EXPECT_FALSE(ComputeObjectsExtent(sources.objects, extent));
    sources.objects = {Rect(1, 2, 2, 4), Rect(-1, 3, 0.5, 3.5)};
    ASSERT_TRUE(ComputeObjectsExtent(sources.objects, extent));
    // The left edge -1 comes from the second box; the top 2, right 2 and bottom 4 come from the
    // first.
    ExpectBox(extent, BOX_2D{-1, 2, 2, 4});
}

TEST(DuplicateGrid, RowsAndColumnsOfOneObject) {
    Sources sources;
    sources.objects = {Named(Rect(0, 0, 1, 1), u"box")};
    // The spacings keep their defaults. The expected step of 1.2 is the box's width of 1 plus a
    // default gap of 0.2, and likewise downwards.
    DUPLICATE_SETTINGS settings;
    settings.rows = 2;
    settings.columns = 3;
    Results results;
    ASSERT_TRUE(DuplicateObjects(sources.objects, results.objects, settings));
    // Columns run fastest: the whole first row comes before the second. The first cell has offset
    // 0, so one copy lies exactly on its source.
    const double offsets[][2] = {{0, 0}, {1.2, 0}, {2.4, 0}, {0, 1.2}, {1.2, 1.2}, {2.4, 1.2}};
    ASSERT_EQ(results.objects.size(), std::size(offsets));
    for (size_t i = 0; i < std::size(offsets); ++i) {
        SCOPED_TRACE(i);
        const double dx = offsets[i][0];
        const double dy = offsets[i][1];
        ExpectBox(InchBounds(results.objects[i]), BOX_2D{dx, dy, dx + 1, dy + 1}, 1e-6);
        EXPECT_EQ(results.objects[i]->name.ToWString(), u"box <dup>");
        // Ungrouped copies have no parent, which leaves the caller to delete them or place them on
        // a page.
        EXPECT_EQ(results.objects[i]->parent, nullptr);
        EXPECT_NE(results.objects[i], sources.objects[0]);
    }
    // The source must keep both its place and its name; the suffix belongs to the copies alone.
    ExpectBox(InchBounds(sources.objects[0]), BOX_2D{0, 0, 1, 1});
    EXPECT_EQ(sources.objects[0]->name.ToWString(), u"box");
}

TEST(DuplicateGrid, TwoObjectsStepByTheirCommonExtent) {
    Sources sources;
    sources.objects = {Rect(0, 0, 1, 1), Rect(2, 0.5, 3, 2)};  // extent 3 by 2
    DUPLICATE_SETTINGS settings;
    settings.rows = 2;
    settings.columns = 2;
    settings.horizontalSpacing = 0.5;
    settings.verticalSpacing = 0.25;
    Results results;
    ASSERT_TRUE(DuplicateObjects(sources.objects, results.objects, settings));
    // Four cells of two objects each. A cell's objects are stored together, so cell (row, column)
    // starts at (row * 2 + column) * 2, which is 6 for the last cell.
    ASSERT_EQ(results.objects.size(), 8u);
    // Cell (row 1, column 1): both objects, in list order, moved by 3.5, 2.25.
    ExpectBox(InchBounds(results.objects[6]), BOX_2D{3.5, 2.25, 4.5, 3.25}, 1e-6);
    // The second box starts at (2, 0.5), so the cell's shift of (3.5, 2.25) takes its corner to
    // (5.5, 2.75). The shift is the extent of 3 by 2 plus the spacings 0.5 and 0.25.
    ExpectBox(InchBounds(results.objects[7]), BOX_2D{5.5, 2.75, 6.5, 4.25}, 1e-6);
}

TEST(DuplicateGrid, GroupHoldsTheCopiesInOrder) {
    Sources sources;
    sources.objects = {Named(Rect(0, 0, 1, 1), u"a"), Named(Rect(0, 2, 1, 3), u"b")};
    DUPLICATE_SETTINGS settings;
    // Rows keeps its default; the four children expected from two objects and two columns mean
    // that this is one row.
    settings.columns = 2;
    settings.group = true;
    Results results;
    ASSERT_TRUE(DuplicateObjects(sources.objects, results.objects, settings));
    // With grouping on, the results hold the group alone, and the copies are reached through its
    // children.
    ASSERT_EQ(results.objects.size(), 1u);
    CQZ_MivoObject* group = results.objects[0];
    ASSERT_NE(dynamic_cast<CQZ_MivoObjectGroup*>(group), nullptr);
    EXPECT_EQ(group->name.ToWString(), u"<duplicate>");
    ASSERT_EQ(group->children.size(), 4u);
    const char16_t* names[] = {u"a <dup>", u"b <dup>", u"a <dup>", u"b <dup>"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(group->children[i]->name.ToWString(), names[i]);
    // The last child is "b" in the second column: moved right by the common width 1 plus the gap
    // 0.2, with its height on the page unchanged.
    ExpectBox(InchBounds(group->children[3]), BOX_2D{1.2, 2, 2.2, 3}, 1e-6);
}

TEST(DuplicateGrid, RefusesAnEmptyListAndMakesNothingForNoCells) {
    struct Case {
        const char* name;
        int rows;
        int columns;
        bool group;
        size_t made;
    };
    const Case cases[] = {
        {"no rows", 0, 3, false, 0},
        {"negative columns", 2, -1, false, 0},
        {"no cells, grouped", 0, 0, true, 1},  // the empty group is still handed back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sources sources;
        sources.objects = {Rect(0, 0, 1, 1)};
        DUPLICATE_SETTINGS settings;
        settings.rows = c.rows;
        settings.columns = c.columns;
        settings.group = c.group;
        Results results;
        // Zero or negative counts are not an error: the call succeeds and makes no copies.
        // Refusal, a false result, is kept for an empty source list.
        EXPECT_TRUE(DuplicateObjects(sources.objects, results.objects, settings));
        EXPECT_EQ(results.objects.size(), c.made);
    }
    Results results;
    EXPECT_FALSE(DuplicateObjects({}, results.objects, DUPLICATE_SETTINGS{}));
    EXPECT_FALSE(DuplicateObjectsRotated({}, results.objects, ROTATED_DUPLICATE_SETTINGS{}));
    EXPECT_TRUE(results.objects.empty());
}

TEST(DuplicateRotated, EvenSetsTurnAboutTheCentreEitherWay) {
    // One 1 by 1 square; the centre 2 below its middle: (0.5, 2.5).
    Sources sources;
    sources.objects = {Named(Rect(0, 0, 1, 1), u"petal")};
    ROTATED_DUPLICATE_SETTINGS settings;
    // Without a custom angle the sets share a full turn evenly, so four sets stand 90 degrees
    // apart.
    settings.count = 4;
    settings.offsetY = 2.0;
    Results clockwise;
    settings.direction = 0;
    ASSERT_TRUE(DuplicateObjectsRotated(sources.objects, clockwise.objects, settings));
    Results counter;
    settings.direction = 1;
    ASSERT_TRUE(DuplicateObjectsRotated(sources.objects, counter.objects, settings));
    ASSERT_EQ(clockwise.objects.size(), 4u);
    ASSERT_EQ(counter.objects.size(), 4u);

    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(counter.objects[i]->name.ToWString(), u"petal <dup>");
        // Every copy keeps its distance of 2 from the centre.
        const BOX_2D b = InchBounds(counter.objects[i]);
        const double x = (b.x0 + b.x1) / 2 - 0.5;
        const double y = (b.y0 + b.y1) / 2 - 2.5;
        EXPECT_NEAR(std::hypot(x, y), 2.0, 1e-6);
        // Turning by -a lands where turning by 360 - a does.
        const BOX_2D mirror = InchBounds(clockwise.objects[(4 - i) % 4]);
        // For i = 1 the partner is clockwise copy 3. The modulo maps i = 0 to copy 0, where 4 - i
        // would run past the end.
        ExpectBox(mirror, b, 1e-6);
    }
    ExpectCentre(counter.objects[0], 0.5, 0.5);  // the first set on the source
    ExpectCentre(counter.objects[2], 0.5, 4.5);  // half a turn
    // A quarter turn each way goes to opposite sides of the centre, level
    // with it.
    ExpectCentre(counter.objects[1], 0.5 + (InchBounds(counter.objects[1]).x0 > 0.5 ? 2 : -2), 2.5);
    const BOX_2D one = InchBounds(counter.objects[1]);
    const BOX_2D other = InchBounds(clockwise.objects[1]);
    // The two centres lie at x = -1.5 and x = 2.5, in either order, so they sum to 1. The test
    // does not fix which direction value goes to which side.
    EXPECT_NEAR((one.x0 + one.x1) / 2 + (other.x0 + other.x1) / 2, 1.0, 1e-6);
}

TEST(DuplicateRotated, AnchorsCustomAngleAndGroup) {
    Sources sources;
    sources.objects = {Rect(0, 0, 2, 1)};
    struct Case {
        const char* name;
        int horizontal;
        int vertical;
        double angle;
        int direction;
        // For "right bottom" the anchor is (2, 1), so the middle (1, 0.5) lands at (2 * 2 - 1, 2 *
        // 1 - 0.5) = (3, 1.5).
        double centreX;  // expected centre of the second copy
        double centreY;
    };
    // Half a turn about the anchor point maps the box's middle (1, 0.5) to
    // twice the anchor minus it.
    const Case cases[] = {
        {"middle", 1, 1, 180, 1, 1.0, 0.5},
        {"left top", 0, 0, 180, 1, -1.0, -0.5},
        {"right bottom", 2, 2, 180, 0, 3.0, 1.5},
        {"other values mean the middle", 7, -3, 180, 1, 1.0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ROTATED_DUPLICATE_SETTINGS settings;
        settings.count = 3;
        // Makes the given angle the step between sets. Three sets then stand at 0, 180 and 360
        // degrees; an even share would put them 120 apart.
        settings.customAngle = 1;
        settings.angle = c.angle;
        settings.direction = c.direction;
        settings.horizontalAnchor = c.horizontal;
        settings.verticalAnchor = c.vertical;
        settings.group = true;
        Results results;
        ASSERT_TRUE(DuplicateObjectsRotated(sources.objects, results.objects, settings));
        ASSERT_EQ(results.objects.size(), 1u);
        CQZ_MivoObject* group = results.objects[0];
        EXPECT_EQ(group->name.ToWString(), u"<duplicate>");
        ASSERT_EQ(group->children.size(), 3u);
        ExpectCentre(group->children[1], c.centreX, c.centreY);
        ExpectCentre(group->children[2], 1.0, 0.5);  // a full turn comes back
    }

    // A quarter turn stands the 2 by 1 box upright about its middle.
    ROTATED_DUPLICATE_SETTINGS quarter;
    quarter.count = 4;
    Results results;
    ASSERT_TRUE(DuplicateObjectsRotated(sources.objects, results.objects, quarter));
    ASSERT_EQ(results.objects.size(), 4u);
    // The default anchors and offsets turn about the box's middle (1, 0.5). The sides swap, giving
    // x from 0.5 to 1.5 and y from -0.5 to 1.5.
    ExpectBox(InchBounds(results.objects[1]), BOX_2D{0.5, -0.5, 1.5, 1.5}, 1e-6);

    // No sets: a count of 0 with even turns.
    ROTATED_DUPLICATE_SETTINGS none;
    // An even step of 360 / count has no meaning for 0. The call must still succeed and add
    // nothing, as the grid does for no cells.
    none.count = 0;
    Results empty;
    EXPECT_TRUE(DuplicateObjectsRotated(sources.objects, empty.objects, none));
    EXPECT_TRUE(empty.objects.empty());
}

}  // namespace
