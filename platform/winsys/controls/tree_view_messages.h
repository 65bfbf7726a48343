/*
 * Defines the contract between a tree view and the code that uses it: TVM_ messages carry requests
 * in, TVN_ codes report changes out, and the structures travel with them by pointer. Items are
 * named by an opaque handle, so a caller never needs their layout. Flag sets such as TVIF_ say
 * which fields of a structure count in a given call. The numbers and the order of structure
 * members match the Win32 common controls, so neither can be rearranged without breaking callers
 * built to that layout.
 */
#pragma once
// The tree view ("SysTreeView32"): items under items, expanded and
// collapsed, with one selected item, a drop highlight for drag targets, and
// notifications as the user selects, expands and drags.
#include "platform/winsys/controls/image_list.h"
#include "platform/winsys/win_messages.h"

namespace platform {

inline constexpr const char16_t* WC_TREEVIEWW = u"SysTreeView32";

// Left incomplete here: a pointer to it is enough for a typed handle, and the item's fields stay
// out of callers' reach.
struct TREEITEM_;
using HTREEITEM = TREEITEM_*;

// These four are markers cast from small negative numbers, not addresses of items. Compare against
// them before treating a handle as an item, and never dereference them.
inline HTREEITEM const TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x10000));
inline HTREEITEM const TVI_FIRST =
    reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFF));
inline HTREEITEM const TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFE));
inline HTREEITEM const TVI_SORT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFD));

enum : DWORD {
    TVS_HASBUTTONS = 0x0001,
    TVS_HASLINES = 0x0002,
    TVS_LINESATROOT = 0x0004,
    TVS_DISABLEDRAGDROP = 0x0010,
    TVS_SHOWSELALWAYS = 0x0020,
    TVS_FULLROWSELECT = 0x1000,
};

enum : UINT {
    TVIF_TEXT = 0x0001,
    TVIF_IMAGE = 0x0002,
    TVIF_PARAM = 0x0004,
    TVIF_STATE = 0x0008,
    TVIF_HANDLE = 0x0010,
    TVIF_SELECTEDIMAGE = 0x0020,
    TVIF_CHILDREN = 0x0040,
};

enum : UINT {
    TVIS_SELECTED = 0x0002,
    TVIS_DROPHILITED = 0x0008,
    TVIS_BOLD = 0x0010,
    TVIS_EXPANDED = 0x0020,
    TVIS_EXPANDEDONCE = 0x0040,
};

struct TVITEMW {
    UINT mask = 0;
    HTREEITEM hItem = nullptr;
    UINT state = 0;
    UINT stateMask = 0;
    char16_t* pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    int iSelectedImage = 0;
    int cChildren = 0;
    LPARAM lParam = 0;
};

struct TVINSERTSTRUCTW {
    HTREEITEM hParent = nullptr;
    HTREEITEM hInsertAfter = nullptr;
    TVITEMW item;
};

enum : UINT {
    TVHT_NOWHERE = 0x0001,
    TVHT_ONITEMICON = 0x0002,
    TVHT_ONITEMLABEL = 0x0004,
    TVHT_ONITEMINDENT = 0x0008,
    TVHT_ONITEMBUTTON = 0x0010,
    TVHT_ONITEMRIGHT = 0x0020,
    // The icon and label bits together, 0x0006. A button, the indent or the space right of the
    // label does not match it.
    TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL,
};

// The caller fills pt in client coordinates; TreeHitTest overwrites flags and hItem, even on a
// miss.
struct TVHITTESTINFO {
    POINT pt;
    UINT flags = 0;
    HTREEITEM hItem = nullptr;
};

using PFNTVCOMPARE = int (*)(LPARAM first, LPARAM second, LPARAM sortData);

struct TVSORTCB {
    HTREEITEM hParent = nullptr;
    PFNTVCOMPARE lpfnCompare = nullptr;
    LPARAM lParam = 0;
};

// TVE_TOGGLE is both other bits together, so testing for TVE_EXPAND with & alone also matches a
// toggle.
enum : WPARAM { TVE_COLLAPSE = 0x0001, TVE_EXPAND = 0x0002, TVE_TOGGLE = 0x0003 };

enum : WPARAM {
    TVGN_ROOT = 0x0000,
    TVGN_NEXT = 0x0001,
    TVGN_PREVIOUS = 0x0002,
    TVGN_PARENT = 0x0003,
    TVGN_CHILD = 0x0004,
    TVGN_FIRSTVISIBLE = 0x0005,
    TVGN_NEXTVISIBLE = 0x0006,
    TVGN_PREVIOUSVISIBLE = 0x0007,
    TVGN_DROPHILITE = 0x0008,
    TVGN_CARET = 0x0009,
    TVGN_LASTVISIBLE = 0x000A,
};

enum : WPARAM { TVSIL_NORMAL = 0, TVSIL_STATE = 2 };

enum : UINT {
    TVM_DELETEITEM = 0x1101,
    TVM_EXPAND = 0x1102,
    TVM_GETITEMRECT = 0x1104,
    TVM_GETCOUNT = 0x1105,
    TVM_GETINDENT = 0x1106,
    TVM_SETINDENT = 0x1107,
    TVM_GETIMAGELIST = 0x1108,
    TVM_SETIMAGELIST = 0x1109,
    TVM_GETNEXTITEM = 0x110A,
    TVM_SELECTITEM = 0x110B,
    TVM_GETVISIBLECOUNT = 0x1110,
    TVM_HITTEST = 0x1111,
    TVM_SORTCHILDREN = 0x1113,
    TVM_ENSUREVISIBLE = 0x1114,
    TVM_SORTCHILDRENCB = 0x1115,
    TVM_SETITEMHEIGHT = 0x111B,
    TVM_GETITEMHEIGHT = 0x111C,
    TVM_GETITEMSTATE = 0x1127,
    TVM_INSERTITEMW = 0x1132,
    TVM_GETITEMW = 0x113E,
    TVM_SETITEMW = 0x113F,
};

enum : UINT {
    // Codes are negative numbers stored unsigned: -402 becomes 4294966894, so compare them as
    // UINT.
    TVN_SELCHANGEDA = static_cast<UINT>(-402),
    TVN_KEYDOWN = static_cast<UINT>(-412),
    // Answering TRUE keeps the current selection.
    TVN_SELCHANGINGW = static_cast<UINT>(-450),
    TVN_SELCHANGEDW = static_cast<UINT>(-451),
    // Answering TRUE keeps the item as it is.
    TVN_ITEMEXPANDINGW = static_cast<UINT>(-454),
    TVN_ITEMEXPANDEDW = static_cast<UINT>(-455),
    TVN_BEGINDRAGW = static_cast<UINT>(-456),
    TVN_DELETEITEMW = static_cast<UINT>(-458),
};

// How a selection changed (NMTREEVIEWW action).
enum : UINT { TVC_UNKNOWN = 0, TVC_BYMOUSE = 1, TVC_BYKEYBOARD = 2 };

// hdr has to stay first, because a receiver gets an NMHDR pointer and casts it to the whole
// structure.
struct NMTREEVIEWW {
    NMHDR hdr;
    UINT action = 0;
    TVITEMW itemOld;
    TVITEMW itemNew;
    POINT ptDrag;
};

struct NMTVKEYDOWN {
    NMHDR hdr;
    WORD wVKey = 0;
    UINT flags = 0;
};

}  // namespace platform
