/*
 * Works out the geometry of a window's frame from its style bits, and which part of it a point
 * hits. FrameInsets adds up border, edges, caption and scroll bars, and ClientFromWindowRect takes
 * them off the window rectangle. DefaultHitTest is given both rectangles and names the part. No
 * state is kept here: sizes come from GetSystemMetrics on each call.
 */
#include "platform/winsys/internal/nonclient.h"

#include <algorithm>

#include "platform/winsys/system_metrics.h"
#include "platform/winsys/win_messages.h"
#include "platform/winsys/window_styles.h"

namespace platform::winsys {

namespace {

// The first match wins and the order matters: WS_CAPTION includes both WS_BORDER and WS_DLGFRAME,
// so a captioned window without a sizing frame gets the dialog width.
int BorderWidth(DWORD style, DWORD exStyle) {
    if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
    if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) {
        return GetSystemMetrics(SM_CXDLGFRAME);
    }
    if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

int EdgeWidth(DWORD exStyle) {
    int edge = 0;
    if (exStyle & WS_EX_CLIENTEDGE) edge += GetSystemMetrics(SM_CXEDGE);
    if (exStyle & WS_EX_STATICEDGE) edge += GetSystemMetrics(SM_CXBORDER);
    return edge;
}

}  // namespace

int CaptionHeight(DWORD style, DWORD exStyle) {
    // WS_CAPTION is two bits and both are required; a window with WS_BORDER alone has no caption.
    if ((style & WS_CAPTION) != WS_CAPTION) return 0;
    return GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
}

RECT FrameInsets(DWORD style, DWORD exStyle) {
    const int side = BorderWidth(style, exStyle) + EdgeWidth(exStyle);
    RECT insets{side, side, side, side};
    insets.top += CaptionHeight(style, exStyle);
    if (style & WS_VSCROLL) insets.right += GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL) insets.bottom += GetSystemMetrics(SM_CYHSCROLL);
    return insets;
}

RECT ClientFromWindowRect(const RECT& window, DWORD style, DWORD exStyle) {
    const RECT insets = FrameInsets(style, exStyle);
    RECT client{window.left + insets.left, window.top + insets.top, window.right - insets.right,
                window.bottom - insets.bottom};
    // With side insets of 8, a window from 0 to 5 starts with client edges 8 and -3. Right is
    // raised to 8 here, then both are cut to 5, leaving an empty area on the window's edge.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    // A window smaller than its frame keeps an empty client area inside it.
    client.left = std::min(client.left, window.right);
    client.top = std::min(client.top, window.bottom);
    client.right = std::max(client.left, std::min(client.right, window.right));
    client.bottom = std::max(client.top, std::min(client.bottom, window.bottom));
    return client;
}

LONG_PTR DefaultHitTest(const RECT& window, const RECT& client, DWORD style, DWORD exStyle,
                        POINT p) {
    if (!PtInRect(&window, p)) return HTNOWHERE;
    if (PtInRect(&client, p)) return HTCLIENT;
    const int border = BorderWidth(style, exStyle);
    if (style & WS_THICKFRAME) {
        // Corners reach further along the frame than it is thick. A border of 4 and a caption of
        // 18 give 13: a point 10 from the left and 2 from the top is HTTOPLEFT, one 20 from the
        // left is HTTOP.
        const int corner = border + GetSystemMetrics(SM_CYCAPTION) / 2;
        const bool left = p.x < window.left + border, right = p.x >= window.right - border;
        const bool top = p.y < window.top + border, bottom = p.y >= window.bottom - border;
        const bool nearLeft = p.x < window.left + corner, nearRight = p.x >= window.right - corner;
        const bool nearTop = p.y < window.top + corner, nearBottom = p.y >= window.bottom - corner;
        if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
        if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
        if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
        if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
        if (left) return HTLEFT;
        if (right) return HTRIGHT;
        if (top) return HTTOP;
        if (bottom) return HTBOTTOM;
    }
    const int caption = CaptionHeight(style, exStyle);
    const int captionTop = window.top + border;
    if (caption > 0 && p.y >= captionTop && p.y < captionTop + caption) {
        // The close box is as wide as the caption is high, matching the square PaintCaption draws.
        if ((style & WS_SYSMENU) && p.x >= window.right - border - caption) return HTCLOSE;
        return HTCAPTION;
    }
    if ((style & WS_VSCROLL) && p.x >= client.right && p.y >= client.top && p.y < client.bottom) {
        return HTVSCROLL;
    }
    if ((style & WS_HSCROLL) && p.y >= client.bottom && p.x >= client.left && p.x < client.right) {
        return HTHSCROLL;
    }
    // What remains includes the edges and the corner between two scroll bars.
    return HTBORDER;
}

}  // namespace platform::winsys
