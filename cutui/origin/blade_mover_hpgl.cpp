#include "cutui/origin/blade_mover_hpgl.h"

#include "device/devices/mivo_device.h"
#include "platform/winsys/virtual_keys.h"
#include "ui/dialogs/dialog.h"

using namespace platform;

namespace {

constexpr UINT kKeyPlus = 43;

CQZ_MivoControlBladeMoverHpgl* PadOf(HWND window) {
    return reinterpret_cast<CQZ_MivoControlBladeMoverHpgl*>(
        GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT BladeMoverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CQZ_MivoControlBladeMoverHpgl* pad = PadOf(window);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(window, &paint);
        if (pad != nullptr) pad->Paint(dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(window);
        if (pad == nullptr) break;
        pad->OnPress(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam),
                     static_cast<std::uint32_t>(wParam));
        return 1;
    case WM_LBUTTONUP:
        SetFocus(window);
        if (pad == nullptr) break;
        pad->OnRelease();
        return 1;
    case WM_GETDLGCODE: return 4;
    case WM_ERASEBKGND:
    case WM_KEYUP: return 1;
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

CQZ_MivoControlBladeMoverHpgl::CQZ_MivoControlBladeMoverHpgl(CQZ_Dialog* ownerDialog,
                                                             CQZ_MivoDevice* jogDevice,
                                                             std::int32_t side)
    : owner(ownerDialog), device(jogDevice), size(side) {
    RegisterWindowClass();
    InitDrawSurface(&surface);
}

CQZ_MivoControlBladeMoverHpgl::~CQZ_MivoControlBladeMoverHpgl() {
    if (window != nullptr && PadOf(window) == this) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    FreeDrawSurface(&surface);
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
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    pressedPart = 0;
    previousPart = 0;
    pictures.Make(size);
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
    switch (key) {
    case VK_LEFT: Jog(BLADE_PAD_LEFT, StepModeFor(modifiers)); return true;
    case VK_UP: Jog(BLADE_PAD_UP, StepModeFor(modifiers)); return true;
    case VK_RIGHT: Jog(BLADE_PAD_RIGHT, StepModeFor(modifiers)); return true;
    case VK_DOWN: Jog(BLADE_PAD_DOWN, StepModeFor(modifiers)); return true;
    default: return false;
    }
}

void CQZ_MivoControlBladeMoverHpgl::Jog(std::int32_t part, std::int32_t step) {
    std::int32_t bit = 0;
    pressedPart = part;
    // The pad's left and right move the head along the device's y axis,
    // up and down along its x axis.
    switch (part) {
    case BLADE_PAD_LEFT:
        bit = JOG_REPORT_LEFT;
        if (device) device->JogPlusY(step);
        break;
    case BLADE_PAD_UP:
        bit = JOG_REPORT_UP;
        if (device) device->JogPlusX(step);
        break;
    case BLADE_PAD_RIGHT:
        bit = JOG_REPORT_RIGHT;
        if (device) device->JogMinusY(step);
        break;
    case BLADE_PAD_DOWN:
        bit = JOG_REPORT_DOWN;
        if (device) device->JogMinusX(step);
        break;
    default: return;
    }
    Redraw();
    std::int32_t x = 0, y = 0;
    if (device) device->GetHeadPosition(&x, &y);
    if (onPosition) onPosition(x, y, bit);
}

void CQZ_MivoControlBladeMoverHpgl::OnPress(std::int32_t x, std::int32_t y, std::uint32_t keys) {
    if (!active) return;
    std::int32_t modifiers = 0;
    if (keys & MK_SHIFT) modifiers |= JOG_MODIFIER_SHIFT;
    if (keys & MK_CONTROL) modifiers |= JOG_MODIFIER_CTRL;
    const BLADE_PAD_PART part = pictures.PartAt(x, y, mode);
    if (part == BLADE_PAD_CENTRE) {
        pressedPart = BLADE_PAD_CENTRE;
        Redraw();
        std::int32_t headX = 0, headY = 0;
        if (device) device->GetHeadPosition(&headX, &headY);
        if (onPosition) onPosition(headX, headY, JOG_REPORT_CENTRE);
    } else if (part != BLADE_PAD_NONE) {
        pressedPart = part;
        Redraw();
        const bool blocked =
            device != nullptr &&
            ((part == BLADE_PAD_LEFT && device->IsJogBlockedPlusY()) ||
             (part == BLADE_PAD_UP && device->IsJogBlockedPlusX()) ||
             (part == BLADE_PAD_RIGHT && device->IsJogBlockedMinusY()) ||
             (part == BLADE_PAD_DOWN && device->IsJogBlockedMinusX()));
        if (!blocked) Jog(part, StepModeFor(modifiers));
    }
    previousPart = pressedPart;
}

void CQZ_MivoControlBladeMoverHpgl::OnRelease() {
    if (pressedPart == 0) return;
    pressedPart = 0;
    Redraw();
}

void CQZ_MivoControlBladeMoverHpgl::Paint(HDC dc) {
    if (pictures.Size() <= 0) return;
    if (!SetupDrawSurface(&surface, size, size, DRAW_SURFACE_WINDOW) || surface.context == nullptr)
        return;
    pictures.Compose(surface.context, mode, static_cast<BLADE_PAD_PART>(pressedPart));
    cairo_surface_flush(surface.surface);
    BlitDrawSurface(&surface, 0, 0, dc, 0, 0, size, size);
}

void CQZ_MivoControlBladeMoverHpgl::OnJogKeyUp() {
    pressedPart = 0;
    Redraw();
}
