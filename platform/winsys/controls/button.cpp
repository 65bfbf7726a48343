// The "BUTTON" class: push and default push buttons, check boxes (two and
// three states, automatic or not), radio buttons, group boxes, owner-drawn
// buttons, and push-like check and radio buttons, with text or an image.
#include <memory>

#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/control_paint.h"
#include "platform/winsys/controls/control_state.h"
#include "platform/winsys/controls/standard_controls.h"
#include "platform/winsys/desktop_look_chrome.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/gdi/gdi_icons.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/gdi/gdi_text.h"
#include "platform/winsys/input.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/system_metrics.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "platform/winsys/window_position.h"

namespace platform {

namespace {

// What one button window remembers beyond its text and style. The style is not cached: it is read
// from the window at each use, so BM_SETSTYLE can turn one kind of button into another while it
// lives.
struct ButtonState {
    ButtonState(HWND window, const CREATESTRUCTW&) : window(window) {}
    void Paint(HDC dc);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    HWND window;
    WPARAM check = BST_UNCHECKED;
    bool pushed = false;    // held down by the mouse or the space bar
    bool tracking = false;  // the mouse holds the capture
    bool focused = false;
    HFONT font = nullptr;
    // Held but never destroyed by the button; `imageKind` tells how to read the handle.
    HANDLE image = nullptr;
    WPARAM imageKind = IMAGE_BITMAP;
};

ButtonState* StateOf(HWND window) {
    return winsys::ControlStateOf<ButtonState>(window);
}

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
}

DWORD KindOf(DWORD style) {
    return style & BS_TYPEMASK;
}

bool IsCheckKind(DWORD kind) {
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
           kind == BS_AUTO3STATE;
}

bool IsRadioKind(DWORD kind) {
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

// BS_PUSHLIKE matters only for check and radio kinds, which then keep their behaviour and change
// only their look.
bool DrawsAsPushButton(DWORD style) {
    const DWORD kind = KindOf(style);
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_PUSHBOX ||
           kind == BS_USERBUTTON ||
           ((style & BS_PUSHLIKE) && (IsCheckKind(kind) || IsRadioKind(kind)));
}

void Redraw(HWND window) {
    // A group box paints no background of its own: a new caption or state
    // is drawn over the parent's background and the controls it frames.
    HWND parent = GetParent(window);
    if (KindOf(StyleOf(window)) == BS_GROUPBOX && parent != nullptr) {
        RECT area;
        GetClientRect(window, &area);
        // The rectangle is passed as its two corner points, which turns it into the parent's
        // coordinates.
        MapWindowPoints(window, parent, reinterpret_cast<POINT*>(&area), 2);
        RedrawWindow(parent, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return;
    }
    InvalidateRect(window, nullptr, false);
}

// Changes the mark without telling the parent; the notification belongs to Click. On kinds that
// have no mark it does nothing.
void SetCheck(HWND window, WPARAM check) {
    ButtonState* state = StateOf(window);
    const DWORD style = StyleOf(window);
    const DWORD kind = KindOf(style);
    if (!IsCheckKind(kind) && !IsRadioKind(kind)) return;
    // Only the three-state kinds can hold the third state; elsewhere it becomes a plain check.
    if (check == BST_INDETERMINATE && kind != BS_3STATE && kind != BS_AUTO3STATE)
        check = BST_CHECKED;
    if (IsRadioKind(kind)) {
        // The checked radio button of a group is the one Tab reaches.
        const DWORD newStyle = check == BST_CHECKED ? style | WS_TABSTOP : style & ~WS_TABSTOP;
        if (newStyle != style) SetWindowLongW(window, GWL_STYLE, static_cast<LONG>(newStyle));
    }
    if (state->check != check) {
        state->check = check;
        Redraw(window);
    }
}

// The automatic radio buttons of the window's group, itself excluded, are cleared.
void ClearOtherRadios(HWND window) {
    HWND parent = GetParent(window);
    if (parent == nullptr) return;
    // Walks back to the sibling that carries WS_GROUP, or to the first sibling when none does.
    HWND first = window;
    while (!(GetWindowLongW(first, GWL_STYLE) & WS_GROUP)) {
        HWND previous = GetWindow(first, GW_HWNDPREV);
        if (previous == nullptr) break;
        first = previous;
    }
    for (HWND sibling = first; sibling != nullptr; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        const DWORD style = static_cast<DWORD>(GetWindowLongW(sibling, GWL_STYLE));
        // The next WS_GROUP opens another group. The first window is exempt because it normally
        // carries the style itself.
        if (sibling != first && (style & WS_GROUP)) break;
        if (sibling == window || KindOf(style) != BS_AUTORADIOBUTTON) continue;
        // Going through the message lets the sibling run its own SetCheck, so it also loses
        // WS_TABSTOP and repaints.
        SendMessageW(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// What a completed click does, whether it came from the mouse, the space bar or BM_CLICK. The
// kinds that are not automatic only notify, and leave it to the program to set the mark.
void Click(HWND window) {
    ButtonState* state = StateOf(window);
    switch (KindOf(StyleOf(window))) {
    case BS_AUTOCHECKBOX:
        SetCheck(window, state->check == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED);
        break;
    // Cycles unchecked (0), checked (1), indeterminate (2) and back to 0.
    case BS_AUTO3STATE: SetCheck(window, (state->check + 1) % 3); break;
    case BS_AUTORADIOBUTTON:
        SetCheck(window, BST_CHECKED);
        ClearOtherRadios(window);
        break;
    default: break;
    }
    // Comes after the marks are updated, so a parent that asks for BM_GETCHECK while handling it
    // sees the new state.
    winsys::NotifyParentCommand(window, BN_CLICKED);
}

void SetPushed(HWND window, bool pushed) {
    ButtonState* state = StateOf(window);
    // Held keys and mouse moves repeat the same value; leaving early spares a repaint for each of
    // them.
    if (state->pushed == pushed) return;
    state->pushed = pushed;
    Redraw(window);
}

bool CursorInside(HWND window, LPARAM lParam) {
    RECT client;
    GetClientRect(window, &client);
    // The coordinates are signed: while the mouse is captured it can be left of or above the
    // window, which gives negative values.
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    return PtInRect(&client, point) != 0;
}

UINT TextFormat(DWORD style, UINT horizontalDefault) {
    UINT format = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER;
    // BS_CENTER is BS_LEFT and BS_RIGHT together, so it serves as the mask as well. With neither
    // bit set the caller's default applies: centred for push buttons, left for check and radio
    // buttons.
    switch (style & BS_CENTER) {
    case BS_LEFT: format |= DT_LEFT; break;
    case BS_RIGHT: format |= DT_RIGHT; break;
    case BS_CENTER: format |= DT_CENTER; break;
    default: format |= horizontalDefault; break;
    }
    return format;
}

// Text or image inside `area`; answers the rectangle the content covers.
RECT DrawContent(HWND window, HDC dc, const RECT& area, UINT horizontalDefault, bool disabled) {
    const ButtonState* state = StateOf(window);
    const DWORD style = StyleOf(window);
    if ((style & (BS_BITMAP | BS_ICON)) && state->image != nullptr) {
        const SIZE size = ControlImageSize(state->image, state->imageKind);
        // An image 32 wide in an area 100 wide starts 34 from its left edge.
        int x = area.left + (RectWidth(area) - size.cx) / 2;
        if (horizontalDefault == DT_LEFT) x = area.left;
        const int y = area.top + (RectHeight(area) - size.cy) / 2;
        // An icon's line art is drawn for a light face: on a dark desktop's
        // face its greys are turned over, its colours kept.
        HICON turned = state->imageKind == IMAGE_ICON && DesktopLookIsDark()
                           ? MakeIconForDarkChrome(static_cast<HICON>(state->image))
                           : nullptr;
        // The turned icon is a copy made for this one drawing and is destroyed right after it.
        // When none could be made, the original is drawn.
        if (turned != nullptr) {
            DrawControlImage(dc, turned, IMAGE_ICON, x, y);
            DestroyIcon(turned);
        } else {
            DrawControlImage(dc, state->image, state->imageKind, x, y);
        }
        return RECT{x, y, x + size.cx, y + size.cy};
    }
    const std::u16string text = WindowText(window);
    const UINT format = TextFormat(style, horizontalDefault);
    RECT measured = area;
    // DT_CALCRECT only measures, and may change the rectangle's size; the position inside `area`
    // is worked out below.
    DrawTextW(dc, text.c_str(), -1, &measured, (format & ~DT_VCENTER) | DT_CALCRECT);
    DrawControlText(dc, text.c_str(), area, format, disabled);
    // Where the text landed, for the focus rectangle.
    const int width = RectWidth(measured);
    const int height = RectHeight(measured);
    int left = area.left;
    // DT_LEFT is 0 and cannot be tested as a bit, so left is the starting value and the other two
    // override it.
    if (format & DT_CENTER) left = area.left + (RectWidth(area) - width) / 2;
    if (format & DT_RIGHT) left = area.right - width;
    const int top = (format & DT_VCENTER) ? area.top + (RectHeight(area) - height) / 2 : area.top;
    return RECT{left, top, left + width, top + height};
}

void PaintPushButton(HWND window, HDC dc, const RECT& client, bool disabled) {
    const ButtonState* state = StateOf(window);
    const DWORD style = StyleOf(window);
    ParentBackgroundBrush(window, dc, WM_CTLCOLORBTN);
    // A push-like check or radio button stays down while it is checked or indeterminate; being
    // pressed takes precedence over that look.
    const bool latched = (style & BS_PUSHLIKE) && state->check != BST_UNCHECKED;
    const bool isDefault = KindOf(style) == BS_DEFPUSHBUTTON;
    const ButtonFace face = state->pushed ? ButtonFace::Pushed
                            : latched     ? ButtonFace::Latched
                                          : ButtonFace::Raised;
    RECT area = DrawPushButtonFace(dc, client, face, isDefault);
    DrawContent(window, dc, area, DT_CENTER, disabled);
    if (state->focused) {
        RECT focus = client;
        InflateRect(&focus, isDefault ? -4 : -3, isDefault ? -4 : -3);
        DrawFocusRect(dc, &focus);
    }
}

void PaintCheckOrRadio(HWND window, HDC dc, const RECT& client, bool disabled) {
    const ButtonState* state = StateOf(window);
    const DWORD style = StyleOf(window);
    FillRect(dc, &client, ParentBackgroundBrush(window, dc, WM_CTLCOLORSTATIC));
    // BS_LEFTTEXT puts the text on the left, and so the mark at the right edge.
    const bool markRight = (style & BS_LEFTTEXT) != 0;
    const int markTop = client.top + (RectHeight(client) - kCheckMarkSize) / 2;
    const int markLeft = markRight ? client.right - kCheckMarkSize : client.left;
    const RECT box{markLeft, markTop, markLeft + kCheckMarkSize, markTop + kCheckMarkSize};
    if (IsRadioKind(KindOf(style))) {
        DrawRadioMark(dc, box, state->check == BST_CHECKED, state->pushed, disabled);
    } else {
        const CheckMark mark = state->check == BST_CHECKED         ? CheckMark::Checked
                               : state->check == BST_INDETERMINATE ? CheckMark::Indeterminate
                                                                   : CheckMark::Unchecked;
        DrawCheckBoxMark(dc, box, mark, state->pushed, disabled);
    }
    RECT text = client;
    if (markRight) {
        // Leaves 4 pixels between the mark and the text.
        text.right -= kCheckMarkSize + 4;
    } else {
        text.left += kCheckMarkSize + 4;
    }
    const RECT covered = DrawContent(window, dc, text, DT_LEFT, disabled);
    if (state->focused) {
        RECT focus = covered;
        InflateRect(&focus, 1, 1);
        // Text too long for its area is measured wider than the window; the cut keeps the focus
        // rectangle inside it.
        IntersectRect(&focus, &focus, &client);
        DrawFocusRect(dc, &focus);
    }
}

void PaintGroupBox(HWND window, HDC dc, const RECT& client, bool disabled) {
    // Only the frame and the caption: the inside shows the controls the box
    // frames, which lie below it in the Z order.
    HBRUSH background = ParentBackgroundBrush(window, dc, WM_CTLCOLORSTATIC);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    RECT frame = client;
    // The top line runs through the middle of the caption: with a font 16 high the frame starts 8
    // lower.
    frame.top += metrics.tmHeight / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    const std::u16string text = WindowText(window);
    if (text.empty()) return;
    RECT label{client.left + 8, client.top, client.right - 8, client.top + metrics.tmHeight};
    RECT measured = label;
    DrawTextW(dc, text.c_str(), -1, &measured, DT_SINGLELINE | DT_CALCRECT);
    measured.left -= 2;
    // Two pixels of air on each side of the caption, but a long caption never blanks the frame
    // beyond the label's right end.
    measured.right = std::min(measured.right + 2, label.right);
    // Wipes the frame's line behind the caption, so it has to come after DrawEdge and before the
    // text.
    FillRect(dc, &measured, background);
    DrawControlText(dc, text.c_str(), label, DT_SINGLELINE | DT_LEFT, disabled);
}

void PaintOwnerDrawn(HWND window, HDC dc, const RECT& client, bool disabled) {
    const ButtonState* state = StateOf(window);
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(window));
    // The whole item is asked for each time, also when only focus or pressing changed; the parent
    // tells those apart by itemState.
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = (state->pushed ? UINT{ODS_SELECTED} : 0u) |
                     (state->focused ? UINT{ODS_FOCUS} : 0u) | (disabled ? UINT{ODS_DISABLED} : 0u);
    item.hwndItem = window;
    item.hDC = dc;
    item.rcItem = client;
    HWND parent = GetParent(window);
    if (parent != nullptr) {
        // SendMessageW returns only when the parent has handled the message, so pointing to a
        // local structure is sound. Without a parent nothing is drawn.
        SendMessageW(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    }
}

void ButtonState::Paint(HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    // Selected before any painter runs, because they measure their text with the font in the
    // device context. The previous font is put back at the end.
    HGDIOBJ oldFont = SelectObject(
        dc, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    const DWORD style = StyleOf(window);
    const bool disabled = !IsWindowEnabled(window);
    // The order matters: the last branch takes every kind the earlier tests did not claim, so a
    // new kind needs its own test before it.
    if (KindOf(style) == BS_OWNERDRAW) {
        PaintOwnerDrawn(window, dc, client, disabled);
    } else if (KindOf(style) == BS_GROUPBOX) {
        PaintGroupBox(window, dc, client, disabled);
    } else if (DrawsAsPushButton(style)) {
        PaintPushButton(window, dc, client, disabled);
    } else {
        PaintCheckOrRadio(window, dc, client, disabled);
    }
    SelectObject(dc, oldFont);
}

// A dialog uses these codes to move the default button and to treat radio buttons as a group. Only
// the kind counts, so a push-like check box does not report itself as a push button.
LRESULT DialogCode(DWORD style) {
    switch (KindOf(style)) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_PUSHBOX:
    case BS_USERBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

LRESULT OnMouse(HWND window, UINT message, LPARAM lParam) {
    ButtonState* state = StateOf(window);
    switch (message) {
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so the second of two quick presses arrives as a double click.
    // Treating it as a press makes both of them count.
    case WM_LBUTTONDBLCLK:
        SetCapture(window);
        state->tracking = true;
        SetFocus(window);
        SetPushed(window, true);
        if (message == WM_LBUTTONDBLCLK && (StyleOf(window) & BS_NOTIFY))
            winsys::NotifyParentCommand(window, BN_DBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        // During a press the button follows the pointer: it comes up when the pointer leaves and
        // goes down again when it returns.
        if (state->tracking) SetPushed(window, CursorInside(window, lParam));
        return 0;
    default: {  // WM_LBUTTONUP
        if (!state->tracking) return 0;
        // Has to be worked out before SetPushed clears `pushed`. Letting go outside the button
        // cancels the click.
        const bool click = state->pushed && CursorInside(window, lParam);
        // Cleared before ReleaseCapture, so that the WM_CAPTURECHANGED it causes finds no press to
        // cancel.
        state->tracking = false;
        SetPushed(window, false);
        ReleaseCapture();
        // Last, with the capture already released: the parent may open a dialog or destroy the
        // button in response, and the state is not used after this.
        if (click) Click(window);
        return 0;
    }
    }
}

LRESULT OnButtonMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ButtonState* state = StateOf(window);
    switch (message) {
    case BM_GETCHECK: return static_cast<LRESULT>(state->check);
    case BM_SETCHECK: SetCheck(window, wParam); return 0;
    case BM_GETSTATE:
        // The check value sits in the low bits and the flags above it: checked, pushed and focused
        // gives 1 + 4 + 8 = 13.
        return static_cast<LRESULT>(state->check | (state->pushed ? WPARAM{BST_PUSHED} : 0u) |
                                    (state->focused ? WPARAM{BST_FOCUS} : 0u));
    // Changes only the look; no click follows, even when the button comes up again.
    case BM_SETSTATE: SetPushed(window, wParam != 0); return 0;
    case BM_SETSTYLE: {
        // The low 16 bits hold the button's own styles and are replaced; the window styles above
        // them, such as WS_VISIBLE, stay.
        const DWORD style = (StyleOf(window) & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFFu);
        SetWindowLongW(window, GWL_STYLE, static_cast<LONG>(style));
        if (lParam) Redraw(window);
        return 0;
    }
    case BM_CLICK:
        if (IsWindowEnabled(window)) Click(window);
        return 0;
    case BM_GETIMAGE:
        return wParam == state->imageKind ? reinterpret_cast<LRESULT>(state->image) : 0;
    default: {  // BM_SETIMAGE
        if (wParam != IMAGE_BITMAP && wParam != IMAGE_ICON) return 0;
        // The previous image is answered so that the caller can dispose of it. The new one shows
        // only if the style has BS_BITMAP or BS_ICON.
        HANDLE previous = wParam == state->imageKind ? state->image : nullptr;
        state->image = reinterpret_cast<HANDLE>(lParam);
        state->imageKind = wParam;
        Redraw(window);
        return reinterpret_cast<LRESULT>(previous);
    }
    }
}

LRESULT ButtonState::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFONT:
        font = reinterpret_cast<HFONT>(wParam);
        if (lParam) Redraw(window);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font);
    case WM_SETTEXT:
    case WM_ENABLE: {
        // The default handling runs first, since painting reads the text and the enabled state
        // back from the window.
        const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        Redraw(window);
        return result;
    }
    case WM_GETDLGCODE: return DialogCode(StyleOf(window));
    case WM_NCHITTEST:
        // A group box lies over the controls it frames: clicks go through.
        if (KindOf(StyleOf(window)) == BS_GROUPBOX) return HTTRANSPARENT;
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: return OnMouse(window, message, lParam);
    case WM_CAPTURECHANGED:
        // Something else took the capture in the middle of a press: the button comes up and no
        // click is reported.
        if (tracking) {
            tracking = false;
            SetPushed(window, false);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) SetPushed(window, true);
        return 0;
    case WM_KEYUP:
        // A space bar released here clicks only if the button is still down; a press cancelled by
        // losing the focus does not.
        if (wParam == VK_SPACE && pushed) {
            SetPushed(window, false);
            Click(window);
        }
        return 0;
    case WM_SETFOCUS:
        focused = true;
        Redraw(window);
        if (StyleOf(window) & BS_NOTIFY) winsys::NotifyParentCommand(window, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        focused = false;
        // Losing the focus cancels a press made with the space bar. A mouse press goes on, since
        // the capture decides when that one ends.
        if (!tracking) SetPushed(window, false);
        Redraw(window);
        if (StyleOf(window) & BS_NOTIFY) winsys::NotifyParentCommand(window, BN_KILLFOCUS);
        return 0;
    // OnButtonMessage treats any message it has no case for as BM_SETIMAGE, and OnMouse does the
    // same with WM_LBUTTONUP. A message newly routed to either needs a case of its own there.
    case BM_GETCHECK:
    case BM_SETCHECK:
    case BM_GETSTATE:
    case BM_SETSTATE:
    case BM_SETSTYLE:
    case BM_CLICK:
    case BM_GETIMAGE:
    case BM_SETIMAGE: return OnButtonMessage(window, message, wParam, lParam);
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

namespace winsys {

void RegisterButtonClass() {
    // CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive, and with it BN_DBLCLK for buttons that
    // have BS_NOTIFY.
    RegisterControlClass<ButtonState>(u"BUTTON", CS_DBLCLKS,
                                      LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
}

}  // namespace winsys

}  // namespace platform
