#pragma once
// CELL_ITEM_STORE: the items of one box index, each found by a 32-bit number
// and chained to the next item of its cell through that number. The items
// live in chunks that are never moved: the store grows by a chunk at a time,
// so growing copies nothing and leaves no half-used doubled array behind,
// and an item taken out leaves its place to the next one added.
//
// The chunks of a short list's store are small; they double up to a fixed
// size, so a long list's store is a few hundred chunks of 4096 items.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

// Item: any trivially copyable item with a std::uint32_t member next, which
// chains the items of a cell and, while a place is free, the free places.
template <typename Item>
class CELL_ITEM_STORE {
public:
    // No item has this number: the end of a chain.
    static constexpr std::uint32_t kNoItem = ~std::uint32_t{0};

    CELL_ITEM_STORE() = default;
    CELL_ITEM_STORE(const CELL_ITEM_STORE&) = delete;
    CELL_ITEM_STORE& operator=(const CELL_ITEM_STORE&) = delete;

    // The item's number; a freed place is taken first.
    std::uint32_t Add(const Item& item) {
        std::uint32_t number = freed;
        if (number != kNoItem) {
            freed = (*this)[number].next;
        } else {
            number = NewPlace();
        }
        (*this)[number] = item;
        ++live;
        return number;
    }

    // The place of a number Add gave goes to the next item added.
    void Free(std::uint32_t number) {
        (*this)[number].next = freed;
        freed = number;
        --live;
    }

    Item& operator[](std::uint32_t number) {
        return chunks[number >> kOffsetBits][number & kOffsetMask];
    }
    const Item& operator[](std::uint32_t number) const {
        return chunks[number >> kOffsetBits][number & kOffsetMask];
    }

    // Items added and not freed.
    std::size_t Count() const { return live; }
    // Places made so far, in use or free.
    std::size_t Capacity() const { return capacity; }

private:
    // A number is its chunk's index above its place in the chunk.
    static constexpr int kOffsetBits = 12;
    static constexpr std::uint32_t kOffsetMask = (std::uint32_t{1} << kOffsetBits) - 1;
    static constexpr std::size_t kFirstChunk = 16;
    static constexpr std::size_t kLargestChunk = std::size_t{1} << kOffsetBits;
    static constexpr std::size_t kMostChunks = std::size_t{1} << (32 - kOffsetBits);

    std::uint32_t NewPlace() {
        if (used == chunkSize) {
            // The last chunk number leaves out kNoItem's place.
            if (chunks.size() + 1 >= kMostChunks) throw std::length_error("too many cell items");
            chunkSize = chunks.empty() ? kFirstChunk : std::min(chunkSize * 2, kLargestChunk);
            chunks.push_back(std::make_unique_for_overwrite<Item[]>(chunkSize));
            capacity += chunkSize;
            used = 0;
        }
        const auto chunk = static_cast<std::uint32_t>(chunks.size() - 1);
        return (chunk << kOffsetBits) | static_cast<std::uint32_t>(used++);
    }

    std::vector<std::unique_ptr<Item[]>> chunks;
    std::size_t chunkSize = 0;  // of the last chunk
    std::size_t used = 0;       // places of the last chunk handed out
    std::size_t capacity = 0;
    std::size_t live = 0;
    std::uint32_t freed = kNoItem;  // the first free place
};
