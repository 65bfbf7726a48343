#include "geometry/path/cell_pool.h"

#include <gtest/gtest.h>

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
#include "support/bounded_child.h"

#if defined(ZV_SANITIZER_RUNTIME)
#include <sanitizer/asan_interface.h>
#endif

namespace {

using testing_support::ChildOutcome;
using testing_support::MiB;
using testing_support::RunBoundedChild;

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

void CheckOnlyWhollyFreeBlocksAreReleased(CELL_POOL& pool) {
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

// A pool with ids over its own table of `slots` slots.
CELL_POOL& PoolWithIds(std::size_t cellSize, std::size_t cellsPerBlock, std::size_t slots,
                       std::size_t quarantine = 0) {
    auto* table = new std::uintptr_t[slots]();
    return *new CELL_POOL(cellSize, cellsPerBlock, CELL_ID_TABLE{table, slots}, quarantine);
}

TEST(CellPool, OnlyWhollyFreeBlocksAreReleased) {
    CheckOnlyWhollyFreeBlocksAreReleased(PoolOf(32, 100));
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
        const ChildOutcome outcome = RunBoundedChild(
            MiB(512),
            [&pool] {
                std::vector<void*> cells;
                for (int i = 0; i < 1000; ++i) cells.push_back(pool.Allocate());
                for (void* cell : cells) pool.Free(cell);
                return pool.ReleaseUnusedBlocks() > 0;
            },
            std::chrono::seconds(20));
        ASSERT_EQ(outcome, ChildOutcome::Accepted) << "attempt " << attempt;
    }
    stop = true;
    worker.join();
}

std::uint32_t SlotOf(const CELL_POOL& pool, std::uint32_t id) {
    return id >> pool.CellBits();
}

// Every cell's id leads back to it, whichever thread made it and however
// many blocks there are; no id is 0, each block sits on its alignment with
// its header in front, and only real cells count as the pool's.
TEST(CellPoolIds, IdsRoundTripOverManyBlocksAndThreads) {
    struct CASE {
        std::size_t cellSize, cellsPerBlock, cellsPerThread;
        int threads;
    };
    for (const CASE& c : {CASE{48, 1365, 20000, 1}, CASE{48, 32, 3000, 4}, CASE{24, 5, 500, 3}}) {
        SCOPED_TRACE(c.cellsPerBlock);
        CELL_POOL& pool = PoolWithIds(c.cellSize, c.cellsPerBlock, 4096);
        EXPECT_EQ(pool.BlockAlignment() & (pool.BlockAlignment() - 1), 0u);
        EXPECT_GE(pool.BlockAlignment(), pool.BlockBytes());
        EXPECT_GE(std::size_t{1} << pool.CellBits(), c.cellsPerBlock);
        std::vector<std::vector<void*>> made(static_cast<std::size_t>(c.threads));
        std::vector<std::thread> makers;
        for (int t = 0; t < c.threads; ++t) {
            makers.emplace_back([&pool, &made, &c, t] {
                for (std::size_t i = 0; i < c.cellsPerThread; ++i) {
                    void* cell = pool.Allocate();
                    Stamp(cell, pool.CellSize(), static_cast<std::uint32_t>(i));
                    made[static_cast<std::size_t>(t)].push_back(cell);
                }
            });
        }
        for (std::thread& thread : makers) thread.join();
        std::set<std::uint32_t> ids;
        std::set<std::uint32_t> slots;
        for (const std::vector<void*>& cells : made) {
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const std::uint32_t id = pool.IdOf(cells[i]);
                ASSERT_NE(id, 0u);
                ASSERT_EQ(pool.CellOf(id), cells[i]);
                ASSERT_TRUE(pool.Holds(cells[i]));
                const auto address = reinterpret_cast<std::uintptr_t>(cells[i]);
                const std::uintptr_t block = address & ~(pool.BlockAlignment() - 1);
                ASSERT_GE(address - block, pool.CellSize());  // the header is never handed out
                ASSERT_FALSE(pool.Holds(reinterpret_cast<void*>(block)));
                ASSERT_FALSE(pool.Holds(static_cast<char*>(cells[i]) + 8));
                ASSERT_TRUE(HoldsStamp(cells[i], pool.CellSize(), static_cast<std::uint32_t>(i)));
                ids.insert(id);
                slots.insert(SlotOf(pool, id));
            }
        }
        EXPECT_EQ(ids.size(), c.cellsPerThread * static_cast<std::size_t>(c.threads));
        EXPECT_EQ(slots.count(0u), 0u);
        // Threads take cells in batches, so a block may hold none of these.
        EXPECT_LE(slots.size(), pool.BlocksHeld());
        EXPECT_GE(slots.size(), ids.size() / (c.cellsPerBlock - 1));
        const int onTheStack = 0;
        EXPECT_FALSE(pool.Holds(&onTheStack));
        for (const std::vector<void*>& cells : made)
            for (void* cell : cells) pool.Free(cell);
        pool.ReleaseUnusedBlocks();
        EXPECT_EQ(pool.BlocksHeld(), 0u);
    }
}

