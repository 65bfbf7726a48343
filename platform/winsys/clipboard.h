#pragma once
// The clipboard: one per process session, opened by one thread at a time,
// holding one memory block per format. Blocks handed to SetClipboardData
// belong to the clipboard from then on. Text is offered in the other text
// formats on request (UTF-16, and narrow text as UTF-8), so a reader finds
// whichever form it asks for. Windows registered with
// AddClipboardFormatListener get WM_CLIPBOARDUPDATE after every change.
//
// The display back end may carry the contents to and from the desktop's
// clipboard (display_backend.h); the headless back end keeps them in process.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/winsys/gdi/win_types.h"
#include "platform/winsys/global_memory.h"
#include "platform/winsys/win_messages.h"

namespace platform {

enum : UINT {
    CF_TEXT = 1,
    CF_BITMAP = 2,
    CF_OEMTEXT = 7,
    CF_DIB = 8,
    CF_UNICODETEXT = 13,
    CF_DIBV5 = 17,
};

// Ids given to registered format names.
constexpr UINT kFirstRegisteredClipboardFormat = 0xC000;
constexpr UINT kLastRegisteredClipboardFormat = 0xFFFF;

// False while another thread has it open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Frees every block; the opener becomes the owner. Needs the clipboard open.
BOOL EmptyClipboard();
// Needs the clipboard open; takes ownership of the block and replaces what
// the format held. Answers the block, or null on failure (the caller keeps
// the block then).
HANDLE SetClipboardData(UINT format, HANDLE block);
// Needs the clipboard open; the block stays the clipboard's.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
// Needs the clipboard open: the format after `format` (0 starts), 0 at the end.
UINT EnumClipboardFormats(UINT format);
int CountClipboardFormats();
// The same name (letter case aside) always gives the same id; 0 for an empty
// name or when the ids are used up.
UINT RegisterClipboardFormatW(const char16_t* name);
// The name of a registered format, cut to fit; 0 when the id is not one.
int GetClipboardFormatNameW(UINT format, char16_t* buffer, int bufferCount);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
DWORD GetClipboardSequenceNumber();
BOOL AddClipboardFormatListener(HWND window);
BOOL RemoveClipboardFormatListener(HWND window);

namespace winsys {

// One format's data as the display back end exchanges it. `name` is the
// registered name of a private format (empty for standard formats).
struct ClipboardItem {
    UINT format = 0;
    std::u16string name;
    std::vector<std::uint8_t> bytes;
};

// What the clipboard holds now (synthesised text forms left out).
std::vector<ClipboardItem> ClipboardContents();
// The back end reports that another program changed the desktop's
// clipboard: the contents are replaced (as soon as no thread has the
// clipboard open) and the listeners told. Registered formats are matched by
// name.
void DesktopClipboardChanged(const std::vector<ClipboardItem>& items);

}  // namespace winsys

}  // namespace platform
