/*
 * Keeps zero-filled memory blocks in one handle table and looks the handle up again on each call.
 * GlobalLock hands out the address of the block's own vector, which stays put because the vector
 * is not resized after allocation.
 */
#include "platform/winsys/global_memory.h"

#include <memory>
#include <new>
#include <vector>

#include "platform/core/handle_table.h"

namespace platform {

namespace {

struct GlobalBlock {
    HGLOBAL handle = nullptr;
    std::vector<std::uint8_t> bytes;  // one byte at least, so every block has an address
    std::size_t size = 0;
    int locks = 0;
};

HandleTable<GlobalBlock>& Blocks() {
    static HandleTable<GlobalBlock> table(0x6000000);
    return table;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT /*flags*/, std::size_t bytes) {
    if (bytes > kMaxGlobalBlockSize) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto block = std::make_shared<GlobalBlock>();
    try {
        // A request for 0 bytes stores one, while `size` stays 0 for GlobalSize to report.
        block->bytes.assign(bytes == 0 ? 1 : bytes, 0);
        block->size = bytes;
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return Blocks().Add(std::move(block));
}

void* GlobalLock(HGLOBAL handle) {
    std::shared_ptr<GlobalBlock> block = Blocks().Find(handle);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    ++block->locks;
    return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL handle) {
    std::shared_ptr<GlobalBlock> block = Blocks().Find(handle);
    if (!block || block->locks == 0) return false;
    // True while locks remain: after two locks the first unlock answers true and the second false.
    return --block->locks > 0;
}

std::size_t GlobalSize(HGLOBAL handle) {
    std::shared_ptr<GlobalBlock> block = Blocks().Find(handle);
    // 0 can mean an unknown handle or a block allocated with no bytes.
    return block ? block->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
    if (!Blocks().Remove(handle, [](const GlobalBlock&) { return false; })) {
        SetLastError(ERROR_INVALID_HANDLE);
        return handle;
    }
    return nullptr;
}

}  // namespace platform
