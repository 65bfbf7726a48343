#pragma once
// The clipboard: one per process in the headless back end. Data travels in
// movable memory blocks as on Windows: the caller allocates a block, hands it
// to SetClipboardData (the clipboard then owns it) and reads blocks back
// through GetClipboardData without owning them.
#include "platform/winsys/global_memory.h"

namespace platform {

enum : UINT { CF_TEXT = 1, CF_UNICODETEXT = 13 };

// Only one window (or the thread, with a null window) holds the clipboard
// open at a time; false while another holds it.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Frees every block held; the opener becomes the owner.
BOOL EmptyClipboard();
// Takes ownership of the block (the old block of that format is freed);
// answers the block, or null when the clipboard is not open.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The block of that format (owned by the clipboard), or null.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);

}  // namespace platform
