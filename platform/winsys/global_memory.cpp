#include "platform/winsys/global_memory.h"

#include "platform/winsys/global_block.h"

namespace platform {

HGLOBAL GlobalAlloc(UINT /*flags*/, std::size_t bytes) {
    auto* block = new winsys::GlobalBlock;
    block->bytes.resize(bytes);  // zeroed whatever the flags say
    return block;
}

void* GlobalLock(HGLOBAL block) {
    if (block == nullptr) return nullptr;
    auto* b = static_cast<winsys::GlobalBlock*>(block);
    return b->bytes.empty() ? static_cast<void*>(b) : b->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL block) {
    return block != nullptr;
}

std::size_t GlobalSize(HGLOBAL block) {
    return block == nullptr ? 0 : static_cast<winsys::GlobalBlock*>(block)->bytes.size();
}

HGLOBAL GlobalFree(HGLOBAL block) {
    delete static_cast<winsys::GlobalBlock*>(block);
    return nullptr;
}

}  // namespace platform
