#pragma once
// CELL_POOL: fixed-size cells carved from large blocks, for objects made by
// the million (path nodes), which would otherwise each pay the allocator's
// header and scatter over the heap.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

// Where a pool with cell ids lists its blocks: each block's address by slot,
// 0 for a free slot. Slot 0 never holds a block, so an id of 0 names no cell.
struct CELL_ID_TABLE {
    std::uintptr_t* slots = nullptr;
    std::size_t slotCount = 0;
};

// Cells of one size. Each thread keeps a short list of free cells of its
// own, so most allocations and frees take no lock; a cell may be freed on
// any thread, whichever made it. Blocks stay with the pool until
// ReleaseUnusedBlocks finds every cell of one free; until then freed cells
// are reused. A pool outlives every thread that used it (the node pool is
// never destroyed), and a process forked while another thread works on the
// pool still finds it usable.
//
// A pool given an id table numbers its cells: its blocks are aligned to
// their size rounded up to a power of two, the first cell of each is a
// header holding the block's slot in the table, and a cell's id is that slot
// shifted past CellBits() with the cell's index in the block below. A pool
// whose table is full throws std::bad_alloc.
//
// A pool given a quarantine keeps each freed cell poisoned until that many
// later cells have been freed, so that the address checker still catches a
// freed cell in use which a quickly reused one would hide.
class CELL_POOL {
public:
    // cellSize is rounded up to a multiple of the pointer size; with ids,
    // cellsPerBlock counts the header too.
    CELL_POOL(std::size_t cellSize, std::size_t cellsPerBlock, CELL_ID_TABLE ids = {},
              std::size_t quarantineCells = 0);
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

    // For a pool with ids: a cell's id, and the cell of an id.
    std::uint32_t IdOf(const void* cell) const;
    void* CellOf(std::uint32_t id) const;
    unsigned CellBits() const { return cellBits_; }
    std::size_t BlockAlignment() const { return blockAlignment_; }
    // True when cell is the start of a cell (not a header) in one of the
    // pool's blocks, free or not.
    bool Holds(const void* cell) const;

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
    // Under the lock: a fresh block's cells on the shared list; false when
    // the id table has no free slot.
    bool AddBlockLocked();
    void* AllocateShared();
    void FreeShared(void* cell);
    // Under the lock: cell waits in the quarantine, and the oldest cell
    // there moves to the shared list when it is full.
    void QuarantineLocked(void* cell);
    void EmptyQuarantineLocked();
    // Under the lock: puts a free cell on the shared list.
    void PushSharedLocked(void* cell);
    void* NewBlockMemory() const;
    void DeleteBlockMemory(char* block) const;

    static void Poison(void* cell, std::size_t bytes);
    static void Unpoison(void* cell, std::size_t bytes);
    static FREE_CELL* NextOf(FREE_CELL* cell);

    std::size_t cellSize_;
    std::size_t cellsPerBlock_;
    CELL_ID_TABLE ids_;
    std::size_t firstCell_ = 0;       // 1 with ids: cell 0 is the block's header
    unsigned cellBits_ = 0;           // bits of an id that number a block's cells
    std::size_t blockAlignment_ = 0;  // with ids, a power of two
    int slot_;  // index of this pool's lists in each thread's caches; -1 for none
    mutable std::mutex lock_;
    FREE_CELL* shared_ = nullptr;  // free cells no thread keeps
    std::vector<char*> blocks_;    // sorted by address
    std::uint32_t nextSlot_ = 1;   // the id table's first slot never used
    std::vector<std::uint32_t> freeSlots_;  // slots of released blocks
    std::vector<void*> quarantine_;         // a ring of freed cells, oldest at quarantineHead_
    std::size_t quarantineHead_ = 0;
    std::size_t quarantined_ = 0;

    friend struct POOL_FORK_GUARD;
};
