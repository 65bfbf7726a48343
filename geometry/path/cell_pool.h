#pragma once
// CELL_POOL: fixed-size cells carved from large blocks, for objects made by
// the million (path nodes), which would otherwise each pay the allocator's
// header and scatter over the heap.

#include <cstddef>
#include <mutex>
#include <vector>

// Cells of one size. Each thread keeps a short list of free cells of its
// own, so most allocations and frees take no lock; a cell may be freed on
// any thread, whichever made it. Blocks stay with the pool until
// ReleaseUnusedBlocks finds every cell of one free; until then freed cells
// are reused. A pool outlives every thread that used it (the node pool is
// never destroyed), and a process forked while another thread works on the
// pool still finds it usable.
class CELL_POOL {
public:
    // cellSize is rounded up to a multiple of the pointer size.
    CELL_POOL(std::size_t cellSize, std::size_t cellsPerBlock);
    ~CELL_POOL();
    CELL_POOL(const CELL_POOL&) = delete;
    CELL_POOL& operator=(const CELL_POOL&) = delete;

    void* Allocate();
    // cell came from this pool's Allocate; null is ignored.
    void Free(void* cell);

    // Gives the blocks whose cells are all free back to the system, the
    // calling thread's free cells counted; returns how many went. Cells
    // other threads keep aside hold their blocks.
    std::size_t ReleaseUnusedBlocks();

    std::size_t CellSize() const { return cellSize_; }
    std::size_t BlockBytes() const { return cellSize_ * cellsPerBlock_; }
    std::size_t BlocksHeld() const;

private:
    struct FREE_CELL {
        FREE_CELL* next;
    };
    // A thread's own free cells of one pool.
    struct THREAD_CELLS {
        FREE_CELL* head = nullptr;
        std::size_t count = 0;
    };
    struct THREAD_CACHES;

    // The calling thread's free cells; null when the pool has no slot.
    THREAD_CELLS* ThreadCells();
    // Moves up to `count` cells from the shared list (new blocks when it is
    // empty) to the thread's list.
    void Refill(THREAD_CELLS& cells, std::size_t count);
    // Moves `count` of the thread's cells to the shared list.
    void GiveBack(THREAD_CELLS& cells, std::size_t count);
    // Under the lock: a fresh block's cells on the shared list.
    void AddBlockLocked();
    void* AllocateShared();
    void FreeShared(void* cell);

    static void Poison(void* cell, std::size_t bytes);
    static void Unpoison(void* cell, std::size_t bytes);
    static FREE_CELL* NextOf(FREE_CELL* cell);

    std::size_t cellSize_;
    std::size_t cellsPerBlock_;
    int slot_;  // index of this pool's lists in each thread's caches; -1 for none
    mutable std::mutex lock_;
    FREE_CELL* shared_ = nullptr;  // free cells no thread keeps
    std::vector<char*> blocks_;    // sorted by address

    friend struct POOL_FORK_GUARD;
};
