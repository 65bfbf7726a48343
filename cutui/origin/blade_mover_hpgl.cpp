#include "cutui/origin/blade_mover_hpgl.h"

#include "device/devices/mivo_device.h"
#include "platform/winsys/virtual_keys.h"
#include "ui/dialogs/dialog.h"

using namespace platform;

namespace {

constexpr UINT kKeyPlus = 43;

LRESULT BladeMoverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE: return 4;
    case WM_ERASEBKGND:
    case WM_KEYUP: return 1;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

CQZ_MivoControlBladeMoverHpgl::CQZ_MivoControlBladeMoverHpgl(CQZ_Dialog* ownerDialog,
                                                             CQZ_MivoDevice* jogDevice,
                                                             std::int32_t side)
    : owner(ownerDialog), device(jogDevice), size(side) {
    RegisterWindowClass();
}

void CQZ_MivoControlBladeMoverHpgl::RegisterWindowClass() {
    static const bool registered = [] {
        static HBRUSH background = CreateSolidBrush(RGB(179, 213, 151));
        WNDCLASSEXW windowClass{};
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = &BladeMoverProc;
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
        windowClass.hbrBackground = background;
        windowClass.lpszClassName = kBladeMoverClassName;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

bool CQZ_MivoControlBladeMoverHpgl::AttachToDlgItem(std::uint32_t itemId, HWND parentWindow) {
    window = GetDlgItem(parentWindow, static_cast<int>(itemId));
    if (window == nullptr) return false;
    SetWindowPos(window, nullptr, 0, 0, size, size, SWP_NOMOVE | SWP_NOZORDER);
    pressedPart = 0;
    return true;
}

void CQZ_MivoControlBladeMoverHpgl::SetActive(bool value) {
    active = value;
    Enable(value);
}

void CQZ_MivoControlBladeMoverHpgl::Enable(bool enable) {
    if (window) EnableWindow(window, enable);
}

void CQZ_MivoControlBladeMoverHpgl::Redraw() {
    if (window) InvalidateRect(window, nullptr, true);
}

std::int32_t CQZ_MivoControlBladeMoverHpgl::StepModeFor(std::int32_t modifiers) {
    const bool shift = modifiers & JOG_MODIFIER_SHIFT;
    const bool ctrl = modifiers & JOG_MODIFIER_CTRL;
    if (ctrl) return shift ? 0 : 1;
    return shift ? 3 : 2;
}

bool CQZ_MivoControlBladeMoverHpgl::OnJogKey(std::uint32_t key, std::int32_t modifiers) {
    if (!active) return true;
    if (key == VK_RETURN || key == kKeyPlus || key == VK_ESCAPE) {
        if (owner && owner->GetHwnd())
            SendMessageW(owner->GetHwnd(), WM_COMMAND, key == VK_ESCAPE ? IDCANCEL : IDOK, 0);
        return true;
    }
    const std::int32_t step = StepModeFor(modifiers);
    std::int32_t bit = 0;
    // The pad's left and right move the head along the device's y axis,
    // up and down along its x axis.
    switch (key) {
    case VK_LEFT:
        pressedPart = 4;
        bit = JOG_REPORT_LEFT;
        if (device) device->JogPlusY(step);
        break;
    case VK_UP:
        pressedPart = 1;
        bit = JOG_REPORT_UP;
        if (device) device->JogPlusX(step);
        break;
    case VK_RIGHT:
        pressedPart = 3;
        bit = JOG_REPORT_RIGHT;
        if (device) device->JogMinusY(step);
        break;
    case VK_DOWN:
        pressedPart = 2;
        bit = JOG_REPORT_DOWN;
        if (device) device->JogMinusX(step);
        break;
    default: return false;
    }
    Redraw();
    std::int32_t x = 0, y = 0;
    if (device) device->GetHeadPosition(&x, &y);
    if (onPosition) onPosition(x, y, bit);
    return true;
}

void CQZ_MivoControlBladeMoverHpgl::OnJogKeyUp() {
    pressedPart = 0;
    Redraw();
}
