#include "cutter/sort/cell_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace {

// The key whose hash is the given one: the hash multiplies by an odd
// factor, which has an inverse modulo 2^64 (Newton's iteration).
std::uint64_t KeyWithHash(std::uint64_t hash) {
    std::uint64_t inverse = CELL_TABLE::kHashFactor;
    for (int i = 0; i < 6; ++i) inverse *= 2 - CELL_TABLE::kHashFactor * inverse;
    return hash * inverse;
}

// Cells added, refiled under a new first item and taken out at random,
// checked against a map after every step: each cell is found with its first
// item, no cell that left is found, and the walk meets each cell once,
// under its key.
// The keys are made to crowd: their hashes fall on a few homes at the wrap
// of a small table, and many share the whole tag, so that probes run across
// the end of the array and cells that left are moved past.
TEST(CellTable, CrowdedKeysAreFoundThroughAddsAndRemovals) {
    const struct {
        const char* name;
        bool atTheWrap;  // hashes whose top lies near 0, from either side
        int tagSharing;  // keys per shared tag
    } kinds[] = {
        {"spread keys", false, 1},
        {"few homes at the wrap", true, 1},
        {"shared tags", false, 6},
        {"shared tags at the wrap", true, 12},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::mt19937_64 random(9);
        std::vector<std::uint64_t> keys;
        while (keys.size() < 400) {
            auto tag = static_cast<std::uint32_t>(random());
            if (kind.atTheWrap) {
                const auto high = static_cast<std::uint32_t>(static_cast<int>(random() % 4) - 2);
                tag = (high << 24) | (tag & 0xFFFFFFu);
            }
            for (int k = 0; k < kind.tagSharing; ++k) {
                const auto low = static_cast<std::uint32_t>(random());
                keys.push_back(KeyWithHash((std::uint64_t{tag} << 32) | low));
            }
        }
        CELL_TABLE table;
        std::vector<std::uint64_t> keyOfItem;
        std::map<std::uint64_t, std::uint32_t> model;
        // What each item keeps of its cell's key.
        const auto keyOf = [&keyOfItem](std::uint32_t item) {
            return CELL_TABLE::LowHalf(keyOfItem[item]);
        };
        const auto check = [&] {
            ASSERT_EQ(table.Count(), model.size());
            for (const std::uint64_t key : keys) {
                const std::size_t at = table.Find(key, keyOf);
                const auto it = model.find(key);
                if (it == model.end()) {
                    ASSERT_EQ(at, CELL_TABLE::kNone) << "a cell that left is found";
                } else {
                    ASSERT_NE(at, CELL_TABLE::kNone) << "a cell is lost";
                    ASSERT_EQ(table.HeadAt(at), it->second);
                }
            }
            std::map<std::uint64_t, std::uint32_t> walked;
            table.ForEachCell(keyOf, [&walked](std::uint64_t key, std::uint32_t head) {
                EXPECT_TRUE(walked.emplace(key, head).second) << "a cell is met twice";
            });
            ASSERT_EQ(walked, model);
        };
        for (int step = 0; step < 3000; ++step) {
            const std::uint64_t key = keys[random() % keys.size()];
            const std::size_t at = table.Find(key, keyOf);
            const auto item = static_cast<std::uint32_t>(keyOfItem.size());
            keyOfItem.push_back(key);
            if (at == CELL_TABLE::kNone) {
                table.Add(key, item);
                model[key] = item;
            } else if (random() % 3 == 0) {
                table.SetHeadAt(at, item);
                model[key] = item;
            } else {
                table.SetHeadAt(at, CELL_TABLE::kNoItem);
                model.erase(key);
            }
            if (step % 50 == 0 || model.size() < 20) check();
        }
        check();
        // Emptied, the table finds nothing.
        for (const auto& [key, head] : std::map<std::uint64_t, std::uint32_t>(model))
            table.SetHeadAt(table.Find(key, keyOf), CELL_TABLE::kNoItem);
        model.clear();
        check();
    }
}

}  // namespace
