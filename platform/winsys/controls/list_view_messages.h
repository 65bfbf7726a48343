/*
 * Gives the list view and its parent a common vocabulary of styles, messages, notification codes
 * and the structures that travel with them. The parent sends LVM_ messages, with item and column
 * structures whose mask tells which fields count. The list reports back with LVN_ codes and
 * structures that begin with an NMHDR. Custom drawing runs both ways: the parent writes colours
 * into the structure and answers with CDRF_ bits. The numbers are those of Win32, so changing one
 * breaks code that relies on them.
 */
#pragma once
// The list view ("SysListView32") in report mode: columns over rows of items
// and sub-items, with state images (check boxes), small images, selection,
// scrolling, custom drawing by the parent and rows the parent draws itself.
#include "platform/winsys/controls/image_list.h"
#include "platform/winsys/win_messages.h"

namespace platform {

inline constexpr const char16_t* WC_LISTVIEWW = u"SysListView32";

enum : DWORD {
    // LVS_ICON is zero, so testing it with & never succeeds; it is the absence of the other view
    // bits.
    LVS_ICON = 0x0000,
    LVS_REPORT = 0x0001,
    LVS_SINGLESEL = 0x0004,
    LVS_SHOWSELALWAYS = 0x0008,
    // The parent draws each row (WM_DRAWITEM) at the height it gives
    // (WM_MEASUREITEM).
    LVS_OWNERDRAWFIXED = 0x0400,
    LVS_NOCOLUMNHEADER = 0x4000,
};

enum : DWORD {
    // A separate set from the LVS_ styles, with overlapping values: 0x0004 is check boxes here but
    // single selection there. Test these against ListState::exStyle, not GWL_STYLE.
    LVS_EX_GRIDLINES = 0x0001,
    LVS_EX_CHECKBOXES = 0x0004,
    LVS_EX_FULLROWSELECT = 0x0020,
};

enum : UINT {
    LVIF_TEXT = 0x0001,
    LVIF_IMAGE = 0x0002,
    LVIF_PARAM = 0x0004,
    LVIF_STATE = 0x0008,
    LVIF_INDENT = 0x0010,
};

enum : UINT {
    // Flags and a four-bit image number share one word: 0x2003 is focused, selected and state
    // image 2.
    LVIS_FOCUSED = 0x0001,
    LVIS_SELECTED = 0x0002,
    LVIS_STATEIMAGEMASK = 0xF000,
};
// The index is not limited: anything above 15 spills past LVIS_STATEIMAGEMASK.
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT index) {
    return index << 12;
}

struct LVITEMW {
    UINT mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    UINT stateMask = 0;
    char16_t* pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    LPARAM lParam = 0;
    int iIndent = 0;
};

enum : UINT {
    LVCF_FMT = 0x0001,
    LVCF_WIDTH = 0x0002,
    LVCF_TEXT = 0x0004,
    LVCF_SUBITEM = 0x0008,
    LVCF_IMAGE = 0x0010,  // iImage holds the column's image
};
enum : int { LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2 };

struct LVCOLUMNW {
    UINT mask = 0;
    int fmt = LVCFMT_LEFT;
    int cx = 0;
    char16_t* pszText = nullptr;
    int cchTextMax = 0;
    int iSubItem = 0;
    int iImage = 0;  // in the small image list
};

enum : UINT {
    LVNI_ALL = 0x0000,
    LVNI_FOCUSED = 0x0001,
    LVNI_SELECTED = 0x0002,
    LVNI_ABOVE = 0x0100,
    LVNI_BELOW = 0x0200,
};

enum : int { LVIR_BOUNDS = 0, LVIR_ICON = 1, LVIR_LABEL = 2, LVIR_SELECTBOUNDS = 3 };
enum : WPARAM { LVSIL_NORMAL = 0, LVSIL_SMALL = 1, LVSIL_STATE = 2 };

enum : UINT {
    LVHT_NOWHERE = 0x0001,
    LVHT_ONITEMICON = 0x0002,
    LVHT_ONITEMLABEL = 0x0004,
    LVHT_ONITEMSTATEICON = 0x0008,
    // The union is 0x000E, meant for testing with &. Press compares with a single part by equality
    // instead.
    LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON,
};

struct LVHITTESTINFO {
    POINT pt;
    UINT flags = 0;
    // Starts as a miss, so code that fills in only some fields does not point at row 0 by
    // accident.
    int iItem = -1;
    int iSubItem = 0;
};

