#pragma once
// How a path node's links find their nodes. Every node lives in a cell of
// the node pool, whose blocks are aligned to their 64 KiB size and listed in
// one table; a node's id is its block's slot in that table and its cell in
// the block, so a link takes 28 bits where a pointer took 64.

#include <cstddef>
#include <cstdint>

// Bytes of a node pool block, and the alignment of each.
inline constexpr std::size_t kPathNodeBlockBytes = std::size_t{64} * 1024;
// Bits of an id that number the cell within its block (1,638 cells of 40
// bytes, the first the block's header), and bits of a whole id.
inline constexpr unsigned kPathNodeCellBits = 11;
inline constexpr unsigned kPathNodeIdBits = 28;
inline constexpr std::size_t kPathNodeBlockSlots = std::size_t{1}
                                                   << (kPathNodeIdBits - kPathNodeCellBits);

// Each block's address by slot, 0 for a free slot. Written under the pool's
// lock before any cell of the block is handed out, read without one. Slot 0
// never holds a block, so id 0 reads back as no node.
extern std::uintptr_t g_pathNodeBlocks[kPathNodeBlockSlots];
