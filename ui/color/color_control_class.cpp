#include "ui/color/color_control_class.h"

#include <mutex>
#include <set>
#include <string>

using namespace platform;

void RegisterPickerControlClass(const char16_t* className, WNDPROC proc, HBRUSH background) {
    static std::mutex lock;
    static std::set<std::u16string> registered;
    std::lock_guard<std::mutex> guard(lock);
    if (!registered.insert(className).second) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = 0;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.hbrBackground = background;
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
}

CQZ_ControlColorPickerSurface::CQZ_ControlColorPickerSurface(COLOR_PICKER_HOST* host)
    : dialog(host) {
    InitDrawSurface(&surface);
}

CQZ_ControlColorPickerSurface::~CQZ_ControlColorPickerSurface() {
    FreeDrawSurface(&surface);
    DestroyWindow();
}

bool CQZ_ControlColorPickerSurface::OnAttached() {
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(static_cast<CQZ_Control*>(this)));
    return true;
}

void CQZ_ControlColorPickerSurface::Present(HDC dc) {
    BlitDrawSurface(&surface, 0, 0, dc, 0, 0, surface.right - surface.left,
                    surface.bottom - surface.top);
}
