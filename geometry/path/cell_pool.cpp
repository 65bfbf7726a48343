/*
 * Hands out cells of one fixed size, cut from blocks, to many threads. Each thread allocates from
 * and frees to its own list without locking, and trades cells in batches with a shared list under
 * the pool's lock. With an id table, every block carries its table slot in its first cell, so a
 * cell and a 32-bit id can be turned into each other by arithmetic. A quarantine can hold freed
 * cells back, and wholly free blocks can be returned to the system. A registry of live pools
 * serves ending threads and forks.
 */
#include "geometry/path/cell_pool.h"

#include <pthread.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <new>
#include <stdexcept>

#include "platform/core/address_checker.h"

#ifdef ZV_ADDRESS_CHECKER
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Cells a thread takes from or hands to the shared list at a time; it keeps
// at most twice as many.
constexpr std::size_t kBatch = 64;
// Upper limit of pools alive at once; every thread's cache has one list for each slot.
constexpr std::size_t kSlotCount = 16;

// The live pools by slot, so a thread's caches can go back to them at its
// end and a fork can hold every pool still.
std::mutex& RegistryLock() {
    // Made with new and not deleted, so threads and static objects that end late can still lock
    // it.
    static auto* lock = new std::mutex;
    return *lock;
}
// Read and written under RegistryLock; a null entry is a free slot.
std::array<CELL_POOL*, kSlotCount> g_pools{};

// Set when this thread's caches are gone (its end, or the process's exit on
// the main thread): what it frees or makes after that goes through the
// shared lists.
thread_local bool t_cachesGone = false;

}  // namespace

struct CELL_POOL::THREAD_CACHES {
    std::array<THREAD_CELLS, kSlotCount> slots{};
    ~THREAD_CACHES() {
        // Set before anything else, so a later call on this thread no longer touches the caches
        // being destroyed.
        t_cachesGone = true;
        // Held while GiveBack takes a pool's own lock, so no pool can unregister meanwhile. The
        // order is registry first, then pool; taking them the other way round could deadlock.
        std::lock_guard<std::mutex> registry(RegistryLock());
        for (std::size_t i = 0; i < kSlotCount; ++i)
            if (g_pools[i] != nullptr && slots[i].count > 0)
                g_pools[i]->GiveBack(slots[i], slots[i].count);
    }
};

// Holds every pool's lock over a fork, so the child never inherits a lock
// that a thread it does not have was holding.
struct POOL_FORK_GUARD {
    // Takes the registry first, which fixes the set of pools, so Release unlocks exactly those
    // locked here.
    static void Prepare() {
        RegistryLock().lock();
        for (CELL_POOL* pool : g_pools)
            if (pool != nullptr) pool->lock_.lock();
    }
    // Runs in the parent and in the child, as each has its own copy of the held locks.
    static void Release() {
        for (CELL_POOL* pool : g_pools)
            if (pool != nullptr) pool->lock_.unlock();
        RegistryLock().unlock();
    }
    static void Install() {
        // The static registers the handlers once however many pools are made. Registered twice,
        // Prepare would lock the same mutexes twice and hang the fork.
        static const bool installed = pthread_atfork(Prepare, Release, Release) == 0;
        (void)installed;
    }
};

