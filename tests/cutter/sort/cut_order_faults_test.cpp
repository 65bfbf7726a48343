// The cut order sorter on input it cannot order: starts far off the mat,
// paths without nodes, coordinates that are not numbers, bands of zero
// width. Every sort ends, every path that can be cut is cut exactly once, and
// what could not be ordered is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "tests/cutter/sort/sorter_fixture.h"

using namespace sorter_test;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::vector<CUT_SORT_PROBLEM_KIND> Kinds(const CUT_OBJECT_SORTER& sorter) {
    std::vector<CUT_SORT_PROBLEM_KIND> kinds;
    for (const CUT_SORT_PROBLEM& problem : sorter.problems) kinds.push_back(problem.kind);
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

}  // namespace

TEST(CutOrderFaults, EverySweepEndsAndCutsEveryCuttablePathOnce) {
    const struct {
        const char* name;
        std::vector<std::vector<PATH_POINTS>> objects;
        std::vector<std::string> cut;                 // in any order
        std::vector<CUT_SORT_PROBLEM_KIND> problems;  // of rows up without bands
    } cases[] = {
        {"start far off the mat",
         {{Dot("A", 160, 200)},
          {Dot("far", 5000, 5000)},
          {Dot("B", 460, 200)},
          {Dot("behind", -3000, 300)}},
         {"A", "B", "behind", "far"},
         {SORT_PROBLEM_OUT_OF_REACH, SORT_PROBLEM_OUT_OF_REACH}},
        {"start at the end of the number range",
         {{Dot("A", 160, 200)}, {Dot("huge", 1e300, 1e300)}, {Dot("tiny", -1e300, 500)}},
         {"A", "huge", "tiny"},
         {SORT_PROBLEM_OUT_OF_REACH, SORT_PROBLEM_OUT_OF_REACH}},
        {"path without nodes",
         {{Dot("A", 160, 200), PATH_POINTS{"empty", {}}}, {Dot("B", 460, 200)}},
         {"A", "B"},
         {SORT_PROBLEM_NO_NODES}},
        {"start that is not a number",
         {{Dot("A", 160, 200)},
          {PATH_POINTS{"nan", {{kNaN, 300}, {400, 300}, {400, 400}}}},
          {Dot("B", 460, 200)}},
         {"A", "B"},
         {SORT_PROBLEM_NOT_FINITE}},
        {"later node that is not finite",
         {{Dot("A", 160, 200)}, {PATH_POINTS{"inf", {{300, 300}, {kInf, 300}, {400, 400}}}}},
         {"A"},
         {SORT_PROBLEM_NOT_FINITE}},
    };
    for (const auto& c : cases) {
        for (int mode = SORT_MODE_ROWS_UP; mode <= SORT_MODE_FRONT_TO_BACK; ++mode) {
            for (const CUT_SORT_FLAGS flags :
                 {SORT_NONE, SORT_ROLLER_BANDS, SORT_ROLLER_BANDS | SORT_INNER_FIRST,
                  SORT_KEEP_COMPOUND | SORT_INNER_FIRST}) {
                SCOPED_TRACE(testing::Message() << c.name << ", mode " << mode << ", flags "
                                                << static_cast<unsigned>(flags));
                SortFixture fixture;
                for (const std::vector<PATH_POINTS>& object : c.objects) fixture.Add(object);
                std::vector<std::string> cut = fixture.Order(mode, flags);
                std::sort(cut.begin(), cut.end());
                EXPECT_EQ(cut, c.cut);
                // (Other first picks may start at a far path.)
                if (mode == SORT_MODE_ROWS_UP && flags == SORT_NONE) {
                    EXPECT_EQ(Kinds(fixture.sorter), c.problems);
                }
                // Paths that are left out never reach the builder.
                EXPECT_EQ(
                    std::count(fixture.builder->paths.begin(), fixture.builder->paths.end(), "?"),
                    0);
            }
        }
    }
}

