#pragma once
// CELL_ITEM_POOL: the storage of the item arrays of one box index's cells.
// A long list's index keeps a short array for each of a great many cells:
// made one by one on the heap, each costs a block header, and once the index
// goes they leave the heap strewn with small holes that the large arrays made
// next (the sweeps') cannot use. The pool carves the arrays out of a few
// large chunks instead, reuses a freed array for the next of its size, and
// gives the chunks back whole.
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

class CELL_ITEM_POOL {
public:
    CELL_ITEM_POOL() = default;
    CELL_ITEM_POOL(const CELL_ITEM_POOL&) = delete;
    CELL_ITEM_POOL& operator=(const CELL_ITEM_POOL&) = delete;

    // At least bytes, aligned for any item; arrays larger than a size class
    // come from the heap.
    void* Take(std::size_t bytes);
    // Gives back what Take gave for the same byte count.
    void Give(void* storage, std::size_t bytes);
    // The bytes of the chunks made so far.
    std::size_t ChunkBytes() const { return chunkBytes; }

private:
    static constexpr int kClassCount = 12;  // 16 bytes to 32 KiB
    struct FREE_ARRAY {
        FREE_ARRAY* next;
    };
    static int ClassOf(std::size_t bytes);

    FREE_ARRAY* freeArrays[kClassCount] = {};
    std::vector<std::unique_ptr<std::byte[]>> chunks;
    std::byte* next = nullptr;
    std::size_t left = 0;
    std::size_t chunkBytes = 0;
};

// A standard allocator over a pool, for the cells' item vectors.
template <typename T>
class CELL_ITEM_ALLOCATOR {
public:
    using value_type = T;

    explicit CELL_ITEM_ALLOCATOR(CELL_ITEM_POOL* itemPool) : pool(itemPool) {}
    template <typename U>
    CELL_ITEM_ALLOCATOR(const CELL_ITEM_ALLOCATOR<U>& other) : pool(other.pool) {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(pool->Take(n * sizeof(T)));
    }
    void deallocate(T* storage, std::size_t n) { pool->Give(storage, n * sizeof(T)); }

    template <typename U>
    bool operator==(const CELL_ITEM_ALLOCATOR<U>& other) const {
        return pool == other.pool;
    }

    CELL_ITEM_POOL* pool;
};
