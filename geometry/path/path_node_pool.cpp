// Where path nodes live: cells of one pool, or plain allocations when the
// address checker is built in (its quarantine catches a freed node in use,
// which a quickly reused cell would hide).
#include <new>

#include "geometry/path/cell_pool.h"
#include "geometry/path/path_node.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_PLAIN_NODE_ALLOCATION 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZV_PLAIN_NODE_ALLOCATION 1
#endif

namespace {

#ifndef ZV_PLAIN_NODE_ALLOCATION
// 1,024 nodes a block: 64 KiB.
constexpr std::size_t kNodesPerBlock = 1024;

// Never destroyed: nodes may still be freed while the process exits.
CELL_POOL& NodePool() {
    static auto* pool = new CELL_POOL(sizeof(PATH_NODE), kNodesPerBlock);
    return *pool;
}
#endif

}  // namespace

void* PATH_NODE::operator new([[maybe_unused]] std::size_t size) {
#ifndef ZV_PLAIN_NODE_ALLOCATION
    if (size == sizeof(PATH_NODE)) return NodePool().Allocate();
#endif
    return ::operator new(size);
}

void PATH_NODE::operator delete(void* node, [[maybe_unused]] std::size_t size) {
#ifndef ZV_PLAIN_NODE_ALLOCATION
    if (size == sizeof(PATH_NODE)) return NodePool().Free(node);
#endif
    ::operator delete(node);
}

std::size_t ReleaseUnusedPathNodeMemory() {
#ifndef ZV_PLAIN_NODE_ALLOCATION
    CELL_POOL& pool = NodePool();
    return pool.ReleaseUnusedBlocks() * pool.BlockBytes();
#else
    return 0;
#endif
}
