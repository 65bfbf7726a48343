// The budget of kept test outlines: a nesting's entries keep no more than it
// allows once it trims, the most recently tested stay, and an entry deleted
// while it keeps one leaves the budget.
#include "cutter/sort/test_outline_budget.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cutter/sort/cut_sorter_entry.h"
#include "geometry/path/bezier_path.h"

namespace {

struct SQUARE_ENTRY {
    std::unique_ptr<BEZIER_PATH> path;
    std::unique_ptr<CQZ_MivoCutObjectSorterEntry> entry;
};

SQUARE_ENTRY Square(double x0, double side) {
    SQUARE_ENTRY made{std::make_unique<BEZIER_PATH>(),
                      std::make_unique<CQZ_MivoCutObjectSorterEntry>()};
    made.path->MoveTo(x0, x0);
    made.path->LineTo(x0 + side, x0);
    made.path->LineTo(x0 + side, x0 + side);
    made.path->LineTo(x0, x0 + side);
    made.path->Close();
    made.entry->SetPath(made.path.get());
    return made;
}

}  // namespace

TEST(TestOutlineBudget, TrimsToItsLimitKeepingTheLatestAndForgetsDeletedEntries) {
    TEST_OUTLINE_BUDGET budget(2);
    TEST_OUTLINE_BUDGET::IN_USE inUse(budget);
    // Each square inside the one before it.
    std::vector<SQUARE_ENTRY> squares;
    for (int i = 0; i < 5; ++i) squares.push_back(Square(10.0 * i, 100.0 - 20.0 * i));
    EXPECT_TRUE(squares[0].entry->Contains(squares[1].entry.get()));
    EXPECT_TRUE(squares[2].entry->Contains(squares[3].entry.get()));
    EXPECT_EQ(budget.Count(), 4u);
    budget.Trim();
    EXPECT_EQ(budget.Count(), 2u);
    // The two kept are the last two tested: testing them again makes
    // nothing new, and the first pair is made again, the same.
    EXPECT_TRUE(squares[2].entry->Contains(squares[3].entry.get()));
    EXPECT_EQ(budget.Count(), 2u);
    EXPECT_TRUE(squares[0].entry->Contains(squares[1].entry.get()));
    EXPECT_FALSE(squares[1].entry->Contains(squares[0].entry.get()));
    EXPECT_EQ(budget.Count(), 4u);
    // Deleted while kept: it leaves the budget, which trims the rest safely.
    squares[0].entry.reset();
    EXPECT_EQ(budget.Count(), 3u);
    budget.Trim();
    EXPECT_EQ(budget.Count(), 2u);
    EXPECT_TRUE(squares[3].entry->Contains(squares[4].entry.get()));
    budget.Limit(0);
    budget.Trim();
    EXPECT_EQ(budget.Count(), 0u);
}

TEST(TestOutlineBudget, CountsTheOutlinesMadeWhileItIsInUseOnly) {
    TEST_OUTLINE_BUDGET budget;
    std::vector<SQUARE_ENTRY> squares;
    for (int i = 0; i < 4; ++i) squares.push_back(Square(10.0 * i, 100.0 - 20.0 * i));
    // None in use: the outlines are kept, counted nowhere.
    EXPECT_EQ(TEST_OUTLINE_BUDGET::Current(), nullptr);
    EXPECT_TRUE(squares[0].entry->Contains(squares[1].entry.get()));
    EXPECT_EQ(budget.Count(), 0u);
    {
        TEST_OUTLINE_BUDGET::IN_USE inUse(budget);
        EXPECT_TRUE(squares[2].entry->Contains(squares[3].entry.get()));
        EXPECT_EQ(budget.Count(), 2u);
        {
            // Another in use for a while: the outlines it counts move to it,
            // and the first budget is in use again after it.
            TEST_OUTLINE_BUDGET inner;
            TEST_OUTLINE_BUDGET::IN_USE innerInUse(inner);
            EXPECT_TRUE(squares[1].entry->Contains(squares[2].entry.get()));
            EXPECT_EQ(inner.Count(), 2u);
            EXPECT_EQ(budget.Count(), 1u);
            squares[1].entry->ReleaseTestOutline();
            squares[2].entry->ReleaseTestOutline();
            EXPECT_EQ(inner.Count(), 0u);
        }
        EXPECT_EQ(TEST_OUTLINE_BUDGET::Current(), &budget);
        // Used again under the first budget, an outline counted nowhere
        // counts in it.
        EXPECT_TRUE(squares[0].entry->Contains(squares[1].entry.get()));
        EXPECT_EQ(budget.Count(), 3u);
    }
    EXPECT_EQ(TEST_OUTLINE_BUDGET::Current(), nullptr);
}
