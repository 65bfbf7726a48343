#pragma once
// CELL_TABLE: the items of a grid's cells, found by the cell's 64-bit key in
// one open-addressed array of keys, so that looking up a cell (most of them
// empty) costs one probe into a flat array instead of a walk through a
// node-based map. Cells are never taken out: a cell whose items all left
// stays, empty, until the table goes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

template <typename Item, typename Allocator = std::allocator<Item>>
class CELL_TABLE {
public:
    using ITEMS = std::vector<Item, Allocator>;

    // No cell has this key.
    static constexpr std::uint64_t kNoKey = ~std::uint64_t{0};

    struct CELL {
        std::uint64_t key;
        ITEMS items;
    };

    // The cells' item arrays are made with the allocator.
    CELL_TABLE() = default;
    explicit CELL_TABLE(const Allocator& itemAllocator) : allocator(itemAllocator) {}

    // The cell's items; null when no item was ever filed under the key.
    const ITEMS* Find(std::uint64_t key) const {
        const std::size_t at = SlotOf(key);
        return at == kNone ? nullptr : &cells[slots[at]].items;
    }
    ITEMS* Find(std::uint64_t key) {
        const std::size_t at = SlotOf(key);
        return at == kNone ? nullptr : &cells[slots[at]].items;
    }

    // The cell's items, the cell made when it is new. The key must not be
    // kNoKey.
    ITEMS& Get(std::uint64_t key) {
        if ((cells.size() + 1) * 2 > keys.size()) Grow();
        std::size_t at = Home(key);
        for (; keys[at] != kNoKey; at = (at + 1) & mask) {
            if (keys[at] == key) return cells[slots[at]].items;
        }
        keys[at] = key;
        slots[at] = static_cast<std::uint32_t>(cells.size());
        cells.push_back({key, ITEMS(allocator)});
        return cells.back().items;
    }

    // Every cell made, in the order they were made.
    const std::vector<CELL>& Cells() const { return cells; }
    std::size_t Count() const { return cells.size(); }

private:
    static constexpr std::size_t kNone = ~std::size_t{0};

    // Where the key stands in the key array; kNone when it does not.
    std::size_t SlotOf(std::uint64_t key) const {
        if (cells.empty()) return kNone;
        for (std::size_t at = Home(key);; at = (at + 1) & mask) {
            if (keys[at] == key) return at;
            if (keys[at] == kNoKey) return kNone;
        }
    }

    std::size_t Home(std::uint64_t key) const {
        // Fibonacci hashing: neighbouring cells land far apart.
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift) & mask;
    }

    void Grow() {
        const std::size_t size = keys.empty() ? 64 : keys.size() * 2;
        keys.assign(size, kNoKey);
        slots.assign(size, 0);
        mask = size - 1;
        shift = 64;
        for (std::size_t s = size; s > 1; s >>= 1) --shift;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            std::size_t at = Home(cells[i].key);
            while (keys[at] != kNoKey) at = (at + 1) & mask;
            keys[at] = cells[i].key;
            slots[at] = static_cast<std::uint32_t>(i);
        }
    }

    Allocator allocator;
    std::vector<std::uint64_t> keys;
    std::vector<std::uint32_t> slots;
    std::vector<CELL> cells;
    std::size_t mask = 0;
    int shift = 64;
};
