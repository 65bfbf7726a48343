// The colour button: a swatch of its colour, and the colour picker on press.
#include <cstring>

#include "ui/controls/button.h"
#include "ui/controls/color_picker_service.h"
#include "ui/dialogs/dialog.h"

using namespace platform;

namespace {

CQZ_ColorPickerService*& Service() {
    static CQZ_ColorPickerService* service = nullptr;
    return service;
}

CQZ_Color* NewWhite() {
    auto* white = new CQZ_Color{};
    white->SetRgb(1, 1, 1);
    white->alpha = 1.0;
    white->model = 1;
    return white;
}

LRESULT ColorButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* button =
        reinterpret_cast<CQZ_ControlColorButton*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (button == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        button->OnPress();
        return 0;  // always swallowed
    }
    return CallWindowProcW(button->previousProc, window, message, wParam, lParam);
}

}  // namespace

void SetColorPickerService(CQZ_ColorPickerService* service) {
    Service() = service;
}

CQZ_ColorPickerService* GetColorPickerService() {
    return Service();
}

CQZ_ControlColorButton::CQZ_ControlColorButton(CQZ_Dialog* owner)
    : ownerDialog(owner), workingColor(NewWhite()), color{0, 0, 0, 0, 0, 0, 1, 1.0, 1} {}

CQZ_ControlColorButton::~CQZ_ControlColorButton() {
    ReleaseSwatch();
    delete workingColor;
    workingColor = nullptr;
    if (window != nullptr && previousProc != nullptr)
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc));
}

bool CQZ_ControlColorButton::Create(CQZ_Dialog* parent, std::uint32_t itemId, const RECT& rect,
                                    const char16_t* text) {
    HWND parentWindow = parent != nullptr ? parent->GetHwnd() : nullptr;
    if (!CreateControlWindow(parentWindow, itemId, rect, u"BUTTON", text,
                             BS_PUSHBUTTON | BS_BITMAP))
        return false;
    if (!OnAttached()) return false;
    return FinishCreate(parentWindow, itemId);
}

bool CQZ_ControlColorButton::OnAttached() {
    previousImage = reinterpret_cast<HANDLE>(SendMessageW(window, BM_GETIMAGE, IMAGE_BITMAP, 0));
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    previousProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ColorButtonProc)));
    SetColor(color, false);
    return true;
}

int CQZ_ControlColorButton::GetPreferredHeight() {
    return 16;
}

void CQZ_ControlColorButton::ReleaseSwatch() {
    if (swatch == nullptr) return;
    if (window != nullptr)
        SendMessageW(window, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(previousImage));
    DeleteObject(swatch);
    swatch = nullptr;
}

void CQZ_ControlColorButton::SetColor(const CQZ_Color& newColor, bool redraw) {
    mixed = false;
    color = newColor;
    ReleaseSwatch();
    RECT client{0, 0, 0, 0};
    ::platform::GetClientRect(window, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const DWORD rowSize = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    swatchHeader = BITMAPINFOHEADER{};
    swatchHeader.biWidth = width;
    swatchHeader.biHeight = height;
    swatchHeader.biBitCount = 24;
    swatchHeader.biCompression = BI_RGB;
    swatchHeader.biSizeImage = rowSize * static_cast<DWORD>(height);
    BITMAPINFO info;
    info.bmiHeader = swatchHeader;
    void* bits = nullptr;
    swatch = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (swatch == nullptr) return;
    const std::uint32_t colorRef = color.ToColorRef();
    // One continuous run of blue-green-red triples over the image size,
    // padding bytes included.
    auto* bytes = static_cast<std::uint8_t*>(bits);
    const DWORD pixels = swatchHeader.biSizeImage / 3;
    for (DWORD i = 0; i < pixels; ++i) {
        bytes[i * 3] = static_cast<std::uint8_t>(colorRef >> 16);
        bytes[i * 3 + 1] = static_cast<std::uint8_t>(colorRef >> 8);
        bytes[i * 3 + 2] = static_cast<std::uint8_t>(colorRef);
    }
    SyncBitmapFromMemory(swatch);
    previousImage = reinterpret_cast<HANDLE>(
        SendMessageW(window, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(swatch)));
    if (redraw) UpdateWindow(window);
}

void CQZ_ControlColorButton::OnPress() {
    if (locked) return;
    delete workingColor;
    workingColor = NewWhite();
    *workingColor = color;
    int result = 0;
    if (CQZ_ColorPickerService* service = GetColorPickerService())
        result = service->PickColor(GetParent(window), workingColor);
    OnPickerClosed(result);
    PostMessageW(GetParent(window), WM_COMMAND, itemId, reinterpret_cast<LPARAM>(window));
}

void CQZ_ControlColorButton::OnPickerClosed(int result) {
    if (result == 1 && workingColor != nullptr) SetColor(*workingColor, true);
    delete workingColor;
    workingColor = nullptr;
}
