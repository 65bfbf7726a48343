#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "cutter/sort/cell_item_pool.h"

namespace {

struct TAKEN {
    std::uint8_t* storage;
    std::size_t bytes;
    std::uint8_t mark;
};

bool StillMarked(const TAKEN& taken) {
    for (std::size_t i = 0; i < taken.bytes; ++i) {
        if (taken.storage[i] != taken.mark) return false;
    }
    return true;
}

// Arrays of every size class and beyond, taken, given back and taken again
// across many chunks: none overlaps another live one (each keeps what was
// written into it) and each is aligned for any item.
TEST(CellItemPool, LiveArraysNeverOverlapThroughReuseAndNewChunks) {
    const std::size_t sizes[] = {1, 8, 16, 24, 40, 80, 120, 160, 320, 640, 1280, 5000, 32768, 40000};
    CELL_ITEM_POOL pool;
    std::mt19937 random(7);
    std::vector<TAKEN> live;
    std::uint8_t mark = 0;
    for (int round = 0; round < 6000; ++round) {
        const std::size_t bytes = sizes[random() % std::size(sizes)];
        auto* storage = static_cast<std::uint8_t*>(pool.Take(bytes));
        ASSERT_NE(storage, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(storage) % alignof(std::max_align_t), 0u);
        ++mark;
        std::memset(storage, mark, bytes);
        live.push_back({storage, bytes, mark});
        if (random() % 3 == 0) {
            const std::size_t at = random() % live.size();
            ASSERT_TRUE(StillMarked(live[at])) << "array of " << live[at].bytes << " bytes";
            pool.Give(live[at].storage, live[at].bytes);
            live[at] = live.back();
            live.pop_back();
        }
    }
    int overwritten = 0;
    for (const TAKEN& taken : live) {
        if (!StillMarked(taken)) ++overwritten;
        pool.Give(taken.storage, taken.bytes);
    }
    EXPECT_EQ(overwritten, 0);
}

// The index of a short list is small: its pool grows with what it holds,
// from a first chunk of a kilobyte, whatever size is asked for first.
TEST(CellItemPool, ChunksGrowWithWhatIsHeld) {
    const struct {
        std::size_t bytes;
        int count;
        std::size_t most;  // chunk bytes at most
    } cases[] = {
        {40, 10, 1024},
        {40, 100, 8192},
        {32768, 1, 32768 + 1024},
        {100000, 3, 0},  // beyond the size classes: from the heap
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        CELL_ITEM_POOL pool;
        std::vector<void*> taken;
        for (int i = 0; i < c.count; ++i) taken.push_back(pool.Take(c.bytes));
        EXPECT_LE(pool.ChunkBytes(), c.most);
        EXPECT_GE(pool.ChunkBytes(), c.bytes <= 32768 ? c.bytes * c.count : 0);
        for (void* storage : taken) pool.Give(storage, c.bytes);
    }
}

// A vector over the pool grows, shrinks and copies as any other.
TEST(CellItemPool, VectorsOverThePoolKeepTheirItems) {
    CELL_ITEM_POOL pool;
    std::vector<std::vector<double, CELL_ITEM_ALLOCATOR<double>>> vectors;
    for (int v = 0; v < 50; ++v) vectors.emplace_back(CELL_ITEM_ALLOCATOR<double>(&pool));
    for (int i = 0; i < 2000; ++i) vectors[i % 50].push_back(i);
    for (int v = 0; v < 50; v += 2) {
        vectors[v].clear();
        vectors[v].shrink_to_fit();
    }
    for (int i = 0; i < 500; ++i) vectors[(i % 25) * 2].push_back(-i);
    for (int v = 0; v < 50; ++v) {
        SCOPED_TRACE(v);
        if (v % 2 == 1) {
            ASSERT_EQ(vectors[v].size(), 40u);
            for (int k = 0; k < 40; ++k) EXPECT_EQ(vectors[v][k], v + 50 * k);
        } else {
            ASSERT_EQ(vectors[v].size(), 20u);
            for (int k = 0; k < 20; ++k) EXPECT_EQ(vectors[v][k], -(v / 2 + 25 * k));
        }
    }
}

}  // namespace
