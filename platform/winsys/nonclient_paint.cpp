// Painting the non-client area: frames, edges and the caption bar.
#include <string>

#include "platform/winsys/controls/window_scroll_bars.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/gdi/gdi_text.h"
#include "platform/winsys/input.h"
#include "platform/winsys/internal/menu_bar.h"
#include "platform/winsys/internal/nonclient.h"
#include "platform/winsys/internal/window_store.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/system_metrics.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"

namespace platform::winsys {

namespace {

// A copy of the window's fields, so that painting can go on without the window lock once ReadFrame
// returns.
struct FrameState {
    DWORD style = 0;
    DWORD exStyle = 0;
    int width = 0;
    int height = 0;
    std::u16string text;
};

bool ReadFrame(HWND window, FrameState& frame) {
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(window);
    if (w == nullptr) return false;
    frame.style = w->style;
    frame.exStyle = w->exStyle;
    frame.width = RectWidth(w->rect);
    frame.height = RectHeight(w->rect);
    frame.text = w->text;
    return true;
}

int BorderOf(const FrameState& f) {
    if (f.style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
    if ((f.style & WS_DLGFRAME) || (f.exStyle & WS_EX_DLGMODALFRAME)) {
        return GetSystemMetrics(SM_CXDLGFRAME);
    }
    return (f.style & WS_BORDER) ? 1 : 0;
}

void FillSolid(HDC dc, const RECT& rect, int colour) {
    // System colour brushes belong to the system, so this one is not deleted, unlike the pen and
    // font below.
    FillRect(dc, &rect, GetSysColorBrush(colour));
}

// bar is a copy: cutting the close box off its right end keeps the title out of the box and leaves
// the caller's rectangle alone.
void PaintCaption(HDC dc, const FrameState& f, RECT bar, bool active) {
    FillSolid(dc, bar, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    if (f.style & WS_SYSMENU) {
        // The close box: an X in a square at the right end.
        const int size = RectHeight(bar);
        const int left = bar.right - size, inset = size / 3;
        HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_CAPTIONTEXT));
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, left + inset, bar.top + inset, nullptr);
        LineTo(dc, left + size - inset, bar.top + size - inset);
        // LineTo leaves out its end point, hence the shifts by 1. With size 18 and inset 6, both
        // strokes cover columns and rows 6 to 11 of the box.
        MoveToEx(dc, left + size - inset - 1, bar.top + inset, nullptr);
        LineTo(dc, left + inset - 1, bar.top + size - inset);
        // A GDI object must be deselected before it is deleted, so the old pen goes back first.
        SelectObject(dc, old);
        DeleteObject(pen);
        bar.right = left;
    }
    LOGFONTW font;
    font.lfHeight = -12;
    const std::u16string face = u"MS Shell Dlg";
    std::copy(face.begin(), face.end(), font.lfFaceName);
    HFONT hfont = CreateFontIndirectW(&font);
    HGDIOBJ oldFont = SelectObject(dc, hfont);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    bar.left += 6;
    DrawTextW(dc, f.text.c_str(), static_cast<int>(f.text.size()), &bar,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, oldFont);
    DeleteObject(hfont);
}

}  // namespace

// Paints from the outside in, in window coordinates. Each part takes its strip off r and the next
// starts where it ended, so the order must stay border, caption, menu bar, edges, scroll bars.
void PaintFrameInto(HWND window, HDC dc) {
    FrameState f;
    if (dc == nullptr || !ReadFrame(window, f)) return;
    RECT r{0, 0, f.width, f.height};
    const int border = BorderOf(f);
    if (border == 1) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
    } else if (border > 1) {
        for (int i = 0; i < border; ++i) {
            // Each pass draws a ring one pixel wide: the outermost in the border colour, the rest
            // in the face colour.
            FrameRect(dc, &r, GetSysColorBrush(i == 0 ? COLOR_ACTIVEBORDER : COLOR_3DFACE));
            InflateRect(&r, -1, -1);
        }
    }
    const int caption = CaptionHeight(f.style, f.exStyle);
    if (caption > 0) {
        // A captioned child is judged by its top-level window, so it looks active while that one
        // is.
        HWND top = GetAncestor(window, GA_ROOT);
        PaintCaption(dc, f, RECT{r.left, r.top, r.right, r.top + caption},
                     top != nullptr && GetActiveWindow() == top);
        r.top += caption;
    }
    if (const int bar = MenuBarHeight(window); bar > 0) {
        PaintMenuBar(window, dc, RECT{r.left, r.top, r.right, r.top + bar});
        r.top += bar;
    }
    // BF_ADJUST shrinks r by the edge just drawn, which keeps the scroll bars inside it.
    if (f.exStyle & WS_EX_CLIENTEDGE) DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (f.exStyle & WS_EX_STATICEDGE) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    PaintWindowScrollBars(window, dc, r);
}

// The active flag is ignored, as PaintFrameInto asks GetActiveWindow itself.
void PaintFrame(HWND window, bool /*active*/) {
    HDC dc = GetWindowDC(window);
    if (dc == nullptr) return;
    // The client area is not the frame's to paint.
    RECT window_, client;
    GetWindowRect(window, &window_);
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    // Turns the client origin from screen to window coordinates. A window at (100, 50) whose
    // client area starts at (104, 72) gives 4 and 22, so a client of 300 x 200 is excluded from
    // (4, 22) to (304, 222).
    const int dx = origin.x - window_.left, dy = origin.y - window_.top;
    ExcludeClipRect(dc, dx, dy, dx + client.right, dy + client.bottom);
    PaintFrameInto(window, dc);
    ReleaseDC(window, dc);
}

}  // namespace platform::winsys
