#include "ui/controls/progress_bar.h"

#include "platform/winsys/controls/progress_messages.h"
#include "ui/controls/dialog_calls.h"

using namespace platform;

namespace {

constexpr LPARAM kMarqueeMs = 50;

}  // namespace

bool CQZ_ControlProgressBar::Create(CQZ_Dialog* parentDialog, std::uint32_t id, const RECT& rect,
                                    const char16_t*) {
    HWND parentWindow = DialogHwnd(parentDialog);
    return CreateControlWindow(parentWindow, id, rect, u"msctls_progress32", u"", 0) &&
           FinishCreate(parentWindow, id);
}

bool CQZ_ControlProgressBar::SetMarquee(bool on) {
    const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    if (on) {
        SetWindowLongW(window, GWL_STYLE, static_cast<LONG>(style | PBS_MARQUEE));
        SendMessageW(window, PBM_SETMARQUEE, 1, kMarqueeMs);
    } else {
        SetWindowLongW(window, GWL_STYLE, static_cast<LONG>(style & ~DWORD{PBS_MARQUEE}));
    }
    return true;
}
