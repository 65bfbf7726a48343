// Building the object lines and finding the nearest one: the lines of which
// objects are taken, the order of equal positions (checked against lines
// inserted one by one, as a drag would have built them line by line), and
// the nearest-line search with its ties and tolerance.
#include <random>

#include "model/group/group_folder.h"
#include "snap_test_support.h"

namespace {

using namespace snap_test;

TEST_F(SnapTest, EachObjectGivesItsEdgesAndOptionallyItsCentres) {
    CountingShape* shape = UnitRect(10, 20, 50, 80);
    AddLayers(shape);
    SNAP_LINES lines = Lines();
    lines.Build(page.get());
    EXPECT_EQ(Positions(lines.Vertical()), (std::vector<int32_t>{10, 50}));
    EXPECT_EQ(Positions(lines.Horizontal()), (std::vector<int32_t>{20, 80}));
    EXPECT_EQ(lines.Vertical()[0]->from, 20);
    EXPECT_EQ(lines.Vertical()[0]->to, 80);
    EXPECT_EQ(lines.Horizontal()[1]->from, 10);
    EXPECT_EQ(lines.Horizontal()[1]->to, 50);
    EXPECT_EQ(lines.Vertical()[0]->object, shape);
    EXPECT_FALSE(lines.Vertical()[0]->gridOrGuide);

    lines.Clear();
    Settings().snapToCenters = true;
    lines.Build(page.get());
    EXPECT_EQ(Positions(lines.Vertical()), (std::vector<int32_t>{10, 30, 50}));
    EXPECT_EQ(Positions(lines.Horizontal()), (std::vector<int32_t>{20, 50, 80}));
    // The centre lines are points at the centre.
    EXPECT_EQ(lines.Vertical()[1]->from, 50);
    EXPECT_EQ(lines.Vertical()[1]->to, 50);
}

TEST_F(SnapTest, WhichObjectsGiveLines) {
    struct Case {
        std::string name;
        bool insideGroups;
        std::vector<int32_t> vertical;
    };
    const std::vector<Case> cases = {
        {"a group's whole bounds", false, {0, 30, 40, 50, 100, 110}},
        {"inside groups: each part", true, {0, 10, 20, 30, 40, 50, 100, 110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Settings().snapInsideGroups = c.insideGroups;
        CountingShape* dragged = UnitRect(60, 0, 70, 10);
        // A layer (folder) holds objects; its own bounds are nobody's edges.
        auto* layer = Contain<CQZ_MivoObjectGroupFolder>(
            {Contain({UnitRect(0, 0, 10, 10), UnitRect(20, 0, 30, 10)}), UnitRect(40, 0, 50, 10)});
        AddLayers(layer, dragged, UnitRect(100, 0, 110, 10));
        Select({dragged});
        SNAP_LINES lines = Lines();
        lines.Build(page.get());
        EXPECT_EQ(Positions(lines.Vertical()), c.vertical);
    }
}

TEST_F(SnapTest, AnEmptyPageGivesNoLinesAndNoHit) {
    SNAP_LINES lines = Lines();
    lines.Build(page.get());
    lines.Build(nullptr);
    EXPECT_TRUE(lines.Vertical().empty());
    EXPECT_EQ(SNAP_LINES::FindNearest(lines.Vertical(), 0, 10), nullptr);
    SNAP_HITS hits;
    EXPECT_EQ(SnapRectToGrid(lines, Box(0, 0, 10, 10), SNAP_LEFT | SNAP_TOP, hits), 0);
}

// The order lines inserted one at a time would have: each before the first
// line whose position is not smaller.
std::vector<CQZ_MivoObject*> InsertedOneByOne(
    const std::vector<std::pair<int32_t, CQZ_MivoObject*>>& added) {
    std::vector<std::pair<int32_t, CQZ_MivoObject*>> list;
    for (const auto& line : added) {
        auto at = list.begin();
        while (at != list.end() && at->first < line.first) ++at;
        list.insert(at, line);
    }
    std::vector<CQZ_MivoObject*> order;
    for (const auto& line : list) order.push_back(line.second);
    return order;
}

TEST_F(SnapTest, EqualPositionsKeepTheOrderOfOneByOneInsertion) {
    // Many objects on few positions, added in two batches (a Build, then
    // single AddObjectLines), so equal positions meet across both.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> position(0, 6);
    std::vector<std::pair<int32_t, CQZ_MivoObject*>> expectedLeft;
    SNAP_LINES lines = Lines();
    Objects later;
    for (int i = 0; i < 60; ++i) {
        const double x = position(random) * 10.0;
        CountingShape* shape = UnitRect(x, 0, x + 10.0 * (1 + position(random)), 10);
        AddLayers(shape);
        if (i >= 40) later.push_back(shape);
    }
    // The Build batch, then the later ones one object at a time.
    const std::vector<CQZ_MivoObject*> layers = Root()->children.ToVector();
    for (CQZ_MivoObject* object : later) object->selected = true;
    lines.Build(page.get());
    for (CQZ_MivoObject* object : later) {
        object->selected = false;
        lines.AddObjectLines(object, true);
    }
    std::vector<std::pair<int32_t, CQZ_MivoObject*>> added;
    for (CQZ_MivoObject* object : layers) {
        if (std::find(later.begin(), later.end(), object) != later.end()) continue;
        added.push_back({static_cast<int32_t>(object->GetBounds().x0), object});
        added.push_back({static_cast<int32_t>(object->GetBounds().x1), object});
    }
    for (CQZ_MivoObject* object : later) {
        added.push_back({static_cast<int32_t>(object->GetBounds().x0), object});
        added.push_back({static_cast<int32_t>(object->GetBounds().x1), object});
    }
    std::vector<CQZ_MivoObject*> actual;
    for (const auto& line : lines.Vertical()) actual.push_back(line->object);
    EXPECT_EQ(actual, InsertedOneByOne(added));
}

TEST_F(SnapTest, FindNearestTable) {
    struct Case {
        std::string name;
        std::vector<int32_t> positions;
        int32_t value;
        int tolerance;
        int expected;  // index into positions, -1 for none
    };
    const std::vector<Case> cases = {
        {"empty list", {}, 5, 10, -1},
        {"exact hit", {0, 50, 100}, 50, 0, 1},
        {"within the tolerance below", {0, 50, 100}, 58, 10, 1},
        {"within the tolerance above", {0, 50, 100}, 91, 10, 2},
        {"distance equal to the tolerance snaps", {0, 50, 100}, 60, 10, 1},
        {"one past the tolerance does not", {0, 50, 100}, 61, 10, -1},
        {"exact only: one off misses", {0, 50, 100}, 51, 0, -1},
        {"before the first line", {20, 50}, 12, 10, 0},
        {"after the last line", {20, 50}, 57, 10, 1},
        // 25 lies 5 from 20 and 30: the search meets 20 first (the middle
        // of indices 0..3), then 30, which is not nearer.
        {"a tie goes to the line the search meets first", {10, 20, 30, 40}, 25, 10, 1},
        // 20 lies 10 from 10 and 30: the first line starts as the best.
        {"the first line starts as the best", {10, 30, 40}, 20, 10, 0},
        {"duplicates: the first met", {0, 50, 50, 100}, 50, 0, 1},
        {"far apart ints do not overflow", {-2000000000, 2000000000}, 2000000000, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SNAP_LINES::LineList list;
        for (int32_t p : c.positions) {
            list.push_back(std::make_unique<SNAP_LINE>(SNAP_LINE{p, 0, 0, nullptr, false}));
        }
        const SNAP_LINE* found = SNAP_LINES::FindNearest(list, c.value, c.tolerance);
        EXPECT_EQ(found, c.expected < 0 ? nullptr : list[c.expected].get());
    }
}

TEST_F(SnapTest, FindNearestAgreesWithALinearScan) {
    // Sorted random lists; the nearest distance must equal the scan's.
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        std::vector<int32_t> positions(1 + random() % 40);
        for (int32_t& p : positions) p = static_cast<int32_t>(random() % 1000);
        std::sort(positions.begin(), positions.end());
        SNAP_LINES::LineList list;
        for (int32_t p : positions) {
            list.push_back(std::make_unique<SNAP_LINE>(SNAP_LINE{p, 0, 0, nullptr, false}));
        }
        const int32_t value = static_cast<int32_t>(random() % 1100) - 50;
        int64_t best = INT64_MAX;
        for (int32_t p : positions) best = std::min<int64_t>(best, std::llabs(int64_t{value} - p));
        const SNAP_LINE* found = SNAP_LINES::FindNearest(list, value, 1 << 20);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(std::llabs(int64_t{value} - found->position), best);
    }
}

}  // namespace
