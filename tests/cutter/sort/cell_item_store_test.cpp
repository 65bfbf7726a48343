#include "cutter/sort/cell_item_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

struct STORED {
    std::uint64_t value;
    std::uint32_t next;
};

using STORE = CELL_ITEM_STORE<STORED>;

// Items added and freed at random across many chunks: each keeps its value
// while it lives, live items never share a number, and a freed place is
// taken again before the store makes a new one.
TEST(CellItemStore, LiveItemsKeepTheirValuesAndFreedPlacesAreTakenFirst) {
    std::mt19937 random(3);
    STORE store;
    std::vector<std::pair<std::uint32_t, std::uint64_t>> live;  // number, value
    std::set<std::uint32_t> liveNumbers;
    std::size_t freedPlaces = 0;
    for (std::uint64_t round = 0; round < 60000; ++round) {
        if (live.empty() || random() % 5 < 3) {
            const std::size_t capacityBefore = store.Capacity();
            const std::uint32_t number = store.Add({round * 7919, STORE::kNoItem});
            ASSERT_NE(number, STORE::kNoItem);
            ASSERT_TRUE(liveNumbers.insert(number).second) << "number " << number << " given twice";
            live.emplace_back(number, round * 7919);
            if (freedPlaces > 0) {
                EXPECT_EQ(store.Capacity(), capacityBefore) << "a free place was left unused";
                --freedPlaces;
            }
        } else {
            const std::size_t at = random() % live.size();
            ASSERT_EQ(store[live[at].first].value, live[at].second);
            store.Free(live[at].first);
            liveNumbers.erase(live[at].first);
            live[at] = live.back();
            live.pop_back();
            ++freedPlaces;
        }
        ASSERT_EQ(store.Count(), live.size());
    }
    EXPECT_GT(live.size(), 10000u);
    std::size_t changed = 0;
    for (const auto& [number, value] : live) changed += store[number].value != value;
    EXPECT_EQ(changed, 0u);
}

// A short list's store stays small, and a long one's grows a chunk at a
// time: never more than one chunk's places beyond what it holds.
TEST(CellItemStore, PlacesGrowWithWhatIsHeld) {
    const struct {
        std::size_t count;
        std::size_t mostPlaces;
    } cases[] = {
        {1, 16}, {16, 16}, {17, 48}, {100, 112}, {5000, 5000 + 4096}, {300000, 300000 + 4096}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        STORE store;
        for (std::size_t i = 0; i < c.count; ++i) {
            const std::uint32_t number = store.Add({i, STORE::kNoItem});
            ASSERT_EQ(store[number].value, i);
        }
        EXPECT_GE(store.Capacity(), c.count);
        EXPECT_LE(store.Capacity(), c.mostPlaces);
    }
}

}  // namespace