TEST(CutOrderFaults, WhatNoWindowReachesIsCutLastNearestFirst) {
    // Without bands the window never grows: the two far starts follow the
    // placed ones, the one nearer the last placed start first.
    SortFixture fixture;
    fixture.Add({Dot("A", 160, 200)});
    fixture.Add({Dot("far", 5000, 5000)});
    fixture.Add({Dot("B", 460, 200)});
    fixture.Add({Dot("behind", -3000, 300)});
    EXPECT_EQ(Joined(fixture.Order(SORT_MODE_ROWS_UP, SORT_NONE)), "A B behind far");
    ASSERT_EQ(fixture.sorter.problems.size(), 2u);
    EXPECT_EQ(fixture.sorter.problems[0].path->nodes.front()->x, -3000.0);
    EXPECT_EQ(fixture.sorter.problems[1].path->nodes.front()->x, 5000.0);
}

TEST(CutOrderFaults, AGrowingWindowReachesAFarStartWithoutWalkingEveryBand) {
    // 1e12 units up is some three billion bands of 3 inches: the window
    // jumps there and the path is placed like any other.
    SortFixture fixture;
    fixture.Add({Dot("A", 160, 200)});
    fixture.Add({Dot("far up", 300, 1e12)});
    fixture.Add({Dot("B", 460, 200)});
    EXPECT_EQ(Joined(fixture.Order(SORT_MODE_ROWS_UP, SORT_ROLLER_BANDS)), "A B far up");
    EXPECT_TRUE(fixture.sorter.problems.empty());
    // Beside the window's fixed side it is out of reach whatever the growth.
    SortFixture beside;
    beside.Add({Dot("A", 160, 200)});
    // (Rows further than a band apart: it is not the first pick either.)
    beside.Add({Dot("far left", -1e12, 1000)});
    beside.Add({Dot("B", 460, 200)});
    EXPECT_EQ(Joined(beside.Order(SORT_MODE_ROWS_UP, SORT_ROLLER_BANDS)), "A B far left");
    EXPECT_EQ(Kinds(beside.sorter), std::vector{SORT_PROBLEM_OUT_OF_REACH});
}

TEST(CutOrderFaults, BandsOfZeroWidthStillEnd) {
    // A roller threshold of 0 is accepted: the window then never grows and
    // the first pick's threshold never drops.
    for (int mode = SORT_MODE_ROWS_UP; mode <= SORT_MODE_COLUMNS_LEFT; ++mode) {
        SCOPED_TRACE(mode);
        SortFixture fixture;
        CUT_ORDER_SETTINGS settings;
        settings.rollerThreshold = 0.0;
        int ignoredMode = 0;
        CUT_SORT_FLAGS flags = SORT_NONE;
        GetCutSortDirection(fixture.sorter, settings, ignoredMode, flags);
        ASSERT_EQ(fixture.sorter.step, 0.0);
        fixture.Add({Dot("A", 160, 200)});
        fixture.Add({Dot("B", 460, 600)});
        fixture.Add({Dot("C", 760, 400)});
        std::vector<std::string> cut = fixture.Order(mode, SORT_ROLLER_BANDS);
        std::sort(cut.begin(), cut.end());
        EXPECT_EQ(Joined(cut), "A B C");
    }
}

TEST(CutOrderFaults, AListWhoseEntriesHaveNoStartKeepsItsOrder) {
    // Entries made directly from paths without nodes: no first pick is
    // possible, and every sweep leaves the list as it was.
    for (int mode = SORT_MODE_ROWS_UP; mode <= SORT_MODE_COLUMNS_LEFT; ++mode) {
        SCOPED_TRACE(mode);
        BEZIER_PATH first;
        BEZIER_PATH second;
        CUT_SORTER_LIST list;
        auto* a = new CQZ_MivoCutObjectSorterEntry;
        a->SetPath(&first);
        auto* b = new CQZ_MivoCutObjectSorterEntry;
        b->SetPath(&second);
        list.AddEntry(a, nullptr, SORT_INNER_FIRST);
        list.AddEntry(b, nullptr, SORT_INNER_FIRST);
        CUT_SORT_CONTEXT context;
        context.mode = mode;
        context.flags = SORT_ROLLER_BANDS;
        list.Sort(0, context);
        ASSERT_EQ(list.Entries().size(), 2u);
        EXPECT_EQ(list.Entries()[0], a);
        EXPECT_EQ(list.Entries()[1], b);
    }
}