enum : UINT {
    LVM_SETBKCOLOR = 0x1001,
    LVM_GETIMAGELIST = 0x1002,
    LVM_SETIMAGELIST = 0x1003,
    LVM_GETITEMCOUNT = 0x1004,
    LVM_DELETEITEM = 0x1008,
    LVM_DELETEALLITEMS = 0x1009,
    LVM_GETNEXTITEM = 0x100C,
    LVM_GETITEMRECT = 0x100E,
    LVM_HITTEST = 0x1012,
    LVM_ENSUREVISIBLE = 0x1013,
    LVM_SCROLL = 0x1014,
    LVM_REDRAWITEMS = 0x1015,
    LVM_DELETECOLUMN = 0x101C,
    LVM_GETCOLUMNWIDTH = 0x101D,
    LVM_SETCOLUMNWIDTH = 0x101E,
    LVM_GETTOPINDEX = 0x1027,
    LVM_GETCOUNTPERPAGE = 0x1028,
    LVM_UPDATE = 0x102A,
    LVM_SETITEMSTATE = 0x102B,
    LVM_GETITEMSTATE = 0x102C,
    LVM_GETSELECTEDCOUNT = 0x1032,
    LVM_SETEXTENDEDLISTVIEWSTYLE = 0x1036,
    LVM_GETEXTENDEDLISTVIEWSTYLE = 0x1037,
    LVM_GETSUBITEMRECT = 0x1038,
    LVM_SUBITEMHITTEST = 0x1039,
    LVM_GETITEMW = 0x104B,
    LVM_SETITEMW = 0x104C,
    LVM_INSERTITEMW = 0x104D,
    LVM_GETCOLUMNW = 0x105F,
    LVM_SETCOLUMNW = 0x1060,
    LVM_INSERTCOLUMNW = 0x1061,
    LVM_GETITEMTEXTW = 0x1073,
    LVM_SETITEMTEXTW = 0x1074,
};

// Codes are negative numbers stored unsigned: -100 becomes 0xFFFFFF9C. Compare them as UINT.
enum : UINT {
    // Answering TRUE refuses the change.
    LVN_ITEMCHANGING = static_cast<UINT>(-100),
    LVN_ITEMCHANGED = static_cast<UINT>(-101),
    LVN_INSERTITEM = static_cast<UINT>(-102),
    LVN_DELETEITEM = static_cast<UINT>(-103),
    // Answering TRUE spares the LVN_DELETEITEM of each item.
    LVN_DELETEALLITEMS = static_cast<UINT>(-104),
    LVN_COLUMNCLICK = static_cast<UINT>(-108),
    LVN_ITEMACTIVATE = static_cast<UINT>(-114),
    LVN_KEYDOWN = static_cast<UINT>(-155),
};

struct NMLISTVIEW {
    // Must stay the first member: a handler receives a pointer to the NMHDR and casts it to the
    // whole structure.
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction;
    LPARAM lParam = 0;
};

struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction;
    LPARAM lParam = 0;
    UINT uKeyFlags = 0;
};

// The control type of WM_DRAWITEM and WM_MEASUREITEM for owner-drawn rows.
enum : UINT { ODT_LISTVIEW = 102 };

struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey = 0;
    UINT flags = 0;
};

// Custom drawing (NM_CUSTOMDRAW), shared by the list and tree views.
enum : DWORD {
    CDDS_PREPAINT = 0x00000001,
    CDDS_POSTPAINT = 0x00000002,
    CDDS_ITEM = 0x00010000,
    CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT,
    CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT,
    // Combined with CDDS_ITEMPREPAINT for a single cell, which gives 0x00030001.
    CDDS_SUBITEM = 0x00020000,
};
enum : LRESULT {
    CDRF_DODEFAULT = 0x00,
    CDRF_NEWFONT = 0x02,
    CDRF_SKIPDEFAULT = 0x04,
    CDRF_NOTIFYPOSTPAINT = 0x10,
    // This and the next flag share a value; the stage being answered decides. After CDDS_PREPAINT
    // it asks for rows, after CDDS_ITEMPREPAINT for the cells of that row.
    CDRF_NOTIFYITEMDRAW = 0x20,
    CDRF_NOTIFYSUBITEMDRAW = 0x20,
};
enum : UINT { CDIS_SELECTED = 0x0001, CDIS_FOCUS = 0x0010 };

struct NMCUSTOMDRAW {
    NMHDR hdr;
    DWORD dwDrawStage = 0;
    HDC hdc = nullptr;
    RECT rc;
    ULONG_PTR dwItemSpec = 0;
    UINT uItemState = 0;
    LPARAM lItemlParam = 0;
};

struct NMLVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    // CLR_DEFAULT means the parent chose no colour and the list uses its own.
    COLORREF clrText = CLR_DEFAULT;
    COLORREF clrTextBk = CLR_DEFAULT;
    int iSubItem = 0;
};

}  // namespace platform
