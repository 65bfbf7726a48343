// The "STATIC" class: text (left, centred, right, with or without word
// wrap and '&' prefixes), icons and bitmaps, filled rectangles, frames and
// etched lines; with SS_NOTIFY it reports clicks to its parent.
#include <string>

#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/control_paint.h"
#include "platform/winsys/controls/control_state.h"
#include "platform/winsys/controls/standard_controls.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/gdi/gdi_icons.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/gdi/gdi_text.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/system_metrics.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "platform/winsys/window_position.h"

namespace platform {

namespace {

// Copying is forbidden because the destructor may free the image, and two copies would free it
// twice.
struct StaticState {
    StaticState(HWND window, const CREATESTRUCTW&) : window(window) {}
    ~StaticState();
    StaticState(const StaticState&) = delete;
    StaticState& operator=(const StaticState&) = delete;
    void Paint(HDC dc);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    HWND window;
    HFONT font = nullptr;
    HANDLE image = nullptr;
    WPARAM imageKind = IMAGE_ICON;
    bool ownsImage = false;  // loaded from the creation text
};

StaticState* StateOf(HWND window) {
    return winsys::ControlStateOf<StaticState>(window);
}

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
}

// The caller has already selected the font and obtained the brush. Types without a case of their
// own, plain left-aligned text among them, wrap and expand tabs.
void PaintText(HWND window, HDC dc, const RECT& client, DWORD style, HBRUSH background) {
    FillRect(dc, &client, background);
    UINT format = 0;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: format = DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format = DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE: format = DT_SINGLELINE; break;
    case SS_LEFTNOWORDWRAP: format = DT_EXPANDTABS; break;
    default: format = DT_WORDBREAK | DT_EXPANDTABS; break;
    }
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    if (style & SS_ENDELLIPSIS) format |= DT_END_ELLIPSIS;
    const std::u16string text = WindowText(window);
    // Transparent mode keeps the character cells from painting over the parent's brush; the old
    // mode is put back at the end.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    if (IsWindowEnabled(window)) {
        // The cast is sound as long as the format never includes DT_CALCRECT, with which DrawTextW
        // would write to the rectangle. Enabled text uses whatever colour the device context
        // holds.
        DrawTextW(dc, text.c_str(), -1, const_cast<RECT*>(&client), format);
    } else {
        const COLORREF old = SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        DrawTextW(dc, text.c_str(), -1, const_cast<RECT*>(&client), format);
        SetTextColor(dc, old);
    }
    SetBkMode(dc, oldMode);
}

void PaintImage(HWND window, HDC dc, const RECT& client, DWORD style, HBRUSH background) {
    const StaticState* state = StateOf(window);
    FillRect(dc, &client, background);
    const SIZE size = ControlImageSize(state->image, state->imageKind);
    int x = client.left;
    int y = client.top;
    // Centres in both directions: an image 32 wide in a client 100 wide starts at 34. For an image
    // larger than the client the offset turns negative, so it is cut on both sides.
    if (style & SS_CENTERIMAGE) {
        x += (RectWidth(client) - size.cx) / 2;
        y += (RectHeight(client) - size.cy) / 2;
    }
    DrawControlImage(dc, state->image, state->imageKind, x, y);
}

// Etched lines draw a single edge, at the top or the left of the client, however large the control
// is. The default case stands for the etched frame, since Paint passes no other kinds here.
void PaintShape(HDC dc, const RECT& client, DWORD kind) {
    RECT area = client;
    switch (kind) {
    case SS_BLACKRECT: FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOWFRAME)); break;
    case SS_GRAYRECT: FillRect(dc, &area, GetSysColorBrush(COLOR_BTNSHADOW)); break;
    case SS_WHITERECT: FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW)); break;
    case SS_BLACKFRAME: FrameRect(dc, &area, GetSysColorBrush(COLOR_WINDOWFRAME)); break;
    case SS_GRAYFRAME: FrameRect(dc, &area, GetSysColorBrush(COLOR_BTNSHADOW)); break;
    case SS_WHITEFRAME: FrameRect(dc, &area, GetSysColorBrush(COLOR_WINDOW)); break;
    case SS_ETCHEDHORZ: DrawEdge(dc, &area, EDGE_ETCHED, BF_TOP); break;
    case SS_ETCHEDVERT: DrawEdge(dc, &area, EDGE_ETCHED, BF_LEFT); break;
    default: DrawEdge(dc, &area, EDGE_ETCHED, BF_RECT); break;  // SS_ETCHEDFRAME
    }
}

