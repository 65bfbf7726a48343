// Nesting in the cut order sorter: inner paths go into the paths around them
// and are cut first; the paths of one object stay together as a compound,
// and compounds nest by their boxes.
#include <gtest/gtest.h>

#include "tests/cutter/sort/sorter_fixture.h"

using namespace sorter_test;

TEST(CutOrderNesting, ARingsHoleIsCutBeforeItsOutline) {
    const struct {
        const char* name;
        CUT_SORT_FLAGS flags;
        const char* order;
    } cases[] = {
        // Independent entries: the outline starts on the lower row.
        {"independent", SORT_NONE, "outer hole"},
        {"inner first", SORT_INNER_FIRST, "hole outer"},
        // A compound keeps the outline's order unless its members are sorted.
        {"compound", SORT_KEEP_COMPOUND, "outer hole"},
        {"compound, inner first", SORT_KEEP_COMPOUND | SORT_INNER_FIRST, "hole outer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SortFixture fixture;
        fixture.Add({Square("outer", 100, 100, 500, 500), Square("hole", 200, 200, 400, 400)});
        EXPECT_EQ(Joined(fixture.Order(SORT_MODE_ROWS_UP, c.flags)), c.order);
    }
}

TEST(CutOrderNesting, NestedSquaresAreCutFromTheInside) {
    // Appended middle, inner, outer: the inner one nests in the middle one,
    // and the outer one then takes in the middle one with its member.
    for (const int mode :
         {SORT_MODE_ROWS_UP, SORT_MODE_ROWS_DOWN, SORT_MODE_COLUMNS_RIGHT, SORT_MODE_COLUMNS_LEFT,
          SORT_MODE_BACK_TO_FRONT, SORT_MODE_FRONT_TO_BACK}) {
        SCOPED_TRACE(mode);
        SortFixture fixture;
        fixture.Add({Square("middle", 200, 200, 600, 600)}, 0, 2);
        fixture.Add({Square("inner", 300, 300, 500, 500)}, 0, 3);
        fixture.Add({Square("outer", 100, 100, 700, 700)}, 0, 1);
        fixture.Run(mode, SORT_INNER_FIRST);
        EXPECT_EQ(Joined(fixture.builder->paths), "inner middle outer");
        // The contained paths are cut as inner paths.
        EXPECT_EQ(Joined(fixture.builder->commands),
                  "cut tool inner preset none hole path inner "
                  "cut tool middle preset none hole path middle "
                  "cut tool outer preset none path outer");
    }
    // Without the option the sweep alone decides.
    SortFixture fixture;
    fixture.Add({Square("middle", 200, 200, 600, 600)});
    fixture.Add({Square("inner", 300, 300, 500, 500)});
    fixture.Add({Square("outer", 100, 100, 700, 700)});
    EXPECT_EQ(Joined(fixture.Order(SORT_MODE_ROWS_UP, SORT_NONE)), "outer middle inner");
}

TEST(CutOrderNesting, InnerPathsAreOrderedByTheSweepInsideTheirContainer) {
    // Two frames side by side, each around two dots; the dots of each frame
    // are swept among themselves and cut just before their frame.
    SortFixture fixture;
    fixture.Add({Square("right frame", 600, 100, 1100, 600)});
    fixture.Add({Dot("r2", 900, 400)});
    fixture.Add({Dot("l2", 300, 400)});
    fixture.Add({Square("left frame", 100, 100, 580, 600)});
    fixture.Add({Dot("r1", 700, 200)});
    fixture.Add({Dot("l1", 200, 200)});
    EXPECT_EQ(Joined(fixture.Order(SORT_MODE_ROWS_UP, SORT_INNER_FIRST)),
              "l1 l2 left frame r1 r2 right frame");
}

TEST(CutOrderNesting, CompoundsNestByTheirBoxes) {
    const struct {
        const char* name;
        CUT_SORT_FLAGS flags;
        const char* order;
    } cases[] = {
        // The small object's compound is a member of the frame's, behind the
        // frame's own path, which keeps the outline order.
        {"members unsorted", SORT_KEEP_COMPOUND, "frame small"},
        // Sorted, nested compounds come before the compound's own paths.
        {"members sorted", SORT_KEEP_COMPOUND | SORT_INNER_FIRST, "small frame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SortFixture fixture;
        fixture.Add({Square("frame", 0, 0, 800, 800)});
        fixture.Add({Square("small", 300, 300, 400, 400)});
        EXPECT_EQ(Joined(fixture.Order(SORT_MODE_ROWS_UP, c.flags)), c.order);
    }
}

TEST(CutOrderNesting, OfTwoCompoundsWithTheSameBoxTheSecondNestsInTheFirst) {
    SortFixture fixture;
    fixture.Add({Square("first", 100, 100, 300, 300)});
    // The same square, starting at another corner.
    fixture.Add({PATH_POINTS{"second", {{300, 100}, {300, 300}, {100, 300}, {100, 100}}}});
    // Side by side they would be swept left to right: first, second.
    EXPECT_EQ(Joined(fixture.Order(SORT_MODE_ROWS_UP, SORT_NONE)), "first second");
    // Nested, the second is a member of the first and goes first.
    EXPECT_EQ(Joined(fixture.Order(SORT_MODE_ROWS_UP, SORT_KEEP_COMPOUND | SORT_INNER_FIRST)),
              "second first");
}

TEST(CutOrderNesting, LayerOrderOrdersTheMembersOfEachCompoundToo) {
    const struct {
        int mode;
        const char* order;
    } cases[] = {
        {SORT_MODE_BACK_TO_FRONT, "frame small1 small2"},
        {SORT_MODE_FRONT_TO_BACK, "small2 small1 frame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        SortFixture fixture;
        fixture.Add({Square("frame", 0, 0, 800, 800)}, 0, 1);
        fixture.Add({Square("small1", 100, 100, 200, 200)}, 0, 2);
        fixture.Add({Square("small2", 400, 400, 500, 500)}, 0, 3);
        EXPECT_EQ(Joined(fixture.Order(c.mode, SORT_KEEP_COMPOUND)), c.order);
    }
}

TEST(CutOrderNesting, AHoleCloserToItsOutlineThanAFloatsStepStillNests) {
    // The hole's leftmost point lies 1e-5 inside the outline's left side, at
    // x near 1000, where floats are 6e-5 apart: the entries keep their boxes
    // in floats, and the rounding must not part the two.
    constexpr double kLeft = 1000.1;
    for (const int extra : {0, 30}) {
        SCOPED_TRACE(extra);
        SortFixture fixture;
        fixture.Add({Square("outer", kLeft, 100, kLeft + 200, 300),
                     PATH_POINTS{"hole",
                                 {{kLeft + 1e-5, 200}, {kLeft + 100, 150}, {kLeft + 100, 250}}}});
        // More entries than a list walks without its box index.
        for (int i = 0; i < extra; ++i) fixture.Add({Dot("dot", 2000 + 100 * i, 2000)});
        const std::vector<std::string> order = fixture.Order(SORT_MODE_ROWS_UP, SORT_INNER_FIRST);
        ASSERT_GE(order.size(), 2u);
        EXPECT_EQ(order[0], "hole");
        EXPECT_EQ(order[1], "outer");
    }
}

TEST(CutOrderNesting, HairlinesAreToldApartByTheirBoundsAlone) {
    // Closed hairlines a tenth of a unit high, at heights no float holds:
    // what their nodes settle rules out every pair that does not nest
    // without a point test, and the one inside the frame still nests.
    const auto closed = [](const std::vector<std::pair<double, double>>& points) {
        auto path = std::make_unique<BEZIER_PATH>();
        path->MoveTo(points[0].first, points[0].second);
        for (std::size_t i = 1; i < points.size(); ++i) {
            path->LineTo(points[i].first, points[i].second);
        }
        path->Close();
        return path;
    };
    const auto hairline = [&closed](double x, double y) {
        return closed({{x, y}, {x + 100, y}, {x + 100, y + 0.1}, {x, y + 0.1}});
    };
    const auto left = hairline(1000.1, 200.3);
    const auto right = hairline(1200.1, 200.3);
    const auto above = hairline(1000.1, 260.7);
    const auto frame = closed({{990.3, 190.3}, {1110.3, 190.3}, {1110.3, 210.3}, {990.3, 210.3}});
    CQZ_MivoCutObjectSorterEntry a, b, c, outer;
    a.SetPath(left.get());
    b.SetPath(right.get());
    c.SetPath(above.get());
    outer.SetPath(frame.get());
    for (auto [holder, held] : {std::pair{&a, &b}, std::pair{&b, &a}, std::pair{&a, &c},
                                std::pair{&c, &a}, std::pair{&outer, &b}}) {
        EXPECT_FALSE(holder->MayContain(*held));
    }
    EXPECT_TRUE(outer.MayContain(a));
    EXPECT_TRUE(outer.Contains(&a));
}

TEST(CutOrderNesting, OnlyEntriesThatHoldOthersMakeAMemberList) {
    // Rings and dots in a row, more than a list walks without its box index.
    for (const CUT_SORT_FLAGS flags : {SORT_INNER_FIRST, SORT_KEEP_COMPOUND | SORT_INNER_FIRST}) {
        SCOPED_TRACE(flags);
        SortFixture fixture;
        constexpr int kRings = 30;
        for (int i = 0; i < kRings; ++i) {
            const double x = 100.0 + 300.0 * i;
            fixture.Add({Square("outer", x, 100, x + 200, 300),
                         Square("hole", x + 50, 150, x + 150, 250)});
            fixture.Add({Dot("dot", x + 250, 200)});
        }
        SortCutObjects(fixture.sorter, SORT_MODE_ROWS_UP, flags);
        int holders = 0;
        int entries = 0;
        std::vector<CQZ_MivoCutObjectSorterEntry*> pending(
            fixture.sorter.mainList.Entries().begin(), fixture.sorter.mainList.Entries().end());
        while (!pending.empty()) {
            CQZ_MivoCutObjectSorterEntry* entry = pending.back();
            pending.pop_back();
            ++entries;
            const bool holds = entry->HasMemberList();
            EXPECT_EQ(holds, !entry->MemberEntries().empty());
            if (holds) ++holders;
            pending.insert(pending.end(), entry->MemberEntries().begin(),
                           entry->MemberEntries().end());
        }
        // Each outline holds its hole; a compound holds its object's paths.
        const bool compounds = (flags & SORT_KEEP_COMPOUND) != 0;
        EXPECT_EQ(entries, compounds ? 5 * kRings : 3 * kRings);
        EXPECT_EQ(holders, compounds ? 3 * kRings : kRings);
    }
}

TEST(CutOrderNesting, ADeepNestIsBuiltSortedCutAndFreedWithoutRecursion) {
    // Thirty thousand squares, each around the one before: the nest is as
    // deep as the list is long.
    constexpr int kDepth = 30000;
    std::vector<std::unique_ptr<BEZIER_PATH>> paths;
    std::map<std::pair<double, double>, std::string> labels;
    {
        CUT_SORTER_LIST list;
        for (int i = 0; i < kDepth; ++i) {
            auto path = std::make_unique<BEZIER_PATH>();
            const double half = 10.0 + i;
            path->MoveTo(-half, -half);
            path->LineTo(half, -half);
            path->LineTo(half, half);
            path->LineTo(-half, half);
            path->Close();
            labels[{-half, -half}] = std::to_string(i);
            auto* entry = new CQZ_MivoCutObjectSorterEntry;
            entry->SetPath(path.get());
            paths.push_back(std::move(path));
            list.AddEntry(entry, nullptr, SORT_INNER_FIRST);
        }
        ASSERT_EQ(list.Count(), 1u);
        CUT_SORT_CONTEXT context;
        context.flags = SORT_INNER_FIRST;
        list.Sort(0, context);
        TestCutter cutter;
        RecordingBuilder builder(labels);
        list.Emit(&cutter, &builder, nullptr);
        ASSERT_EQ(builder.paths.size(), static_cast<std::size_t>(kDepth));
        for (int i = 0; i < kDepth; i += 997) EXPECT_EQ(builder.paths[i], std::to_string(i));
        EXPECT_EQ(builder.paths.back(), std::to_string(kDepth - 1));
    }
}
