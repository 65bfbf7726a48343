#include "ui/controls/slider.h"

#include "platform/winsys/controls/trackbar_messages.h"
#include "ui/controls/dialog_calls.h"

using namespace platform;

bool CQZ_ControlSlider::Create(CQZ_Dialog* parentDialog, std::uint32_t id, const RECT& rect,
                               const char16_t*) {
    if (window != nullptr) return false;
    HWND parentWindow = DialogHwnd(parentDialog);
    HWND made = CreateWindowExW(0, u"msctls_trackbar32", u"", WS_CHILD | WS_VISIBLE, rect.left,
                                rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                parentWindow, reinterpret_cast<HMENU>(std::uintptr_t{id}),
                                GetModuleHandleW(nullptr), this);
    if (made == nullptr) {
        lastError = GetLastError();
        return false;
    }
    window = made;
    return FinishCreate(parentWindow, id);
}

void CQZ_ControlSlider::StepBy(int amount) {
    const auto current = static_cast<int>(SendMessageW(window, TBM_GETPOS, 0, 0));
    SendMessageW(window, TBM_SETPOS, true, current + amount);
}

void CQZ_ControlSlider::Redraw() {}
