// Telling the program's windows that the desktop's look changed: the
// messages the standard look's windows expect, then a repaint of everything.
#include <vector>

#include "platform/winsys/backend/display_backend.h"
#include "platform/winsys/internal/window_store.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/win_messages.h"
#include "platform/winsys/window_styles.h"

namespace platform::winsys {

void DesktopLookChanged() {
    std::vector<HWND> tops;
    {
        WindowGuard guard(WindowLock());
        for (const Window* top : DesktopLocked()->children) tops.push_back(top->handle);
    }
    // Posted to windows of other threads, so a busy thread holds up no one.
    for (HWND top : tops) {
        SendNotifyMessageW(top, WM_SYSCOLORCHANGE, 0, 0);
        SendNotifyMessageW(top, WM_SETTINGCHANGE, 0, 0);
    }
    RedrawWindow(nullptr, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

}  // namespace platform::winsys
