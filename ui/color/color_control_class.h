#pragma once
// The window classes of the colour picker's controls: registered once per
// process with the arrow cursor, no icon, class style 0 and the given
// background brush; each window finds its control through GWLP_USERDATA,
// and only a control whose window is this window is used.
#include "platform/winsys/winsys.h"
#include "ui/color/color_picker_host.h"
#include "ui/controls/control.h"
#include "ui/draw/draw_surface.h"

// The controls' own background, COLORREF 0x97D5B3.
constexpr platform::COLORREF kPickerControlBackground = 0x97D5B3;

void RegisterPickerControlClass(const char16_t* className, platform::WNDPROC proc,
                                platform::HBRUSH background);

template <class Control>
Control* PickerControlOf(platform::HWND window) {
    auto* control = reinterpret_cast<CQZ_Control*>(
        platform::GetWindowLongPtrW(window, platform::GWLP_USERDATA));
    auto* typed = dynamic_cast<Control*>(control);
    return typed != nullptr && typed->window == window ? typed : nullptr;
}

// Signed client coordinates of a mouse message.
inline platform::POINT MousePoint(platform::LPARAM lParam) {
    return platform::POINT{static_cast<short>(lParam & 0xFFFF),
                           static_cast<short>((lParam >> 16) & 0xFFFF)};
}

// What every picker control has: a drawing surface it renders into before
// copying it to the window, and the dialog it reports to.
class CQZ_ControlColorPickerSurface : public CQZ_Control {
public:
    explicit CQZ_ControlColorPickerSurface(COLOR_PICKER_HOST* host);
    ~CQZ_ControlColorPickerSurface() override;

    // Stores the control in the window's user data.
    bool OnAttached() override;
    // Copies the surface to the device context at 0, 0.
    virtual void Present(platform::HDC dc);

    DRAW_SURFACE surface;
    COLOR_PICKER_HOST* dialog;
};
