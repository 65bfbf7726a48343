#include "geometry/path/cell_pool.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "geometry/path/bezier_path.h"

#if defined(ZV_SANITIZER_RUNTIME)
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Each pool fills a slot for good: the pools of these tests live as long as
// the test program, like the node pool does.
CELL_POOL& PoolOf(std::size_t cellSize, std::size_t cellsPerBlock) {
    return *new CELL_POOL(cellSize, cellsPerBlock);
}

// Fills a cell with a pattern of its own index, and tells whether it still
// holds it.
void Stamp(void* cell, std::size_t bytes, std::uint32_t index) {
    auto* words = static_cast<std::uint32_t*>(cell);
    for (std::size_t i = 0; i < bytes / sizeof(std::uint32_t); ++i)
        words[i] = index * 2654435761u + static_cast<std::uint32_t>(i);
}
bool HoldsStamp(const void* cell, std::size_t bytes, std::uint32_t index) {
    const auto* words = static_cast<const std::uint32_t*>(cell);
    for (std::size_t i = 0; i < bytes / sizeof(std::uint32_t); ++i)
        if (words[i] != index * 2654435761u + static_cast<std::uint32_t>(i)) return false;
    return true;
}

TEST(CellPool, CellsAreDistinctWholeAndAligned) {
    struct CASE {
        std::size_t cellSize, cellsPerBlock, count, expectCellSize;
    };
    for (const CASE& c : {CASE{64, 16, 1000, 64}, CASE{20, 7, 300, 24}, CASE{1, 1, 50, 8},
                          CASE{72, 1024, 5000, 72}}) {
        SCOPED_TRACE(c.cellSize);
        CELL_POOL& pool = PoolOf(c.cellSize, c.cellsPerBlock);
        EXPECT_EQ(pool.CellSize(), c.expectCellSize);
        std::vector<void*> cells;
        for (std::size_t i = 0; i < c.count; ++i) {
            cells.push_back(pool.Allocate());
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(cells.back()) % alignof(void*), 0u);
            Stamp(cells.back(), pool.CellSize(), static_cast<std::uint32_t>(i));
        }
        // No two cells overlap: sorted, each starts at least a cell past the last.
        std::vector<char*> sorted;
        for (void* cell : cells) sorted.push_back(static_cast<char*>(cell));
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 1; i < sorted.size(); ++i)
            ASSERT_GE(static_cast<std::size_t>(sorted[i] - sorted[i - 1]), pool.CellSize());
        for (std::size_t i = 0; i < c.count; ++i)
            EXPECT_TRUE(HoldsStamp(cells[i], pool.CellSize(), static_cast<std::uint32_t>(i)));
        const std::size_t blocksNeeded = (c.count + c.cellsPerBlock - 1) / c.cellsPerBlock;
        // A thread takes cells in batches, so one more block may be started.
        EXPECT_GE(pool.BlocksHeld(), blocksNeeded);
        EXPECT_LE(pool.BlocksHeld(), blocksNeeded + 64 / c.cellsPerBlock + 1);
        for (void* cell : cells) pool.Free(cell);
    }
}

TEST(CellPool, FreedCellsAreReusedBeforeNewBlocks) {
    CELL_POOL& pool = PoolOf(48, 32);
    std::size_t held = 0;
    for (int round = 0; round < 5; ++round) {
        std::vector<void*> cells;
        for (int i = 0; i < 2000; ++i) cells.push_back(pool.Allocate());
        if (round == 0) held = pool.BlocksHeld();
        EXPECT_EQ(pool.BlocksHeld(), held);
        for (void* cell : cells) pool.Free(cell);
        const std::set<void*> before(cells.begin(), cells.end());
        cells.clear();
        for (int i = 0; i < 2000; ++i) cells.push_back(pool.Allocate());
        EXPECT_EQ(pool.BlocksHeld(), held);
        // The spare cells of the last block and of the thread's batch aside,
        // the same cells come back.
        std::size_t again = 0;
        for (void* cell : cells) again += before.count(cell);
        EXPECT_GE(again, 2000u - 2 * 64 - 32);
        for (void* cell : cells) pool.Free(cell);
    }
    pool.Free(nullptr);
}

TEST(CellPool, OnlyWhollyFreeBlocksAreReleased) {
    CELL_POOL& pool = PoolOf(32, 100);
    std::vector<void*> cells;
    for (int i = 0; i < 1000; ++i) cells.push_back(pool.Allocate());
    const std::size_t held = pool.BlocksHeld();
    ASSERT_GE(held, 10u);
    // Keep every 250th cell: at most four blocks stay in use.
    std::vector<std::pair<void*, std::uint32_t>> kept;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i % 250 == 0) {
            kept.emplace_back(cells[i], static_cast<std::uint32_t>(i));
            Stamp(cells[i], pool.CellSize(), static_cast<std::uint32_t>(i));
        } else {
            pool.Free(cells[i]);
        }
    }
    const std::size_t released = pool.ReleaseUnusedBlocks();
    EXPECT_GE(released, held - kept.size());
    EXPECT_EQ(pool.BlocksHeld(), held - released);
    EXPECT_LE(pool.BlocksHeld(), kept.size());
    for (const auto& [cell, index] : kept) EXPECT_TRUE(HoldsStamp(cell, pool.CellSize(), index));
    // The kept blocks' free cells are still handed out.
    std::vector<void*> again;
    for (int i = 0; i < 300; ++i) again.push_back(pool.Allocate());
    for (const auto& [cell, index] : kept) EXPECT_TRUE(HoldsStamp(cell, pool.CellSize(), index));
    for (void* cell : again) pool.Free(cell);
    for (const auto& entry : kept) pool.Free(entry.first);
    pool.ReleaseUnusedBlocks();
    EXPECT_EQ(pool.BlocksHeld(), 0u);
    EXPECT_EQ(pool.ReleaseUnusedBlocks(), 0u);
}