void StaticState::Paint(HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    const DWORD style = StyleOf(window);
    const DWORD kind = style & SS_TYPEMASK;
    // Selected before the kinds are told apart, so that text and owner-drawn items both find the
    // font in place. The old one is restored at the end, after every branch.
    HGDIOBJ oldFont = SelectObject(
        dc, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    if (kind >= SS_BLACKRECT && kind <= SS_WHITEFRAME && kind != SS_ICON) {
        PaintShape(dc, client, kind);
    } else if (kind >= SS_ETCHEDHORZ && kind <= SS_ETCHEDFRAME) {
        PaintShape(dc, client, kind);
    } else {
        // Only the kinds that show a background ask the parent for a brush; the shapes above use
        // system colours.
        HBRUSH background = ParentBackgroundBrush(window, dc, WM_CTLCOLORSTATIC);
        if (kind == SS_ICON || kind == SS_BITMAP) {
            PaintImage(window, dc, client, style, background);
        } else if (kind == SS_OWNERDRAW) {
            // The parent draws into this same device context. The record can live on the stack
            // because SendMessageW returns only after the parent has handled it.
            DRAWITEMSTRUCT item;
            item.CtlType = ODT_STATIC;
            item.CtlID = static_cast<UINT>(GetDlgCtrlID(window));
            item.itemAction = ODA_DRAWENTIRE;
            item.hwndItem = window;
            item.hDC = dc;
            item.rcItem = client;
            SendMessageW(GetParent(window), WM_DRAWITEM, item.CtlID,
                         reinterpret_cast<LPARAM>(&item));
        } else {
            PaintText(window, dc, client, style, background);
        }
    }
    // Drawn last so that the content does not cover the edge.
    if (style & SS_SUNKEN) DrawEdge(dc, &client, BDR_SUNKENOUTER, BF_RECT);
    SelectObject(dc, oldFont);
}

// Without SS_NOTIFY the parent hears nothing. The control's identifier and the code share wParam,
// so the identifier is cut to 16 bits.
void Notify(HWND window, WORD code) {
    if (!(StyleOf(window) & SS_NOTIFY)) return;
    SendMessageW(GetParent(window), WM_COMMAND,
                 MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(window)), code),
                 reinterpret_cast<LPARAM>(window));
}

// An image static made with text names its image resource: "#id" or a name.
void LoadImageFromText(HWND window, const CREATESTRUCTW* create) {
    // Runs from WM_CREATE and uses the creation record, which carries the module and the resource
    // name. Other kinds and empty names leave the control without an image.
    const DWORD kind = static_cast<DWORD>(create->style) & SS_TYPEMASK;
    if ((kind != SS_ICON && kind != SS_BITMAP) || create->lpszName == nullptr ||
        create->lpszName[0] == 0)
        return;
    StaticState* state = StateOf(window);
    state->imageKind = kind == SS_ICON ? IMAGE_ICON : IMAGE_BITMAP;
    state->image = LoadControlImage(create->hInstance, create->lpszName, state->imageKind);
    // Ownership is claimed only when loading succeeded, so the destructor never frees a null
    // image.
    state->ownsImage = state->image != nullptr;
    if (state->image != nullptr && !(create->style & (SS_CENTERIMAGE | SS_REALSIZEIMAGE))) {
        // Sized to the image, as a template's icon item expects.
        const SIZE size = ControlImageSize(state->image, state->imageKind);
        // Only the size changes; position, stacking order and activation are left as they were.
        SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Answers the previous image, which then belongs to the caller even when
// the static loaded it itself.
LRESULT SetImage(HWND window, WPARAM kind, HANDLE image) {
    StaticState* state = StateOf(window);
    HANDLE previous = state->image;
    // Cleared for both images: the old one passes to the caller with the answer, and the new one
    // remains the caller's to free. Leaving it set would make the destructor destroy an image that
    // the program still owns.
    state->ownsImage = false;
    state->image = image;
    state->imageKind = kind;
    InvalidateRect(window, nullptr, true);
    return reinterpret_cast<LRESULT>(previous);
}

StaticState::~StaticState() {
    // Only an image loaded from the creation text can still be owned here, and its kind selects
    // how it is destroyed.
    if (ownsImage) DestroyControlImage(image, imageKind);
}

LRESULT StaticState::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        LoadImageFromText(window, reinterpret_cast<const CREATESTRUCTW*>(lParam));
        return 0;
    case WM_SETFONT:
        // The handle is borrowed: it is never deleted here, so the program must keep the font
        // alive while the control uses it. Null brings back the default font at the next paint.
        font = reinterpret_cast<HFONT>(wParam);
        if (lParam) InvalidateRect(window, nullptr, true);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font);
    case WM_SETTEXT:
    case WM_ENABLE: {
        // The default procedure runs first, so that the new text or enabled state is in place
        // before the repaint that reads it.
        const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        InvalidateRect(window, nullptr, true);
        return result;
    }
    case WM_GETDLGCODE: return DLGC_STATIC;
    // A static without SS_NOTIFY lets the mouse through to the window of the same thread beneath
    // it. With SS_NOTIFY it counts as client area, which is what makes the click cases below
    // reachable.
    case WM_NCHITTEST: return (StyleOf(window) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN: Notify(window, STN_CLICKED); return 0;
    case WM_LBUTTONDBLCLK: Notify(window, STN_DBLCLK); return 0;
    case STM_SETICON: return SetImage(window, IMAGE_ICON, reinterpret_cast<HANDLE>(wParam));
    // Answers 0 while the control holds a bitmap, so a caller never takes one kind of handle for
    // the other.
    case STM_GETICON: return imageKind == IMAGE_ICON ? reinterpret_cast<LRESULT>(image) : 0;
    case STM_SETIMAGE: return SetImage(window, wParam, reinterpret_cast<HANDLE>(lParam));
    case STM_GETIMAGE: return imageKind == wParam ? reinterpret_cast<LRESULT>(image) : 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

namespace winsys {

void RegisterStaticClass() {
    // CS_DBLCLKS is what makes Windows-style double-click messages arrive; without it STN_DBLCLK
    // would never be sent.
    RegisterControlClass<StaticState>(u"STATIC", CS_DBLCLKS,
                                      LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
}

}  // namespace winsys

}  // namespace platform
