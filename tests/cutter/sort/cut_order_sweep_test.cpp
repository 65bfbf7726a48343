// The sort modes of the cut order sorter on a 3 x 3 grid of circles:
// the four sweeps (first pick, nearest neighbour inside the window, roller
// bands, the corner and "farthest" rules) and the two paint orders, each
// against an order worked out by hand.
#include <gtest/gtest.h>

#include "tests/cutter/sort/sorter_fixture.h"

using namespace sorter_test;

namespace {

// Starts (internal units, the circles' leftmost points) of the grid: rows
// 200 apart, columns 300 apart, so the nearest neighbour is the one above or
// below whenever there is one.
//   A(160,200) B(460,200) C(760,200)
//   D(160,400) E(460,400) F(760,400)
//   G(160,600) H(460,600) I(760,600)
// They are appended out of order, each with a paint-order number.
struct GRID_CELL {
    const char* label;
    double x;
    double y;
    std::int32_t paintOrder;
};
constexpr GRID_CELL kAppendOrder[] = {
    {"E", 460, 400, 7}, {"I", 760, 600, 6}, {"A", 160, 200, 5},
    {"G", 160, 600, 8}, {"C", 760, 200, 9}, {"B", 460, 200, 3},
    {"H", 460, 600, 4}, {"D", 160, 400, 1}, {"F", 760, 400, 2},
};

void AddGrid(SortFixture& fixture) {
    for (const GRID_CELL& cell : kAppendOrder) {
        fixture.Add({Circle(cell.label, cell.x, cell.y)}, 0, cell.paintOrder);
    }
}

}  // namespace

