#include "platform/winsys/system_metrics.h"

#include <atomic>
#include <iterator>

#include "platform/winsys/display_backend.h"
#include "platform/winsys/monitors_internal.h"
#include "platform/winsys/window_store.h"

namespace platform {

using namespace winsys;

namespace {

constexpr COLORREF kSystemColors[] = {
    RGB(200, 200, 200),  // COLOR_SCROLLBAR
    RGB(0, 0, 0),        // COLOR_BACKGROUND
    RGB(153, 180, 209),  // COLOR_ACTIVECAPTION
    RGB(191, 205, 219),  // COLOR_INACTIVECAPTION
    RGB(240, 240, 240),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(100, 100, 100),  // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(0, 0, 0),        // COLOR_CAPTIONTEXT
    RGB(180, 180, 180),  // COLOR_ACTIVEBORDER
    RGB(244, 247, 252),  // COLOR_INACTIVEBORDER
    RGB(171, 171, 171),  // COLOR_APPWORKSPACE
    RGB(0, 120, 215),    // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(240, 240, 240),  // COLOR_BTNFACE
    RGB(160, 160, 160),  // COLOR_BTNSHADOW
    RGB(109, 109, 109),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(105, 105, 105),  // COLOR_3DDKSHADOW
    RGB(227, 227, 227),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(181, 181, 181),  // 25 (unused)
    RGB(0, 102, 204),    // COLOR_HOTLIGHT
    RGB(185, 209, 234),  // COLOR_GRADIENTACTIVECAPTION
    RGB(215, 228, 242),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(51, 153, 255),   // COLOR_MENUHILIGHT
    RGB(240, 240, 240),  // COLOR_MENUBAR
};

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
    case SM_CYCURSOR: return 32;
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

COLORREF GetSysColor(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kSystemColors))) return 0;
    return kSystemColors[index];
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

namespace {

std::atomic<int> screenDpi{96};

}  // namespace

int ScreenDpi() {
    return screenDpi;
}

void SetScreenDpi(int dpi) {
    screenDpi = dpi > 0 ? dpi : 96;
}

BOOL MessageBeep(UINT kind) {
    Backend().Beep(kind);
    return true;
}

}  // namespace platform
