#pragma once
// Movable memory blocks behind handles, as the clipboard exchanges them: a
// block is allocated, locked for a pointer, unlocked and freed; once handed
// to the clipboard, the clipboard owns and frees it. A stale handle finds
// nothing instead of touching freed memory.
#include <cstddef>

#include "platform/winsys/gdi/win_types.h"

namespace platform {

using HGLOBAL = HANDLE;

enum : UINT {
    GMEM_FIXED = 0x0000,
    GMEM_MOVEABLE = 0x0002,
    GMEM_ZEROINIT = 0x0040,
    GMEM_DDESHARE = 0x2000,
    GHND = GMEM_MOVEABLE | GMEM_ZEROINIT,
};

// Blocks larger than this are refused (null, ERROR_NOT_ENOUGH_MEMORY).
constexpr std::size_t kMaxGlobalBlockSize = 512u * 1024u * 1024u;

// Always zero-filled, whatever the flags.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
// Null for an unknown handle.
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);
// Null on success, the handle when it was unknown.
HGLOBAL GlobalFree(HGLOBAL block);

}  // namespace platform