// A released block gives its slot back: the next blocks take the freed
// slots before new ones, and each id still leads to its cell.
TEST(CellPoolIds, ReleasedBlocksSlotsAreReused) {
    CELL_POOL& pool = PoolWithIds(64, 16, 256);
    std::vector<void*> cells;
    for (int i = 0; i < 15 * 40; ++i) cells.push_back(pool.Allocate());
    // The first blocks take slots 1, 2, ... in turn.
    const std::size_t held = pool.BlocksHeld();
    ASSERT_GE(held, 40u);
    for (void* cell : cells) ASSERT_LE(SlotOf(pool, pool.IdOf(cell)), held);
    for (void* cell : cells) pool.Free(cell);
    ASSERT_EQ(pool.ReleaseUnusedBlocks(), held);
    cells.clear();
    for (int i = 0; i < 15 * 40; ++i) cells.push_back(pool.Allocate());
    EXPECT_EQ(pool.BlocksHeld(), held);
    for (void* cell : cells) {
        const std::uint32_t id = pool.IdOf(cell);
        ASSERT_EQ(pool.CellOf(id), cell);
        EXPECT_GE(SlotOf(pool, id), 1u);
        EXPECT_LE(SlotOf(pool, id), held) << "a new slot was taken over a freed one";
    }
    for (void* cell : cells) pool.Free(cell);
    pool.ReleaseUnusedBlocks();
    // A free cell's block is found from its header here: the same blocks go
    // as in a pool without ids (a pool of its own would take one slot too many).
    CheckOnlyWhollyFreeBlocksAreReleased(pool);
}

// A full id table refuses more blocks with std::bad_alloc, and the pool
// works on once cells come free: their cells first, then released slots.
TEST(CellPoolIds, FullTableThrowsBadAllocAndRecovers) {
    constexpr std::size_t kSlots = 4;           // slot 0 is never used
    constexpr std::size_t kCellsPerBlock = 16;  // the first is the header
    constexpr std::size_t kCapacity = (kSlots - 1) * (kCellsPerBlock - 1);
    CELL_POOL& pool = PoolWithIds(32, kCellsPerBlock, kSlots);
    std::vector<void*> cells;
    for (std::size_t i = 0; i < kCapacity; ++i) cells.push_back(pool.Allocate());
    EXPECT_THROW(pool.Allocate(), std::bad_alloc);
    EXPECT_THROW(pool.Allocate(), std::bad_alloc);
    EXPECT_EQ(pool.BlocksHeld(), kSlots - 1);
    void* again = cells.back();
    pool.Free(again);
    cells.back() = pool.Allocate();
    EXPECT_EQ(cells.back(), again);
    EXPECT_THROW(pool.Allocate(), std::bad_alloc);
    for (void* cell : cells) pool.Free(cell);
    EXPECT_EQ(pool.ReleaseUnusedBlocks(), kSlots - 1);
    cells.clear();
    for (std::size_t i = 0; i < kCapacity; ++i) cells.push_back(pool.Allocate());
    for (void* cell : cells) EXPECT_EQ(pool.CellOf(pool.IdOf(cell)), cell);
    EXPECT_THROW(pool.Allocate(), std::bad_alloc);
    for (void* cell : cells) pool.Free(cell);
    pool.ReleaseUnusedBlocks();
}