// A free cell stores its link in itself, so it must hold a FREE_CELL and keep pointer alignment:
// with 8-byte pointers 20 becomes (20 + 7) / 8 * 8 = 24. With ids a block needs at least 2 cells,
// since the first is taken by the header.
CELL_POOL::CELL_POOL(std::size_t cellSize, std::size_t cellsPerBlock, CELL_ID_TABLE ids,
                     std::size_t quarantineCells)
    : cellSize_((std::max(cellSize, sizeof(FREE_CELL)) + sizeof(void*) - 1) / sizeof(void*) *
                sizeof(void*)),
      cellsPerBlock_(std::max<std::size_t>(cellsPerBlock, ids.slots != nullptr ? 2 : 1)),
      ids_(ids),
      slot_(-1) {
    if (ids_.slots != nullptr) {
        firstCell_ = 1;
        // Bits for a cell's index in its block: 100 cells give bit_width(99) = 7.
        cellBits_ = static_cast<unsigned>(std::bit_width(cellsPerBlock_ - 1));
        // A power of two no smaller than the block, so clearing the low bits of an address inside
        // the block gives its start.
        blockAlignment_ = std::bit_ceil(BlockBytes());
        // Keeps slot and index together within 32 bits: with 7 index bits a table of 33554431
        // slots passes and one of 33554432 throws.
        if (std::size_t{1} << cellBits_ >
            std::size_t{0xffffffff} / std::max<std::size_t>(ids_.slotCount, 1))
            throw std::length_error("cell ids do not fit 32 bits");
    }
    quarantine_.resize(quarantineCells);
    POOL_FORK_GUARD::Install();
    // Registering comes last, after everything else that can throw, so a failed constructor leaves
    // no dangling entry in the registry.
    std::lock_guard<std::mutex> registry(RegistryLock());
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        if (g_pools[i] == nullptr) {
            g_pools[i] = this;
            slot_ = static_cast<int>(i);
            break;
        }
    }
    if (slot_ < 0) throw std::length_error("too many cell pools");
}

CELL_POOL::~CELL_POOL() {
    {
        std::lock_guard<std::mutex> registry(RegistryLock());
        // Threads ending from now on skip this pool. One that still cached its cells would hand
        // them to the next pool given the same slot, so other threads using the pool must end
        // before it does.
        g_pools[static_cast<std::size_t>(slot_)] = nullptr;
    }
    // This thread's cells go with the blocks; other threads have ended.
    if (THREAD_CELLS* cells = ThreadCells()) *cells = THREAD_CELLS{};
    for (char* block : blocks_) {
        // The allocator will reuse this memory, so no poisoning may stay on it.
        Unpoison(block, BlockBytes());
        DeleteBlockMemory(block);
    }
}

void* CELL_POOL::NewBlockMemory() const {
    if (ids_.slots == nullptr) return ::operator new(BlockBytes());
    return ::operator new (BlockBytes(), std::align_val_t{blockAlignment_});
}

// Must take the same branch as NewBlockMemory: memory from the aligned new has to go to the
// aligned delete.
void CELL_POOL::DeleteBlockMemory(char* block) const {
    if (ids_.slots == nullptr) return ::operator delete(block);
    ::operator delete (block, std::align_val_t{blockAlignment_});
}

CELL_POOL::THREAD_CELLS* CELL_POOL::ThreadCells() {
    // The flag is a plain bool without a destructor, so it can still be read when the caches are
    // gone.
    if (t_cachesGone) return nullptr;
    thread_local THREAD_CACHES caches;
    return &caches.slots[static_cast<std::size_t>(slot_)];
}

// Does nothing unless ZV_ADDRESS_CHECKER is defined.
void CELL_POOL::Poison([[maybe_unused]] void* cell, [[maybe_unused]] std::size_t bytes) {
#ifdef ZV_ADDRESS_CHECKER
    ASAN_POISON_MEMORY_REGION(cell, bytes);
#endif
}

void CELL_POOL::Unpoison([[maybe_unused]] void* cell, [[maybe_unused]] std::size_t bytes) {
#ifdef ZV_ADDRESS_CHECKER
    ASAN_UNPOISON_MEMORY_REGION(cell, bytes);
#endif
}

// A free cell's link, read through its poisoning.
CELL_POOL::FREE_CELL* CELL_POOL::NextOf(FREE_CELL* cell) {
    Unpoison(cell, sizeof(FREE_CELL));
    FREE_CELL* next = cell->next;
    Poison(cell, sizeof(FREE_CELL));
    return next;
}

void* CELL_POOL::AllocateShared() {
    std::lock_guard<std::mutex> guard(lock_);
    if (shared_ == nullptr && !AddBlockLocked()) throw std::bad_alloc();
    FREE_CELL* cell = shared_;
    shared_ = NextOf(cell);
    // Comes after NextOf, which poisons the link again; the other way round the caller would get a
    // cell with poisoned bytes.
    Unpoison(cell, cellSize_);
    return cell;
}

