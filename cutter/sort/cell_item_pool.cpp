#include "cutter/sort/cell_item_pool.h"

#include <algorithm>
#include <bit>

namespace {

constexpr std::size_t kSmallestArray = 16;
// Chunks double from 1 KiB to 4 MiB: the index of each of many short lists
// stays small, a long one's takes few chunks.
constexpr std::size_t kFirstChunk = std::size_t{1} << 10;
constexpr std::size_t kDoublings = 12;  // from the first chunk to the largest

}  // namespace

int CELL_ITEM_POOL::ClassOf(std::size_t bytes) {
    const std::size_t size = std::bit_ceil(std::max(bytes, kSmallestArray));
    const int shift = std::countr_zero(size) - std::countr_zero(kSmallestArray);
    return shift < kClassCount ? shift : -1;
}

void* CELL_ITEM_POOL::Take(std::size_t bytes) {
    const int size = ClassOf(bytes);
    if (size < 0) return ::operator new(bytes);
    if (FREE_ARRAY* array = freeArrays[size]) {
        freeArrays[size] = array->next;
        return array;
    }
    const std::size_t classBytes = kSmallestArray << size;
    if (left < classBytes) {
        // What is left of the chunk (less than a class, a multiple of the
        // smallest) goes to the free arrays of the sizes it holds.
        for (int k = size - 1; k >= 0; --k) {
            const std::size_t piece = kSmallestArray << k;
            if (left >= piece) {
                Give(next, piece);
                next += piece;
                left -= piece;
            }
        }
        const std::size_t bytesOfChunk = std::max(
            classBytes, kFirstChunk << std::min<std::size_t>(chunks.size(), kDoublings));
        chunks.push_back(std::make_unique_for_overwrite<std::byte[]>(bytesOfChunk));
        next = chunks.back().get();
        left = bytesOfChunk;
        chunkBytes += bytesOfChunk;
    }
    void* storage = next;
    next += classBytes;
    left -= classBytes;
    return storage;
}

void CELL_ITEM_POOL::Give(void* storage, std::size_t bytes) {
    if (storage == nullptr) return;
    const int size = ClassOf(bytes);
    if (size < 0) {
        ::operator delete(storage);
        return;
    }
    freeArrays[size] = new (storage) FREE_ARRAY{freeArrays[size]};
}