// A freed cell waits behind the quarantine's length of later frees (and
// stays poisoned meanwhile) before it is handed out again; a release of
// unused blocks empties the quarantine.
TEST(CellPoolQuarantine, FreedCellWaitsBehindLaterFrees) {
    constexpr std::size_t kQuarantine = 8;
    CELL_POOL& pool = PoolWithIds(48, 16, 1024, kQuarantine);
    std::vector<void*> cells;
    for (int i = 0; i < 100; ++i) cells.push_back(pool.Allocate());
    void* first = cells[0];
    for (std::size_t i = 0; i < kQuarantine; ++i) pool.Free(cells[i]);
#if defined(ZV_SANITIZER_RUNTIME)
    EXPECT_TRUE(__asan_address_is_poisoned(first));
#endif
    std::vector<void*> more;
    for (int i = 0; i < 400; ++i) more.push_back(pool.Allocate());
    EXPECT_EQ(std::count(more.begin(), more.end(), first), 0);
    // One more free pushes the oldest out of the quarantine.
    pool.Free(cells[kQuarantine]);
    bool cameBack = false;
    for (int i = 0; i < 400 && !cameBack; ++i) {
        more.push_back(pool.Allocate());
        cameBack = more.back() == first;
    }
    EXPECT_TRUE(cameBack);
    for (std::size_t i = kQuarantine + 1; i < cells.size(); ++i) pool.Free(cells[i]);
    for (void* cell : more) pool.Free(cell);
    pool.ReleaseUnusedBlocks();
    EXPECT_EQ(pool.BlocksHeld(), 0u);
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

// Path nodes come from the node pool, linked by ids over many blocks, and a
// deleted path's blocks go back.
TEST(PathNodePool, DeletedPathsGiveTheirBlocksBack) {
    ReleaseUnusedPathNodeMemory();
    auto path = std::make_unique<BEZIER_PATH>();
    path->MoveTo(0, 0);
    for (int i = 1; i < 20000; ++i) path->CurveTo(i, 1, i, 2, i + 0.5, 0);
    path->Close();
    ASSERT_EQ(path->nodes.size(), 3u * 19999 + 2);
    EXPECT_EQ(path->nodes.front()->Prev(), nullptr);
    EXPECT_EQ(path->nodes.back()->Next(), nullptr);
    for (std::size_t i = 1; i < path->nodes.size(); ++i) {
        ASSERT_EQ(path->nodes[i]->Prev(), path->nodes[i - 1]);
        ASSERT_EQ(path->nodes[i - 1]->Next(), path->nodes[i]);
    }
    EXPECT_EQ(path->nodes[3]->kind, NODE_ANCHOR);
    EXPECT_EQ(path->nodes[4]->kind, NODE_CONTROL);
    // All but the few blocks it may share with nodes still alive go back.
    const std::size_t nodeBytes = path->nodes.size() * sizeof(PATH_NODE);
    path.reset();
    EXPECT_GE(ReleaseUnusedPathNodeMemory(), nodeBytes - 4 * kPathNodeBlockBytes);
}

// The small fields share the link words: setting each to every value it
// takes leaves the links and the other fields as they were.
TEST(PathNodePool, SmallFieldsAndLinksKeepApart) {
    auto* before = new PATH_NODE(0, 0, NODE_ANCHOR);
    auto* node = new PATH_NODE(1, 2, NODE_CONTROL);
    auto* after = new PATH_NODE(3, 4, NODE_ANCHOR);
    node->SetPrev(before);
    node->SetNext(after);
    for (int bits = 0; bits < 1 << 8; ++bits) {
        node->kind = (bits & 1) != 0 ? NODE_CONTROL : NODE_ANCHOR;
        node->nodeType = static_cast<std::uint32_t>(bits >> 1) & 3u;
        node->spareFlag = (bits >> 3) & 1;
        node->selected = (bits >> 4) & 1;
        node->handleShown = (bits >> 5) & 1;
        node->visible = (bits >> 6) & 1;
        if ((bits & 128) != 0) node->SetNext(after);
        ASSERT_EQ(node->Prev(), before);
        ASSERT_EQ(node->Next(), after);
        // (kind read directly: an inline member used here would stand in
        // for the library's checked one in the death test below)
        ASSERT_EQ(node->kind == NODE_CONTROL, (bits & 1) != 0);
        ASSERT_EQ(node->nodeType, static_cast<std::uint32_t>(bits >> 1) & 3u);
        ASSERT_EQ(node->spareFlag, static_cast<std::uint32_t>(bits >> 3) & 1u);
        ASSERT_EQ(node->selected, static_cast<std::uint32_t>(bits >> 4) & 1u);
        ASSERT_EQ(node->handleShown, static_cast<std::uint32_t>(bits >> 5) & 1u);
        ASSERT_EQ(node->visible, static_cast<std::uint32_t>(bits >> 6) & 1u);
    }
    node->SetPrev(nullptr);
    node->SetNext(nullptr);
    EXPECT_EQ(node->Prev(), nullptr);
    EXPECT_EQ(node->Next(), nullptr);
    EXPECT_EQ(before->Next(), nullptr);
    const PATH_NODE fresh;
    EXPECT_EQ(fresh.Prev(), nullptr);
    EXPECT_EQ(fresh.Next(), nullptr);
    EXPECT_EQ(fresh.visible, 1u);
    EXPECT_EQ(fresh.kind, static_cast<std::uint32_t>(NODE_ANCHOR));
    delete before;
    delete node;
    delete after;
}

#ifndef NDEBUG
// A node on the stack has no id: linking to one is caught.
TEST(PathNodePoolDeathTest, LinkToANodeNotMadeWithNewIsCaught) {
    EXPECT_DEATH(
        {
            PATH_NODE onTheStack(1, 2, NODE_ANCHOR);
            auto* node = new PATH_NODE(3, 4, NODE_ANCHOR);
            node->SetNext(&onTheStack);
        },
        "only a node made with new");
}
#endif

#if defined(ZV_SANITIZER_RUNTIME)
// The checker still sees a deleted node in use: the node pool's quarantine
// keeps it poisoned.
TEST(PathNodePoolDeathTest, DeletedNodeInUseIsCaught) {
    EXPECT_DEATH(
        {
            auto* node = new PATH_NODE(1, 2, NODE_CONTROL);
            delete node;
            FindAnchorForward(node);
        },
        "use-after-poison");
}
#endif

}  // namespace