void CELL_POOL::FreeShared(void* pointer) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!quarantine_.empty()) return QuarantineLocked(pointer);
    PushSharedLocked(pointer);
}

void CELL_POOL::PushSharedLocked(void* pointer) {
    auto* cell = static_cast<FREE_CELL*>(pointer);
    Unpoison(cell, sizeof(FREE_CELL));
    cell->next = shared_;
    Poison(cell, cellSize_);
    shared_ = cell;
}

// A ring, oldest cell at the head; its size must not be zero. Full with size 4 and head 1, the
// place is (1 + 4) % 4 = 1, the oldest: that cell goes to the shared list, the head moves to 2 and
// the new cell takes place 1 as the newest.
void CELL_POOL::QuarantineLocked(void* cell) {
    Poison(cell, cellSize_);
    void*& place = quarantine_[(quarantineHead_ + quarantined_) % quarantine_.size()];
    if (quarantined_ == quarantine_.size()) {
        PushSharedLocked(place);
        quarantineHead_ = (quarantineHead_ + 1) % quarantine_.size();
    } else {
        ++quarantined_;
    }
    place = cell;
}

void CELL_POOL::EmptyQuarantineLocked() {
    // Without a quarantine the count is 0, so the modulo by its size is not reached.
    for (; quarantined_ > 0; --quarantined_) {
        PushSharedLocked(quarantine_[quarantineHead_]);
        quarantineHead_ = (quarantineHead_ + 1) % quarantine_.size();
    }
}

void* CELL_POOL::Allocate() {
    THREAD_CELLS* threadCells = ThreadCells();
    if (threadCells == nullptr) return AllocateShared();
    THREAD_CELLS& cells = *threadCells;
    // Refill throws if it gets no cell at all, so the head is set afterwards.
    if (cells.head == nullptr) Refill(cells, kBatch);
    FREE_CELL* cell = cells.head;
    cells.head = NextOf(cell);
    --cells.count;
    Unpoison(cell, cellSize_);
    return cell;
}

void CELL_POOL::Free(void* pointer) {
    if (pointer == nullptr) return;
    THREAD_CELLS* threadCells = ThreadCells();
    // The thread's list gives back the last freed cell first, which would defeat the quarantine,
    // so with one in use every free takes the lock.
    if (threadCells == nullptr || !quarantine_.empty()) return FreeShared(pointer);
    THREAD_CELLS& cells = *threadCells;
    auto* cell = static_cast<FREE_CELL*>(pointer);
    cell->next = cells.head;
    Poison(cell, cellSize_);
    cells.head = cell;
    // The 129th cell sends 64 back and leaves 65, so a thread freeing and allocating by turns does
    // not take the lock each time.
    if (++cells.count > 2 * kBatch) GiveBack(cells, kBatch);
}

// Returns false only when the id table is used up; running out of memory throws from
// NewBlockMemory. The slot is only looked at first and taken once the block exists, so such a
// throw uses up no slot.
bool CELL_POOL::AddBlockLocked() {
    std::uint32_t slot = 0;
    if (ids_.slots != nullptr) {
        if (!freeSlots_.empty()) {
            slot = freeSlots_.back();
        } else if (nextSlot_ < ids_.slotCount) {
            slot = nextSlot_;
        } else {
            return false;
        }
    }
    auto* block = static_cast<char*>(NewBlockMemory());
    // Kept sorted by address for the binary searches in Holds and ReleaseUnusedBlocks.
    blocks_.insert(std::upper_bound(blocks_.begin(), blocks_.end(), block), block);
    if (ids_.slots != nullptr) {
        if (!freeSlots_.empty()) {
            freeSlots_.pop_back();
        } else {
            ++nextSlot_;
        }
        *reinterpret_cast<std::uint32_t*>(block) = slot;
        // The block's header holds its slot for IdOf and the table holds its address for CellOf;
        // the two must agree.
        ids_.slots[slot] = reinterpret_cast<std::uintptr_t>(block);
    }
    // Linked from the end so the first cells are handed out first.
    for (std::size_t i = cellsPerBlock_; i-- > firstCell_;) {
        // With 4 cells and firstCell_ 1, i runs 3, 2, 1: cell 1 ends up at the head and the header
        // in cell 0 is left alone.
        auto* cell = reinterpret_cast<FREE_CELL*>(block + i * cellSize_);
        cell->next = shared_;
        Poison(cell, cellSize_);
        shared_ = cell;
    }
    return true;
}

