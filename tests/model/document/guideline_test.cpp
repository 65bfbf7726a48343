/*
 * Pins down how guidelines are stored in two lists, one for horizontal lines and one for the rest,
 * and when a new one is refused as a duplicate. Ownership passes by unique_ptr: an accepted
 * guideline leaves the caller's pointer null, a refused one stays with the caller. Lines are
 * compared by exact values when added but by address when removed, and the active pointer must be
 * cleared whenever its guideline is freed. Adding in bulk is checked against adding one by one,
 * which serves as the reference.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/document/guideline_list.h"

namespace {

// The guideline belongs to the caller until a list accepts it; name, colour and flags keep their
// defaults.
std::unique_ptr<CQZ_MivoGuideline> NewGuideline(int32_t direction, double x, double y) {
    auto guideline = std::make_unique<CQZ_MivoGuideline>();
    guideline->direction = direction;
    guideline->x = x;
    guideline->y = y;
    return guideline;
}

// Adds a guideline that must be taken; returns it as the list holds it.
CQZ_MivoGuideline* AddTaken(GUIDELINE_LIST& list, int32_t direction, double x, double y) {
    auto guideline = NewGuideline(direction, x, y);
    // Add empties the unique_ptr on success, so the address has to be read before the call. It
    // stays valid until the list drops the guideline.
    CQZ_MivoGuideline* raw = guideline.get();
    // EXPECT is used because the fatal ASSERT macros work only in functions that return void.
    EXPECT_TRUE(list.Add(guideline));
    EXPECT_EQ(guideline, nullptr);
    return raw;
}

}  // namespace

TEST(Guideline, DefaultsToAHorizontalBlueLineAtTheOrigin) {
    const CQZ_MivoGuideline guideline;
    EXPECT_TRUE(guideline.IsHorizontal());
    EXPECT_EQ(guideline.x, 0.0);
    EXPECT_EQ(guideline.y, 0.0);
    EXPECT_EQ(guideline.a, 0.0);
    EXPECT_TRUE(guideline.name.IsEmpty());
    EXPECT_FALSE(guideline.locked);
    EXPECT_TRUE(guideline.visible);
    CQZ_Color colour = guideline.colour;
    EXPECT_EQ(colour.red, 0.0);
    EXPECT_EQ(colour.green, 0.0);
    EXPECT_EQ(colour.blue, 1.0);
    EXPECT_EQ(colour.alpha, 1.0);
    EXPECT_GT(colour.cyan, 0.0);  // derived from the blue
    // RGB is the master, so the saved colour is pure blue.
    EXPECT_EQ(colour.model, COLOR_MODEL_RGB);
    // A colour reference keeps red in the lowest byte and blue in the third, so pure blue reads
    // 0xFF0000.
    EXPECT_EQ(colour.ToColorRef(), 0xFF0000u);
}

TEST(GuidelineList, StartsEmptyWithBothSnapResultsFlagged) {
    const GUIDELINE_LIST list;
    EXPECT_TRUE(list.horizontal.empty());
    EXPECT_TRUE(list.vertical.empty());
    EXPECT_TRUE(list.verticalSnapLines.empty());
    EXPECT_TRUE(list.horizontalSnapLines.empty());
    EXPECT_EQ(list.active, nullptr);
    for (const SNAP_LINE* result : {&list.xSnapResult, &list.ySnapResult}) {
        EXPECT_EQ(result->position, 0);
        EXPECT_EQ(result->from, 0);
        EXPECT_EQ(result->to, 0);
        EXPECT_EQ(result->object, nullptr);
        EXPECT_TRUE(result->gridOrGuide);
    }
}

TEST(GuidelineList, RefusesOnlyAnExactDuplicateOfTheSameDirection) {
    GUIDELINE_LIST list;
    AddTaken(list, GUIDELINE_HORIZONTAL, 1.0, 2.0);
    // The same coordinates are accepted here because the direction is part of what makes two lines
    // equal.
    AddTaken(list, GUIDELINE_VERTICAL, 1.0, 2.0);

    // The comparison has no tolerance: 2.0 + 1e-12 is a different double from 2.0, so that line is
    // added. For a horizontal line a different x is enough as well, although both lines lie at the
    // same height.
    struct Case {
        const char* what;
        int32_t direction;
        double x, y;
        bool added;
    } cases[] = {
        {"same horizontal", GUIDELINE_HORIZONTAL, 1.0, 2.0, false},
        {"same vertical", GUIDELINE_VERTICAL, 1.0, 2.0, false},
        {"same y, other x", GUIDELINE_HORIZONTAL, 1.5, 2.0, true},
        {"a hair apart", GUIDELINE_HORIZONTAL, 1.0, 2.0 + 1e-12, true},
        // Another non-zero direction is vertical too, but not the same line.
        {"other vertical code", 7, 1.0, 2.0, true},
    };
    // The list is not reset between rows, so a new row must not repeat a line that an earlier row
    // added.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both lists are summed because a row may land in either one.
        const size_t before = list.horizontal.size() + list.vertical.size();
        auto guideline = NewGuideline(c.direction, c.x, c.y);
        const CQZ_MivoGuideline* raw = guideline.get();
        EXPECT_EQ(list.Add(guideline), c.added);
        EXPECT_EQ(list.horizontal.size() + list.vertical.size(), before + (c.added ? 1 : 0));
        // A refused guideline stays with the caller, untouched.
        EXPECT_EQ(guideline.get(), c.added ? nullptr : raw);
    }
    // An empty pointer is refused like a duplicate and must not be dereferenced.
    std::unique_ptr<CQZ_MivoGuideline> none;
    EXPECT_FALSE(list.Add(none));
}

TEST(GuidelineList, KeepsEachDirectionInItsOwnListInOrder) {
    GUIDELINE_LIST list;
    // The first line has y 3 and the later one y 1, so the order checked below is that of adding,
    // not of position.
    CQZ_MivoGuideline* h1 = AddTaken(list, GUIDELINE_HORIZONTAL, 0.0, 3.0);
    CQZ_MivoGuideline* v1 = AddTaken(list, GUIDELINE_VERTICAL, 4.0, 0.0);
    CQZ_MivoGuideline* h2 = AddTaken(list, GUIDELINE_HORIZONTAL, 0.0, 1.0);
    ASSERT_EQ(list.horizontal.size(), 2u);
    ASSERT_EQ(list.vertical.size(), 1u);
    EXPECT_EQ(list.horizontal[0].get(), h1);
    EXPECT_EQ(list.horizontal[1].get(), h2);
    EXPECT_EQ(list.vertical[0].get(), v1);
}

TEST(GuidelineList, RemoveTakesOnlyThatVeryGuideline) {
    GUIDELINE_LIST list;
    CQZ_MivoGuideline* kept = AddTaken(list, GUIDELINE_HORIZONTAL, 0.0, 1.0);
    CQZ_MivoGuideline* removed = AddTaken(list, GUIDELINE_HORIZONTAL, 0.0, 2.0);
    list.active = removed;

    // An equal guideline that is not in the list is neither found nor freed.
    const CQZ_MivoGuideline lookalike = [] {
        // A default guideline is horizontal with x 0, so setting y to 1 is enough to equal the
        // first line in the list in direction and position.
        CQZ_MivoGuideline g;
        g.y = 1.0;
        return g;
    }();
    EXPECT_FALSE(list.Remove(&lookalike));
    EXPECT_FALSE(list.Remove(nullptr));
    EXPECT_EQ(list.horizontal.size(), 2u);

    EXPECT_TRUE(list.Remove(removed));
    ASSERT_EQ(list.horizontal.size(), 1u);
    EXPECT_EQ(list.horizontal[0].get(), kept);
    EXPECT_EQ(list.active, nullptr);  // never left pointing at a freed guideline
    // The guideline was freed by the first call, so the answer has to come from comparing
    // addresses, without reading through the argument.
    EXPECT_FALSE(list.Remove(removed));
}

TEST(GuidelineList, RemoveFindsAGuidelineWhoseDirectionChangedAfterAdding) {
    GUIDELINE_LIST list;
    CQZ_MivoGuideline* turned = AddTaken(list, GUIDELINE_HORIZONTAL, 0.0, 1.0);
    // Changing the field does not move the guideline: it stays in the horizontal list while
    // calling itself vertical. A removal that picked the list by direction would miss it.
    turned->direction = GUIDELINE_VERTICAL;
    EXPECT_TRUE(list.Remove(turned));
    EXPECT_TRUE(list.horizontal.empty());
}

TEST(GuidelineList, ClearingOneDirectionLeavesTheOther) {
    struct Case {
        bool clearHorizontal;
    } cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clearHorizontal ? "horizontal" : "vertical");
        GUIDELINE_LIST list;
        CQZ_MivoGuideline* h = AddTaken(list, GUIDELINE_HORIZONTAL, 0.0, 1.0);
        CQZ_MivoGuideline* v = AddTaken(list, GUIDELINE_VERTICAL, 1.0, 0.0);
        list.active = c.clearHorizontal ? h : v;
        c.clearHorizontal ? list.ClearHorizontal() : list.ClearVertical();
        EXPECT_EQ(list.horizontal.size(), c.clearHorizontal ? 0u : 1u);
        EXPECT_EQ(list.vertical.size(), c.clearHorizontal ? 1u : 0u);
        EXPECT_EQ(list.active, nullptr);
        // Clearing the other list keeps a dragged guideline that survives.
        list.active = c.clearHorizontal ? v : h;
        // This clears the same direction as before, now empty, while active points into the other
        // list. Resetting active without checking whose guideline it is would fail here.
        c.clearHorizontal ? list.ClearHorizontal() : list.ClearVertical();
        EXPECT_NE(list.active, nullptr);
    }
}

namespace {

// Plain values, so that the same input can be built twice, once for each of the two lists
// compared.
struct GUIDE {
    int32_t direction;
    double x, y;
};

// The lists as (direction, x, y, name) in order; the name tells which input
// each entry came from.
std::vector<std::string> Entries(const GUIDELINE_LIST& list) {
    std::vector<std::string> out;
    for (const auto* side : {&list.horizontal, &list.vertical}) {
        for (const auto& g : *side) {
            // Text makes NaN entries comparable, since "nan" equals "nan" while the doubles do
            // not. It prints six decimals, so 1 and 1.0000000001 look alike; the name, which holds
            // the input's number, keeps them apart.
            out.push_back(std::to_string(g->direction) + " " + std::to_string(g->x) + " " +
                          std::to_string(g->y) + " " + g->name.ToUtf8String());
        }
    }
    return out;
}

}  // namespace

TEST(GuidelineList, AddAllGivesWhatAddingOneByOneGives) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<GUIDE> present;  // added one by one first
        std::vector<GUIDE> added;
    };
    // Two rows rule out comparing raw bits. Minus zero and zero differ in their bits but are
    // equal, so of the four lines added there only the first vertical one is taken. A NaN has the
    // same bits as its copy but equals nothing, so all three lines of that row are taken.
    const Case cases[] = {
        {"duplicates among the new ones",
         {},
         {{0, 0, 1}, {1, 2, 0}, {0, 0, 1}, {1, 2, 0}, {0, 0, 2}}},
        {"duplicates of present ones", {{0, 0, 1}, {1, 3, 0}}, {{0, 0, 1}, {1, 3, 0}, {1, 3, 1}}},
        {"a line a hair apart is its own", {{0, 0, 1}}, {{0, 0, 1.0000000001}, {0, 1e-300, 1}}},
        {"minus zero equals zero",
         {{0, 0.0, 0.0}},
         {{0, -0.0, 0.0}, {0, 0.0, -0.0}, {1, -0.0, 5}, {1, 0.0, 5}}},
        {"NaN equals nothing, itself included",
         {{0, nan, 1}},
         {{0, nan, 1}, {0, nan, 1}, {1, 2, nan}}},
        {"another non-zero direction is another line",
         {{1, 4, 0}},
         {{2, 4, 0}, {1, 4, 0}, {2, 4, 0}}},
        {"the same numbers across directions", {}, {{0, 5, 5}, {1, 5, 5}, {0, 5, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GUIDELINE_LIST oneByOne;
        GUIDELINE_LIST inOneGo;
        int number = 0;
        // The counter is captured by reference and goes up with each call, so it must be set again
        // before each run that has to give the same names.
        const auto make = [&](const GUIDE& g) {
            auto guideline = NewGuideline(g.direction, g.x, g.y);
            guideline->name = CQZ_String::FromUtf8(std::to_string(number++));
            return guideline;
        };
        for (const GUIDE& g : c.present) {
            // Lines present from the start are all named 100, apart from the added ones, which
            // count from 0. The counter is set twice because both lists need the same name.
            number = 100;
            auto a = make(g);
            oneByOne.Add(a);
            number = 100;
            auto b = make(g);
            inOneGo.Add(b);
        }
        number = 0;
        std::vector<bool> takenOneByOne;
        for (const GUIDE& g : c.added) {
            auto guideline = make(g);
            takenOneByOne.push_back(oneByOne.Add(guideline));
        }
        // Restarting at 0 gives input i the same name in the batch as it had one by one, without
        // which the entries could not match.
        number = 0;
        std::vector<std::unique_ptr<CQZ_MivoGuideline>> batch;
        for (const GUIDE& g : c.added) batch.push_back(make(g));
        const std::size_t taken = inOneGo.AddAll(batch);
        EXPECT_EQ(Entries(inOneGo), Entries(oneByOne));
        std::size_t takenCount = 0;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            // The batch keeps its length: accepted entries become null in place and refused ones
            // stay at their index, so each slot can be compared with the single Add of the same
            // input.
            EXPECT_EQ(batch[i] == nullptr, takenOneByOne[i]) << i;
            takenCount += takenOneByOne[i] ? 1 : 0;
        }
        EXPECT_EQ(taken, takenCount);
    }
}

TEST(GuidelineList, AddAllComparesWithWherePresentLinesLieNow) {
    // A line moved after it was added is a duplicate where it lies now.
    GUIDELINE_LIST list;
    // The line moves from y 1 to y 3 after it was added. The new line at 3 is therefore refused
    // and the one at 1 accepted; positions remembered from the time of adding would get both
    // wrong.
    CQZ_MivoGuideline* moved = AddTaken(list, GUIDELINE_HORIZONTAL, 0, 1);
    moved->y = 3;
    std::vector<std::unique_ptr<CQZ_MivoGuideline>> batch;
    batch.push_back(NewGuideline(GUIDELINE_HORIZONTAL, 0, 3));
    batch.push_back(NewGuideline(GUIDELINE_HORIZONTAL, 0, 1));
    EXPECT_EQ(list.AddAll(batch), 1u);
    EXPECT_NE(batch[0], nullptr);
    EXPECT_EQ(batch[1], nullptr);
    ASSERT_EQ(list.horizontal.size(), 2u);
    EXPECT_EQ(list.horizontal[1]->y, 1.0);
}
