// The Layers section's icon buttons with their hover face.
#include "panels/layers/layers_button.h"

#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/input.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "ui/controls/subclass.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

namespace {

constexpr int kFaceSize = 24;

HICON LoadFace(std::uint32_t id) {
    return static_cast<HICON>(LoadImageW(ProgramInstance(), MAKEINTRESOURCEW(id), IMAGE_ICON,
                                         kFaceSize, kFaceSize, LR_DEFAULTCOLOR));
}

// A kind without a case of its own gets the new layer icon.
std::uint32_t KindIconId(std::int32_t kind) {
    switch (kind) {
    case LAYERS_BUTTON_NEW_FOLDER: return res::IDI_LAYERS_NEW_FOLDER;
    case LAYERS_BUTTON_DELETE: return res::IDI_LAYERS_DELETE;
    default: return res::IDI_LAYERS_NEW_LAYER;
    }
}

// Nulls the caller's handle, so the same member can be released again on a later attach or in the
// destructor.
void Release(HICON& icon) {
    if (icon != nullptr) DestroyIcon(icon);
    icon = nullptr;
}

}  // namespace

CQZ_MivoLayersButton::CQZ_MivoLayersButton(CQZ_MivoLayersUI* layers, std::int32_t buttonKind)
    : owner(layers), kind(buttonKind) {}

CQZ_MivoLayersButton::~CQZ_MivoLayersButton() {
    // The window's user data points at this object, so its messages must stop going through
    // ButtonProc before the object is gone.
    if (window != nullptr && previousProc != nullptr) RestoreWindowProc(window, previousProc);
    Release(kindIcon);
    Release(hoverIcon);
    Release(pressedIcon);
}

bool CQZ_MivoLayersButton::OnAttached() {
    // Set before subclassing, because ButtonProc finds its object through the user data.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Subclassing the same window twice would store ButtonProc as its own predecessor, and each
    // forwarded message would then call itself without end.
    if (previousProc == nullptr) previousProc = SubclassWindow(window, ButtonProc);
    pressed = false;
    hover = false;
    // Attaching again loads fresh icons, so the handles from the last time are released first.
    Release(kindIcon);
    Release(hoverIcon);
    Release(pressedIcon);
    kindIcon = LoadFace(KindIconId(kind));
    hoverIcon = LoadFace(res::IDI_QUICKBAR_HOVER);
    pressedIcon = LoadFace(res::IDI_QUICKBAR_PRESSED);
    return true;
}

void CQZ_MivoLayersButton::DrawLayersButton(const DRAWITEMSTRUCT& item, HBRUSH background) {
    HDC dc = item.hDC;
    if (background != nullptr) FillRect(dc, &item.rcItem, background);
    if ((item.itemState & ODS_SELECTED) != 0) pressed = !pressed;
    const int x = item.rcItem.left, y = item.rcItem.top;
    // The hover face goes down before the kind icon, which would otherwise be covered by it. An
    // icon that failed to load is skipped.
    if (hover && hoverIcon != nullptr)
        DrawIconEx(dc, x, y, hoverIcon, kFaceSize, kFaceSize, 0, nullptr, DI_NORMAL);
    if (kindIcon != nullptr)
        DrawIconEx(dc, x, y, kindIcon, kFaceSize, kFaceSize, 0, nullptr, DI_NORMAL);
}

LRESULT CQZ_MivoLayersButton::ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* button = reinterpret_cast<CQZ_MivoLayersButton*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Without an object or a stored predecessor there is nothing to forward to, so the default
    // procedure answers.
    if (button == nullptr || button->previousProc == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_LBUTTONDOWN: button->pressed = true; break;
    case WM_MOUSEMOVE:
        if (!button->hover) {
            TRACKMOUSEEVENT request;
            request.dwFlags = TME_LEAVE;
            request.hwndTrack = window;
            // Hover turns on only once a leave message has been arranged, since that message is
            // what clears it. After a failed request the next move tries again.
            if (TrackMouseEvent(&request)) button->hover = true;
        }
        InvalidateRect(window, nullptr, 0);
        break;
    case WM_MOUSELEAVE:
        button->hover = false;
        InvalidateRect(window, nullptr, 0);
        // The previous procedure still sees the leave message, but its result is dropped and 1 is
        // returned.
        CallWindowProcW(button->previousProc, window, message, wParam, lParam);
        return 1;
    default: break;
    }
    // Presses and moves are only noted above; the previous procedure still has to handle them for
    // the button to work as one.
    return CallWindowProcW(button->previousProc, window, message, wParam, lParam);
}