void CELL_POOL::Refill(THREAD_CELLS& cells, std::size_t count) {
    std::lock_guard<std::mutex> guard(lock_);
    for (std::size_t i = 0; i < count; ++i) {
        if (shared_ == nullptr && !AddBlockLocked()) {
            // A partly filled list is good enough; only an empty one is an error.
            if (i == 0) throw std::bad_alloc();
            return;
        }
        FREE_CELL* cell = shared_;
        shared_ = NextOf(cell);
        Unpoison(cell, sizeof(FREE_CELL));
        cell->next = cells.head;
        Poison(cell, sizeof(FREE_CELL));
        cells.head = cell;
        ++cells.count;
    }
}

void CELL_POOL::GiveBack(THREAD_CELLS& cells, std::size_t count) {
    if (count == 0 || cells.head == nullptr) return;
    // The first `count` cells of the thread's list, spliced whole.
    FREE_CELL* first = cells.head;
    FREE_CELL* last = first;
    std::size_t taken = 1;
    // The thread's list is private, so the walk needs no lock; it stops early if the list is
    // shorter than count.
    for (FREE_CELL* next; taken < count && (next = NextOf(last)) != nullptr; ++taken) last = next;
    // Must be read before last is linked to the shared list below.
    cells.head = NextOf(last);
    cells.count -= taken;
    std::lock_guard<std::mutex> guard(lock_);
    Unpoison(last, sizeof(FREE_CELL));
    last->next = shared_;
    Poison(last, sizeof(FREE_CELL));
    shared_ = first;
}

// Returns the number of blocks freed. Only the calling thread's cells are collected; a cell in
// another thread's list keeps its block. GiveBack locks the pool itself, so it has to run before
// the lock is taken here.
std::size_t CELL_POOL::ReleaseUnusedBlocks() {
    if (THREAD_CELLS* cells = ThreadCells()) GiveBack(*cells, cells->count);
    std::lock_guard<std::mutex> guard(lock_);
    // Cells still in the quarantine would hold their blocks; a block that
    // goes back to the system is the checker's own to watch.
    EmptyQuarantineLocked();
    if (blocks_.empty()) return 0;
    const std::size_t blockBytes = BlockBytes();
    // With ids a cell's block is found from its aligned header, not searched
    // for: a large pool's list is walked without a search per cell.
    std::vector<std::uint32_t> indexOfSlot;
    if (ids_.slots != nullptr) {
        // Every slot handed out so far lies below nextSlot_.
        indexOfSlot.resize(nextSlot_);
        for (std::size_t i = 0; i < blocks_.size(); ++i)
            indexOfSlot[*reinterpret_cast<const std::uint32_t*>(blocks_[i])] =
                static_cast<std::uint32_t>(i);
    }
    const auto BlockOf = [&](const FREE_CELL* cell) -> std::size_t {
        const auto address = reinterpret_cast<std::uintptr_t>(cell);
        if (ids_.slots != nullptr) {
            const std::uintptr_t block = address & ~std::uintptr_t{blockAlignment_ - 1};
            return indexOfSlot[*reinterpret_cast<const std::uint32_t*>(block)];
        }
        auto after = std::upper_bound(blocks_.begin(), blocks_.end(), address,
                                      [](std::uintptr_t a, const char* block) {
                                          return a < reinterpret_cast<std::uintptr_t>(block);
                                      });
        // The block is the last one starting at or below the address: with blocks at 1000 and
        // 5000, 1200 finds index 1 and yields 0.
        return static_cast<std::size_t>(after - blocks_.begin()) - 1;
    };
    std::vector<std::size_t> freeCells(blocks_.size(), 0);
    for (FREE_CELL* cell = shared_; cell != nullptr; cell = NextOf(cell))
        ++freeCells[BlockOf(cell)];
    std::vector<bool> release(blocks_.size(), false);
    std::size_t released = 0;
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        // Free means every usable cell is on the shared list: 63 of 64 with ids, as the header
        // cell is not on it.
        release[i] = freeCells[i] == cellsPerBlock_ - firstCell_;
        if (release[i]) ++released;
    }
    if (released == 0) return 0;
    // The shared list without the cells of the blocks that go.
    FREE_CELL* kept = nullptr;
    // Relinking reads block headers through BlockOf, so it must be done before any block is
    // deleted. Next is read before the cell's link is overwritten.
    for (FREE_CELL* cell = shared_; cell != nullptr;) {
        FREE_CELL* next = NextOf(cell);
        if (!release[BlockOf(cell)]) {
            Unpoison(cell, sizeof(FREE_CELL));
            cell->next = kept;
            Poison(cell, sizeof(FREE_CELL));
            kept = cell;
        }
        cell = next;
    }
    shared_ = kept;
    std::vector<char*> keptBlocks;
    keptBlocks.reserve(blocks_.size() - released);
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        if (release[i]) {
            Unpoison(blocks_[i], blockBytes);
            if (ids_.slots != nullptr) {
                // The slot has to be read while the header still exists. Its number is reused by a
                // later block, so ids of cells from this block must not be kept.
                const std::uint32_t slot = *reinterpret_cast<std::uint32_t*>(blocks_[i]);
                ids_.slots[slot] = 0;
                freeSlots_.push_back(slot);
            }
            DeleteBlockMemory(blocks_[i]);
        } else {
            keptBlocks.push_back(blocks_[i]);
        }
    }
    // Blocks were copied in order, so the list is still sorted.
    blocks_.swap(keptBlocks);
    return released;
}

