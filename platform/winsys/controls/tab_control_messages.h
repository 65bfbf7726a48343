#pragma once
// The tab control ("SysTabControl32"): one row of tabs above a page area.
#include "platform/winsys/controls/image_list.h"
#include "platform/winsys/gdi/win_types.h"

namespace platform {

inline constexpr const char16_t* WC_TABCONTROLW = u"SysTabControl32";

enum : UINT {
    TCIF_TEXT = 0x0001,
    TCIF_IMAGE = 0x0002,
    TCIF_PARAM = 0x0008,
    TCIF_STATE = 0x0010,
};

struct TCITEMW {
    UINT mask = 0;
    DWORD dwState = 0;
    DWORD dwStateMask = 0;
    char16_t* pszText = nullptr;
    int cchTextMax = 0;
    int iImage = -1;
    LPARAM lParam = 0;
};

enum : UINT { TCHT_NOWHERE = 0x0001, TCHT_ONITEMICON = 0x0002, TCHT_ONITEMLABEL = 0x0004 };

struct TCHITTESTINFO {
    POINT pt;
    UINT flags = 0;
};

enum : UINT {
    TCM_GETIMAGELIST = 0x1302,
    TCM_SETIMAGELIST = 0x1303,
    TCM_GETITEMCOUNT = 0x1304,
    TCM_DELETEITEM = 0x1308,
    TCM_DELETEALLITEMS = 0x1309,
    TCM_GETITEMRECT = 0x130A,
    TCM_GETCURSEL = 0x130B,
    TCM_SETCURSEL = 0x130C,
    TCM_HITTEST = 0x130D,
    TCM_ADJUSTRECT = 0x1328,
    TCM_GETCURFOCUS = 0x132F,
    TCM_SETCURFOCUS = 0x1330,
    TCM_GETITEMW = 0x133C,
    TCM_SETITEMW = 0x133D,
    TCM_INSERTITEMW = 0x133E,
};

enum : UINT {
    TCN_SELCHANGE = static_cast<UINT>(-551),
    // Answering TRUE keeps the current tab.
    TCN_SELCHANGING = static_cast<UINT>(-552),
};

}  // namespace platform
