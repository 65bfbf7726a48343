#pragma once
// Menus: menu handles holding items (command id, text, separator, owner-drawn,
// check and grey states, default item, sub-menu, item data) and menu data;
// items are addressed by command id (searched through sub-menus) or by
// position. A menu bar is a menu attached to a top-level window with
// SetMenu; TrackPopupMenu(Ex) shows a menu as a pop-up in a modal loop.
// Destroying a menu destroys its sub-menus.
#include <string>

#include "platform/winsys/win_messages.h"

namespace platform {

class ResourceModule;

enum : UINT {
    MF_STRING = 0x0000,
    MF_ENABLED = 0x0000,
    MF_UNCHECKED = 0x0000,
    MF_BYCOMMAND = 0x0000,
    MF_GRAYED = 0x0001,
    MF_DISABLED = 0x0002,
    MF_BITMAP = 0x0004,
    MF_CHECKED = 0x0008,
    MF_POPUP = 0x0010,
    MF_MENUBARBREAK = 0x0020,
    MF_MENUBREAK = 0x0040,
    MF_HILITE = 0x0080,
    MF_OWNERDRAW = 0x0100,
    MF_BYPOSITION = 0x0400,
    MF_SEPARATOR = 0x0800,
    MF_DEFAULT = 0x1000,
    MF_RIGHTJUSTIFY = 0x4000,
};

enum : UINT {
    MFT_STRING = 0x0000,
    MFT_BITMAP = 0x0004,
    MFT_MENUBARBREAK = 0x0020,
    MFT_MENUBREAK = 0x0040,
    MFT_OWNERDRAW = 0x0100,
    MFT_RADIOCHECK = 0x0200,
    MFT_SEPARATOR = 0x0800,
    MFT_RIGHTORDER = 0x2000,
    MFT_RIGHTJUSTIFY = 0x4000,
};

enum : UINT {
    MFS_ENABLED = 0x0000,
    MFS_UNCHECKED = 0x0000,
    MFS_UNHILITE = 0x0000,
    MFS_GRAYED = 0x0003,
    MFS_DISABLED = 0x0003,
    MFS_CHECKED = 0x0008,
    MFS_HILITE = 0x0080,
    MFS_DEFAULT = 0x1000,
};

enum : UINT {
    MIIM_STATE = 0x0001,
    MIIM_ID = 0x0002,
    MIIM_SUBMENU = 0x0004,
    MIIM_CHECKMARKS = 0x0008,
    MIIM_TYPE = 0x0010,
    MIIM_DATA = 0x0020,
    MIIM_STRING = 0x0040,
    MIIM_BITMAP = 0x0080,
    MIIM_FTYPE = 0x0100,
};

struct MENUITEMINFOW {
    UINT cbSize = sizeof(MENUITEMINFOW);
    UINT fMask = 0;
    UINT fType = 0;
    UINT fState = 0;
    UINT wID = 0;
    HMENU hSubMenu = nullptr;
    HBITMAP hbmpChecked = nullptr;
    HBITMAP hbmpUnchecked = nullptr;
    ULONG_PTR dwItemData = 0;
    // In: the text to set. Out: a buffer of cch characters, or null to ask
    // for the length (cch then receives it).
    char16_t* dwTypeData = nullptr;
    UINT cch = 0;
    HBITMAP hbmpItem = nullptr;
};

enum : DWORD {
    MIM_MAXHEIGHT = 0x00000001,
    MIM_BACKGROUND = 0x00000002,
    MIM_HELPID = 0x00000004,
    MIM_MENUDATA = 0x00000008,
    MIM_STYLE = 0x00000010,
    MIM_APPLYTOSUBMENUS = 0x80000000,
};

struct MENUINFO {
    DWORD cbSize = sizeof(MENUINFO);
    DWORD fMask = 0;
    DWORD dwStyle = 0;
    UINT cyMax = 0;
    HBRUSH hbrBack = nullptr;
    DWORD dwContextHelpID = 0;
    ULONG_PTR dwMenuData = 0;
};

enum : UINT {
    TPM_LEFTBUTTON = 0x0000,
    TPM_LEFTALIGN = 0x0000,
    TPM_TOPALIGN = 0x0000,
    TPM_RIGHTBUTTON = 0x0002,
    TPM_CENTERALIGN = 0x0004,
    TPM_RIGHTALIGN = 0x0008,
    TPM_VCENTERALIGN = 0x0010,
    TPM_BOTTOMALIGN = 0x0020,
    TPM_NONOTIFY = 0x0080,
    TPM_RETURNCMD = 0x0100,
};

struct TPMPARAMS {
    UINT cbSize = sizeof(TPMPARAMS);
    RECT rcExclude;  // screen area the pop-up must not cover
};

// Flags in the high word of WM_MENUSELECT's wParam.
constexpr UINT kMenuSelectClosed = 0xFFFF;

// The menu resource `name` (an id or "#id") of a module (null: the
// program's, resource_access.h). A menu bar: its top-level
// entries are the bar's items and open their pop-ups.
HMENU LoadMenuW(HINSTANCE module, const char16_t* name);
// The same from any resource module (a language bundle, for instance).
HMENU LoadMenuFromModule(const ResourceModule& module, UINT id);

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

// `flags`: MF_* type and state bits, MF_BYPOSITION; `idOrSubMenu` is the
// command id, or the sub-menu with MF_POPUP. `text` is ignored for
// separators; for owner-drawn items it is the item data.
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrSubMenu, const char16_t* text);
BOOL InsertMenuW(HMENU menu, UINT item, UINT flags, UINT_PTR idOrSubMenu, const char16_t* text);
BOOL ModifyMenuW(HMENU menu, UINT item, UINT flags, UINT_PTR idOrSubMenu, const char16_t* text);
// Takes the item out; a sub-menu survives.
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags);
// Takes the item out and destroys its sub-menu.
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);
BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info);
BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info);
BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info);
// The previous check state (MF_CHECKED or MF_UNCHECKED), or -1.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
// The previous state (MF_ENABLED, MF_GRAYED, MF_DISABLED), or -1.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);
// -1 for a sub-menu item or a bad position.
UINT GetMenuItemID(HMENU menu, int position);
// Type and state flags; for a sub-menu item the item count in the high byte. -1 when missing.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuStringW(HMENU menu, UINT item, char16_t* buffer, int bufferCount, UINT flags);
HMENU GetSubMenu(HMENU menu, int position);
BOOL GetMenuInfo(HMENU menu, MENUINFO* info);
BOOL SetMenuInfo(HMENU menu, const MENUINFO* info);
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);
// The default item's id (or position), -1 when none.
UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags);

// The menu bar of a top-level window.
HMENU GetMenu(HWND window);
// Attaches (or, with null, removes) the bar and recomputes the frame.
BOOL SetMenu(HWND window, HMENU menu);
BOOL DrawMenuBar(HWND window);

// Shows `menu` as a pop-up at (x, y) in screen coordinates, owned by
// `owner`, which gets WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_MENUSELECT,
// WM_MEASUREITEM and WM_DRAWITEM (owner-drawn items) and WM_EXITMENULOOP.
// Runs a modal loop until an item is chosen or the pop-up is dismissed
// (Escape, a click elsewhere). With TPM_RETURNCMD it answers the chosen id
// or 0; otherwise it posts WM_COMMAND with the id to the owner and answers
// whether an item was chosen.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                    const RECT* ignored);
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS* params);
// Ends the pop-up the calling thread tracks, as if dismissed.
BOOL EndMenu();

}  // namespace platform
