#include "ui/controls/drop_list_fit.h"

#include <map>

#include "platform/winsys/monitors.h"
#include "platform/winsys/win_messages.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"

using namespace platform;

namespace {

// The combo boxes' own procedures, by window.
std::map<HWND, WNDPROC>& FittedLists() {
    static std::map<HWND, WNDPROC> procs;
    return procs;
}

void MoveInsideWorkArea(HWND list) {
    RECT dropped{};
    GetWindowRect(list, &dropped);
    HMONITOR monitor = MonitorFromWindow(list, MONITOR_DEFAULTTONULL);
    if (monitor == nullptr) monitor = MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (monitor == nullptr || !GetMonitorInfoW(monitor, &info)) return;
    const int workWidth = info.rcWork.right - info.rcWork.left;
    if (dropped.right <= workWidth) return;
    SetWindowPos(list, nullptr, dropped.left - (dropped.right - workWidth), dropped.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT FittedListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto found = FittedLists().find(hwnd);
    if (found == FittedLists().end()) return DefWindowProcW(hwnd, message, wParam, lParam);
    const WNDPROC previous = found->second;
    if (message == WM_CTLCOLORLISTBOX && lParam != 0) MoveInsideWorkArea(reinterpret_cast<HWND>(lParam));
    if (message == WM_NCDESTROY) {
        FittedLists().erase(found);
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
    return CallWindowProcW(previous, hwnd, message, wParam, lParam);
}

}  // namespace

void KeepDropListOnMonitor(HWND comboBox) {
    if (comboBox == nullptr || FittedLists().count(comboBox) != 0) return;
    FittedLists()[comboBox] =
        reinterpret_cast<WNDPROC>(GetWindowLongPtrW(comboBox, GWLP_WNDPROC));
    SetWindowLongPtrW(comboBox, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FittedListProc));
}
