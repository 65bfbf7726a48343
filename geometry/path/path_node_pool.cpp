// Where path nodes live: cells of one pool with ids, in every build, since a
// node's links are the ids of its neighbours. Sanitized builds give the pool
// a quarantine: the address checker then still catches a deleted node in
// use, which a quickly reused cell would hide.
#include <new>

#include "geometry/path/cell_pool.h"
#include "geometry/path/path_node.h"
#include "platform/core/address_checker.h"

std::uintptr_t g_pathNodeBlocks[kPathNodeBlockSlots] = {};

namespace {

constexpr std::size_t kNodesPerBlock = kPathNodeBlockBytes / sizeof(PATH_NODE);
static_assert(std::size_t{1} << kPathNodeCellBits >= kNodesPerBlock &&
                  std::size_t{1} << (kPathNodeCellBits - 1) < kNodesPerBlock,
              "an id's cell bits number one block's cells");

#ifdef ZV_ADDRESS_CHECKER
// Freed nodes wait behind this many later frees (2.5 MiB of cells).
constexpr std::size_t kQuarantinedNodes = std::size_t{64} * 1024;
#else
constexpr std::size_t kQuarantinedNodes = 0;
#endif

// Never destroyed: nodes may still be freed while the process exits.
CELL_POOL& NodePool() {
    static auto* pool =
        new CELL_POOL(sizeof(PATH_NODE), kNodesPerBlock,
                      CELL_ID_TABLE{g_pathNodeBlocks, kPathNodeBlockSlots}, kQuarantinedNodes);
    return *pool;
}

}  // namespace

// PATH_NODE is final, so size is always one cell's.
void* PATH_NODE::operator new([[maybe_unused]] std::size_t size) {
    return NodePool().Allocate();
}

void PATH_NODE::operator delete(void* node, [[maybe_unused]] std::size_t size) {
    NodePool().Free(node);
}

bool PATH_NODE::PathNodeIsPooled(const PATH_NODE* node) {
    return NodePool().Holds(node);
}

std::size_t ReleaseUnusedPathNodeMemory() {
    CELL_POOL& pool = NodePool();
    return pool.ReleaseUnusedBlocks() * pool.BlockBytes();
}
