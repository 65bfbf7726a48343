#pragma once
// Making sure the common control classes are there before a window of them
// is made by class name from outside the window system.
#include "platform/winsys/gdi/win_types.h"

namespace platform {

enum : DWORD {
    ICC_LISTVIEW_CLASSES = 0x0001,
    ICC_TREEVIEW_CLASSES = 0x0002,
    ICC_BAR_CLASSES = 0x0004,
    ICC_TAB_CLASSES = 0x0008,
    ICC_UPDOWN_CLASS = 0x0010,
    ICC_PROGRESS_CLASS = 0x0020,
    ICC_STANDARD_CLASSES = 0x4000,
};

struct INITCOMMONCONTROLSEX {
    DWORD dwSize = sizeof(INITCOMMONCONTROLSEX);
    DWORD dwICC = 0;
};

// Every standard class is registered at once, whatever the flags ask.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* request);

}  // namespace platform
