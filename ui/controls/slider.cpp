#include "ui/controls/slider.h"

#include "platform/winsys/controls/trackbar_messages.h"
#include "ui/controls/dialog_calls.h"

using namespace platform;

bool CQZ_ControlSlider::Create(CQZ_Dialog* parentDialog, std::uint32_t id, const RECT& rect,
                               const char16_t*) {
    HWND parentWindow = DialogHwnd(parentDialog);
    if (!CreateControlWindow(parentWindow, id, rect, u"msctls_trackbar32", u"", 0, 0, this))
        return false;
    return FinishCreate(parentWindow, id);
}

void CQZ_ControlSlider::StepBy(int amount) {
    const auto current = static_cast<int>(SendMessageW(window, TBM_GETPOS, 0, 0));
    SendMessageW(window, TBM_SETPOS, true, current + amount);
}

void CQZ_ControlSlider::Redraw() {}
