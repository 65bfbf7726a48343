#pragma once
// CELL_TABLE: the filled cells of a grid, each found by the cell's 64-bit key
// in one open-addressed array of slots, so that looking up a cell (most of
// them empty) costs a probe or two into a flat array instead of a walk
// through a node-based map.
//
// A slot holds the number of the cell's first item and the high half of the
// key's hash, which places the slot; the caller's items keep the low half,
// so that the key itself is kept nowhere: the hash multiplies by an odd
// factor and so gives the key back whole. A cell whose last item leaves is
// taken out, the slots after it moved up, so that no empty cell is kept.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

// The inverse of an odd number modulo 2^64, by Newton's iteration.
constexpr std::uint64_t InverseModulo64(std::uint64_t odd) {
    std::uint64_t inverse = odd;
    for (int i = 0; i < 6; ++i) inverse *= 2 - odd * inverse;
    return inverse;
}

class CELL_TABLE {
public:
    // The head of an empty slot; no item has this number.
    static constexpr std::uint32_t kNoItem = ~std::uint32_t{0};
    // Where a key has no cell.
    static constexpr std::size_t kNone = ~std::size_t{0};
    // The multiplier of the keys' hash (Fibonacci hashing: neighbouring cells
    // land far apart).
    static constexpr std::uint64_t kHashFactor = 0x9E3779B97F4A7C15ull;

    // The low half of the key's hash, which each item of the key's cell
    // keeps.
    static std::uint32_t LowHalf(std::uint64_t key) {
        return static_cast<std::uint32_t>(key * kHashFactor);
    }

    // The slot of the key's cell, or kNone. LowHalfOf gives the low half an
    // item keeps, by the item's number.
    template <typename LowHalfOf>
    std::size_t Find(std::uint64_t key, const LowHalfOf& lowHalfOf) const {
        if (count == 0) return kNone;
        const std::uint64_t hash = key * kHashFactor;
        const auto tag = static_cast<std::uint32_t>(hash >> 32);
        const auto low = static_cast<std::uint32_t>(hash);
        for (std::size_t at = Home(tag);; at = (at + 1) & mask) {
            const SLOT& slot = slots[at];
            if (slot.head == kNoItem) return kNone;
            if (slot.tag == tag && lowHalfOf(slot.head) == low) return at;
        }
    }

    // The first item of the cell in the slot Find gave.
    std::uint32_t HeadAt(std::size_t at) const { return slots[at].head; }
    // Makes the item the first of the cell in the slot; kNoItem takes the
    // cell out, which moves other cells' slots.
    void SetHeadAt(std::size_t at, std::uint32_t head) {
        if (head == kNoItem) {
            TakeOut(at);
        } else {
            slots[at].head = head;
        }
    }

    // Adds a cell for a key that has none, with its first item.
    void Add(std::uint64_t key, std::uint32_t head) {
        if ((count + 1) * 2 > slots.size()) Grow();
        const std::uint32_t tag = TagOf(key);
        std::size_t at = Home(tag);
        while (slots[at].head != kNoItem) at = (at + 1) & mask;
        slots[at] = {tag, head};
        ++count;
    }

    // Calls visit with the key and the first item of every cell, in no
    // particular order.
    template <typename LowHalfOf, typename Visit>
    void ForEachCell(const LowHalfOf& lowHalfOf, const Visit& visit) const {
        if (count == 0) return;
        for (const SLOT& slot : slots) {
            if (slot.head == kNoItem) continue;
            const std::uint64_t hash = (std::uint64_t{slot.tag} << 32) | lowHalfOf(slot.head);
            visit(hash * kUnhashFactor, slot.head);
        }
    }

    std::size_t Count() const { return count; }

private:
    struct SLOT {
        std::uint32_t tag;
        std::uint32_t head;
    };

    static constexpr std::uint64_t kUnhashFactor = InverseModulo64(kHashFactor);
    static_assert(kHashFactor * kUnhashFactor == 1);

    static std::uint32_t TagOf(std::uint64_t key) {
        return static_cast<std::uint32_t>((key * kHashFactor) >> 32);
    }

    // The tag's high bits place it: a slot's home needs no key.
    std::size_t Home(std::uint32_t tag) const { return (tag >> shift) & mask; }

    void Grow() {
        std::vector<SLOT> old = std::move(slots);
        const std::size_t size = old.empty() ? 16 : old.size() * 2;
        // A tag's 32 bits place slots in a table of at most 2^32.
        if (size > (std::size_t{1} << 32)) throw std::length_error("too many cells");
        slots.assign(size, SLOT{0, kNoItem});
        mask = size - 1;
        shift = 32;
        for (std::size_t s = size; s > 1; s >>= 1) --shift;
        for (const SLOT& slot : old) {
            if (slot.head == kNoItem) continue;
            std::size_t at = Home(slot.tag);
            while (slots[at].head != kNoItem) at = (at + 1) & mask;
            slots[at] = slot;
        }
    }

    // Empties the slot and moves up each slot after it whose home does not
    // lie between them, so that every probe still reaches its cell.
    void TakeOut(std::size_t hole) {
        for (std::size_t at = (hole + 1) & mask; slots[at].head != kNoItem; at = (at + 1) & mask) {
            const std::size_t home = Home(slots[at].tag);
            // The slot stays when its home lies in (hole, at], cyclically.
            const bool stays =
                hole <= at ? (hole < home && home <= at) : (hole < home || home <= at);
            if (stays) continue;
            slots[hole] = slots[at];
            hole = at;
        }
        slots[hole].head = kNoItem;
        --count;
    }

    std::vector<SLOT> slots;
    std::size_t count = 0;
    std::size_t mask = 0;
    int shift = 32;
};
