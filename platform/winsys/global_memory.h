#pragma once
// Movable memory blocks behind handles, as the clipboard exchanges them: a
// block is allocated, locked for a pointer, unlocked and freed; once handed
// to the clipboard, the clipboard owns and frees it.
#include <cstddef>

#include "platform/winsys/win_types.h"

namespace platform {

using HGLOBAL = HANDLE;

enum : UINT { GMEM_FIXED = 0x0000, GMEM_MOVEABLE = 0x0002, GMEM_ZEROINIT = 0x0040 };

// Always zero-filled, whatever the flags.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
// The block's bytes (stable while the block lives); null for a null block.
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);
// Answers null on success.
HGLOBAL GlobalFree(HGLOBAL block);

}  // namespace platform