// Cells made on one thread and freed on another, and threads working at
// once; a thread's own free cells go back when it ends, so every block
// comes free.
TEST(CellPool, CellsCrossThreadsAndComeBackWhenThreadsEnd) {
    CELL_POOL& pool = PoolOf(64, 64);
    constexpr int kThreads = 4;
    constexpr int kCells = 5000;
    std::vector<std::vector<void*>> made(kThreads);
    std::vector<std::thread> makers;
    for (int t = 0; t < kThreads; ++t) {
        makers.emplace_back([&pool, &made, t] {
            for (int i = 0; i < kCells; ++i) {
                void* cell = pool.Allocate();
                Stamp(cell, pool.CellSize(), static_cast<std::uint32_t>(t * kCells + i));
                made[static_cast<std::size_t>(t)].push_back(cell);
                // Churn: a short-lived cell freed at once.
                pool.Free(pool.Allocate());
            }
        });
    }
    for (std::thread& thread : makers) thread.join();
    std::set<void*> all;
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kCells; ++i) {
            void* cell = made[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)];
            EXPECT_TRUE(
                HoldsStamp(cell, pool.CellSize(), static_cast<std::uint32_t>(t * kCells + i)));
            all.insert(cell);
        }
    }
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kCells));
    // Half freed here, half on other threads than the ones that made them.
    for (int t = 0; t < kThreads; t += 2)
        for (void* cell : made[static_cast<std::size_t>(t)]) pool.Free(cell);
    std::vector<std::thread> freers;
    for (int t = 1; t < kThreads; t += 2)
        freers.emplace_back([&pool, &made, t] {
            for (void* cell : made[static_cast<std::size_t>(t)]) pool.Free(cell);
        });
    for (std::thread& thread : freers) thread.join();
    EXPECT_GT(pool.BlocksHeld(), 0u);
    pool.ReleaseUnusedBlocks();
    EXPECT_EQ(pool.BlocksHeld(), 0u);
}

// A child forked while another thread allocates can still allocate: the
// fork never leaves it a lock held by a thread it does not have.
TEST(CellPool, ForkedChildAllocatesWhileAnotherThreadWorked) {
    CELL_POOL& pool = PoolOf(40, 8);
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        while (!stop) {
            std::vector<void*> cells;
            for (int i = 0; i < 200; ++i) cells.push_back(pool.Allocate());
            for (void* cell : cells) pool.Free(cell);
        }
    });
    for (int attempt = 0; attempt < 20; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::vector<void*> cells;
            for (int i = 0; i < 1000; ++i) cells.push_back(pool.Allocate());
            for (void* cell : cells) pool.Free(cell);
            _exit(pool.ReleaseUnusedBlocks() > 0 ? 0 : 3);
        }
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        pid_t done = 0;
        while ((done = waitpid(child, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (done == 0) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
        ASSERT_EQ(done, child) << "the child hung";
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    stop = true;
    worker.join();
}

#if defined(ZV_SANITIZER_RUNTIME)
TEST(CellPool, FreedCellsArePoisonedForTheChecker) {
    CELL_POOL& pool = PoolOf(64, 16);
    void* cell = pool.Allocate();
    EXPECT_FALSE(__asan_region_is_poisoned(cell, pool.CellSize()));
    pool.Free(cell);
    EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(cell) + 8));
    EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(cell) + 63));
}
#endif

// Path nodes come from the node pool, and a deleted path's blocks go back
// (nodes are plain allocations in sanitized builds, which release nothing).
TEST(PathNodePool, DeletedPathsGiveTheirBlocksBack) {
    ReleaseUnusedPathNodeMemory();
    auto path = std::make_unique<BEZIER_PATH>();
    path->MoveTo(0, 0);
    for (int i = 1; i < 20000; ++i) path->CurveTo(i, 1, i, 2, i + 0.5, 0);
    path->Close();
    ASSERT_EQ(path->nodes.size(), 3u * 19999 + 2);
    for (std::size_t i = 1; i < path->nodes.size(); ++i) {
        ASSERT_EQ(path->nodes[i]->prev, path->nodes[i - 1]);
        ASSERT_EQ(path->nodes[i]->owner, path.get());
    }
    EXPECT_EQ(path->nodes[3]->kind, NODE_ANCHOR);
    EXPECT_EQ(path->nodes[4]->kind, NODE_CONTROL);
    path.reset();
    const std::size_t released = ReleaseUnusedPathNodeMemory();
#if defined(ZV_SANITIZER_RUNTIME)
    EXPECT_EQ(released, 0u);
#else
    EXPECT_GE(released, 50u * 64 * 1024);
#endif
}

#if defined(ZV_SANITIZER_RUNTIME)
// The checker still sees a deleted node in use.
TEST(PathNodePoolDeathTest, DeletedNodeInUseIsCaught) {
    EXPECT_DEATH(
        {
            auto* node = new PATH_NODE(1, 2, NODE_CONTROL);
            delete node;
            FindAnchorForward(node);
        },
        "heap-use-after-free");
}
#endif

}  // namespace