TEST(CutOrderSweep, GridOrdersMatchTheHandWorkedOrders) {
    const struct {
        const char* name;
        int mode;
        std::int32_t originCorner;
        std::int32_t orientation;
        CUT_SORT_FLAGS flags;
        const char* order;
    } cases[] = {
        // Rows: the first pick is the lowest row's left start (direction 1),
        // then the nearest start, which here runs column by column.
        {"rows", SORT_MODE_ROWS_UP, 0, 0, SORT_NONE, "A D G H E B C F I"},
        // With 3-inch bands (288 units) the window holds one row at a time,
        // and rows within 288 units count as one for the first pick.
        {"rows in bands", SORT_MODE_ROWS_UP, 0, 0, SORT_ROLLER_BANDS, "A B C F E D G H I"},
        // Farthest, or the other corner, prefers the right start of the row.
        {"rows from farthest", SORT_MODE_ROWS_UP, 0, 0, SORT_FROM_FARTHEST, "C F I H E B A D G"},
        {"rows from corner 1", SORT_MODE_ROWS_UP, 1, 0, SORT_NONE, "C F I H E B A D G"},
        {"rows from farthest, corner 1", SORT_MODE_ROWS_UP, 1, 0, SORT_FROM_FARTHEST,
         "A D G H E B C F I"},
        // Down the rows: the start nearest the upper left corner of the
        // window (-50, 1202) comes first.
        {"rows down", SORT_MODE_ROWS_DOWN, 0, 0, SORT_NONE, "G D A B E H I F C"},
        // In bands from the top: the window first holds nothing; the first
        // pick's threshold drops to 338, the window follows band by band.
        {"rows down in bands", SORT_MODE_ROWS_DOWN, 0, 0, SORT_ROLLER_BANDS, "G D E H I F C B A"},
        // Columns: the leftmost column, its largest y first (direction 3).
        {"columns", SORT_MODE_COLUMNS_RIGHT, 0, 0, SORT_NONE, "G D A B E H I F C"},
        {"columns in bands", SORT_MODE_COLUMNS_RIGHT, 0, 0, SORT_ROLLER_BANDS, "G D A B E H I F C"},
        // Direction 2 takes the column's smallest y.
        {"columns from corner 1", SORT_MODE_COLUMNS_RIGHT, 1, 0, SORT_NONE, "A D G H E B C F I"},
        // Leftward: from the start nearest the window's upper right corner.
        {"columns leftward", SORT_MODE_COLUMNS_LEFT, 0, 0, SORT_NONE, "I F C B E H G D A"},
        {"columns leftward in bands", SORT_MODE_COLUMNS_LEFT, 0, 0, SORT_ROLLER_BANDS,
         "I F C B E H G D A"},
        // On a turned mat leftward columns pick like the rightward ones.
        {"columns leftward, turned mat", SORT_MODE_COLUMNS_LEFT, 0, 1, SORT_NONE,
         "G D A B E H I F C"},
        {"back to front", SORT_MODE_BACK_TO_FRONT, 0, 0, SORT_NONE, "D F B H A I E G C"},
        {"front to back", SORT_MODE_FRONT_TO_BACK, 0, 0, SORT_NONE, "C G E I A H B F D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SortFixture fixture;
        fixture.cutter.originCorner = c.originCorner;
        fixture.document.orientation = c.orientation;
        AddGrid(fixture);
        EXPECT_EQ(Joined(fixture.Order(c.mode, c.flags)), c.order);
        EXPECT_TRUE(fixture.sorter.problems.empty());
    }
}

TEST(CutOrderSweep, EqualDistancesGoToTheEntryEarlierInTheList) {
    // From A the squares B (right) and D (below) are both 300 away; the
    // one appended first wins, whichever it is.
    for (const bool rightFirst : {true, false}) {
        SCOPED_TRACE(rightFirst ? "right appended first" : "below appended first");
        SortFixture fixture;
        fixture.Add({Dot("A", 100, 100)});
        if (rightFirst) {
            fixture.Add({Dot("B", 400, 100)});
            fixture.Add({Dot("D", 100, 400)});
        } else {
            fixture.Add({Dot("D", 100, 400)});
            fixture.Add({Dot("B", 400, 100)});
        }
        const std::vector<std::string> order = fixture.Order(SORT_MODE_ROWS_UP, SORT_NONE);
        ASSERT_EQ(order.size(), 3u);
        EXPECT_EQ(order[0], "A");
        EXPECT_EQ(order[1], rightFirst ? "B" : "D");
    }
}

TEST(CutOrderSweep, StartsOnTheWindowBorderAreReachedAndJustBeyondAreNot) {
    // A 12-inch mat: the window without bands runs from -50 to 1202.
    SortFixture fixture;
    fixture.Add({Dot("A", 100, 100)});
    fixture.Add({Dot("corner", -50, 1202)});
    fixture.Add({Dot("beyond", 100, 1203)});
    fixture.Add({Dot("B", 400, 100)});
    EXPECT_EQ(Joined(fixture.Order(SORT_MODE_ROWS_UP, SORT_NONE)), "A B corner beyond");
    ASSERT_EQ(fixture.sorter.problems.size(), 1u);
    EXPECT_EQ(fixture.sorter.problems[0].kind, SORT_PROBLEM_OUT_OF_REACH);
    EXPECT_EQ(fixture.sorter.problems[0].path->nodes.front()->y, 1203.0);
}

TEST(CutOrderSweep, BandsRiseOnlyWhenTheWindowHasNoUnplacedStartLeft) {
    // Rows up in 1-inch bands (96 units): the lower band's far start is cut
    // before the nearer start one band up.
    SortFixture fixture;
    fixture.Add({Dot("A", 100, 10)});
    fixture.Add({Dot("far in band", 1000, 50)});
    fixture.Add({Dot("near above", 120, 150)});
    CUT_ORDER_SETTINGS settings;
    settings.rollerThreshold = 1.0;
    int mode = SORT_MODE_ROWS_UP;
    CUT_SORT_FLAGS flags = SORT_NONE;
    GetCutSortDirection(fixture.sorter, settings, mode, flags);
    EXPECT_EQ(Joined(fixture.Order(SORT_MODE_ROWS_UP, SORT_ROLLER_BANDS)),
              "A far in band near above");
    // Without bands the nearest start wins.
    EXPECT_EQ(Joined(fixture.Order(SORT_MODE_ROWS_UP, SORT_NONE)), "A near above far in band");
}
