#include "platform/winsys/system_metrics.h"

#include "platform/winsys/backend/display_backend.h"
#include "platform/winsys/gdi/gdi_icons.h"
#include "platform/winsys/internal/monitor_list.h"
#include "platform/winsys/internal/window_store.h"

namespace platform {

using namespace winsys;

namespace {

int ScreenMetric(int index) {
    WindowGuard guard(WindowLock());
    const auto& monitors = MonitorsLocked();
    const RECT primary = monitors.front().bounds;
    const RECT work = monitors.front().workArea;
    const RECT virtualScreen = VirtualScreenLocked();
    switch (index) {
    case SM_CXSCREEN: return RectWidth(primary);
    case SM_CYSCREEN: return RectHeight(primary);
    case SM_CXFULLSCREEN: return RectWidth(work);
    case SM_CYFULLSCREEN: return RectHeight(work) - 23;
    case SM_CXMAXIMIZED: return RectWidth(work) + 8;
    case SM_CYMAXIMIZED: return RectHeight(work) + 8;
    case SM_CXMAXTRACK: return RectWidth(virtualScreen) + 12;
    case SM_CYMAXTRACK: return RectHeight(virtualScreen) + 12;
    case SM_XVIRTUALSCREEN: return virtualScreen.left;
    case SM_YVIRTUALSCREEN: return virtualScreen.top;
    case SM_CXVIRTUALSCREEN: return RectWidth(virtualScreen);
    case SM_CYVIRTUALSCREEN: return RectHeight(virtualScreen);
    case SM_CMONITORS: return static_cast<int>(monitors.size());
    default: return 0;
    }
}

}  // namespace

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_CXFOCUSBORDER:
    case SM_CYFOCUSBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return kSystemIconSize;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 20;
    case SM_CYSMCAPTION: return 17;
    case SM_CXMIN:
    case SM_CXMINTRACK: return 136;
    case SM_CYMIN:
    case SM_CYMINTRACK: return 39;
    case SM_CXSIZE: return 36;
    case SM_CYSIZE: return 22;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 15;
    case SM_CXPADDEDBORDER: return 0;
    default: return ScreenMetric(index);
    }
}

BOOL SystemParametersInfoW(UINT action, UINT /*uiParam*/, void* pvParam, UINT /*winIni*/) {
    if (pvParam == nullptr) return false;
    switch (action) {
    case SPI_GETWORKAREA: {
        WindowGuard guard(WindowLock());
        *static_cast<RECT*>(pvParam) = MonitorsLocked().front().workArea;
        return true;
    }
    case SPI_GETWHEELSCROLLLINES: *static_cast<UINT*>(pvParam) = 3; return true;
    default: SetLastError(ERROR_INVALID_PARAMETER); return false;
    }
}

BOOL MessageBeep(UINT kind) {
    Backend().Beep(kind);
    return true;
}

}  // namespace platform