std::size_t CELL_POOL::BlocksHeld() const {
    std::lock_guard<std::mutex> guard(lock_);
    return blocks_.size();
}

// Works only for a pool with ids and an address inside one of its blocks. Slot 3 and cell 5 with 7
// index bits give 3 << 7 | 5 = 389. Usable cells start at index 1, so no cell has id 0. No lock is
// needed while the cell is in use, since that keeps its block and header in place.
std::uint32_t CELL_POOL::IdOf(const void* cell) const {
    const auto address = reinterpret_cast<std::uintptr_t>(cell);
    const std::uintptr_t block = address & ~std::uintptr_t{blockAlignment_ - 1};
    const std::uint32_t slot = *reinterpret_cast<const std::uint32_t*>(block);
    return slot << cellBits_ | static_cast<std::uint32_t>((address - block) / cellSize_);
}

// Undoes IdOf: 389 >> 7 is slot 3 and 389 & 127 is cell 5. The id is not checked, so it must
// belong to a block still held.
void* CELL_POOL::CellOf(std::uint32_t id) const {
    const std::uintptr_t block = ids_.slots[id >> cellBits_];
    const std::uint32_t index = id & ((std::uint32_t{1} << cellBits_) - 1);
    return reinterpret_cast<void*>(block + index * cellSize_);
}

// True for the start of any usable cell, whether free or handed out.
bool CELL_POOL::Holds(const void* cell) const {
    const auto address = reinterpret_cast<std::uintptr_t>(cell);
    std::lock_guard<std::mutex> guard(lock_);
    auto after = std::upper_bound(blocks_.begin(), blocks_.end(), address,
                                  [](std::uintptr_t a, const char* block) {
                                      return a < reinterpret_cast<std::uintptr_t>(block);
                                  });
    // The address lies below the lowest block, or there are no blocks.
    if (after == blocks_.begin()) return false;
    const std::uintptr_t offset = address - reinterpret_cast<std::uintptr_t>(*(after - 1));
    // With 24-byte cells offset 48 passes and 50 does not; the last test rules out the header
    // cell.
    return offset < BlockBytes() && offset % cellSize_ == 0 && offset / cellSize_ >= firstCell_;
}
