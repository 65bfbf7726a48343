/*
 * Draws the looks that the standard controls have in common and answers what they need for it:
 * their text, font, image size and background brush. The drawing functions work straight on the
 * caller's device context with system colours and keep no state between calls. Pens, brushes,
 * bitmaps and text colours are put back after use; ParentBackgroundBrush is the exception, as it
 * leaves its colours set for the caller's own text. Faces, marks and images are sized in pixels,
 * without scaling.
 */
#include "platform/winsys/controls/control_paint.h"

#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/gdi/gdi_bitmaps.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/gdi/gdi_icons.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/gdi/gdi_text.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/system_metrics.h"
#include "platform/winsys/window.h"

namespace platform {

namespace {

// Selects a pen and brush for one shape and puts the previous ones back.
class PenAndBrush {
public:
    // The previous pen and brush are kept for the destructor, so an instance must end before the
    // device context does.
    PenAndBrush(HDC dc, COLORREF pen, COLORREF brush)
        : dc_(dc), pen_(CreatePen(PS_SOLID, 1, pen)), brush_(CreateSolidBrush(brush)) {
        oldPen_ = SelectObject(dc_, pen_);
        oldBrush_ = SelectObject(dc_, brush_);
    }
    ~PenAndBrush() {
        // The old objects go back in first: a pen or brush must not be deleted while it is
        // selected.
        SelectObject(dc_, oldPen_);
        SelectObject(dc_, oldBrush_);
        DeleteObject(pen_);
        DeleteObject(brush_);
    }
    // A copy would delete the same pen and brush a second time.
    PenAndBrush(const PenAndBrush&) = delete;
    PenAndBrush& operator=(const PenAndBrush&) = delete;

private:
    HDC dc_;
    HPEN pen_;
    HBRUSH brush_;
    HGDIOBJ oldPen_;
    HGDIOBJ oldBrush_;
};

COLORREF WellColor(bool pushed, bool disabled) {
    return GetSysColor(pushed || disabled ? COLOR_BTNFACE : COLOR_WINDOW);
}

// The tick: a three-pixel-thick stroke down and then up.
void DrawTick(HDC dc, const RECT& box, COLORREF color) {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = SelectObject(dc, pen);
    // Three one-pixel strokes, each a pixel lower. For a box at 0,0 the first runs from 3,5 down
    // to 5,7 and up towards 10,2; LineTo leaves out its end point, so the last pixel is 9,3.
    for (int row = 0; row < 3; ++row) {
        const int x = box.left + 3;
        const int y = box.top + 5 + row;
        MoveToEx(dc, x, y, nullptr);
        LineTo(dc, x + 2, y + 2);
        LineTo(dc, x + 7, y - 3);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

}  // namespace

RECT DrawPushButtonFace(HDC dc, const RECT& rect, ButtonFace face, bool isDefault) {
    RECT area = rect;
    FillRect(dc, &area,
             GetSysColorBrush(face == ButtonFace::Latched ? COLOR_3DLIGHT : COLOR_BTNFACE));
    // The default frame takes one pixel on each side, and the edge below is then drawn inside it.
    if (isDefault) {
        FrameRect(dc, &area, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&area, -1, -1);
    }
    switch (face) {
    case ButtonFace::Pushed:
        FrameRect(dc, &area, GetSysColorBrush(COLOR_BTNSHADOW));
        // A raised edge also takes two pixels a side, so the content moves by exactly one pixel
        // when pressed: a 75 by 23 button leaves 2,2,73,21 at rest and 3,3,74,22 when pushed.
        InflateRect(&area, -2, -2);
        OffsetRect(&area, 1, 1);
        break;
    case ButtonFace::Latched:
        DrawEdge(dc, &area, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        OffsetRect(&area, 1, 1);
        break;
    case ButtonFace::Raised: DrawEdge(dc, &area, EDGE_RAISED, BF_RECT | BF_ADJUST); break;
    }
    return area;
}

void DrawCheckBoxMark(HDC dc, const RECT& box, CheckMark mark, bool pushed, bool disabled) {
    RECT well = box;
    DrawEdge(dc, &well, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    const bool grey = disabled || mark == CheckMark::Indeterminate;
    FillRect(dc, &well, GetSysColorBrush(pushed || grey ? COLOR_BTNFACE : COLOR_WINDOW));
    // The well is already painted here, so an earlier tick is gone. Checked and indeterminate
    // share the same tick and differ in colour.
    if (mark == CheckMark::Unchecked) return;
    DrawTick(dc, box, GetSysColor(grey ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
}

void DrawRadioMark(HDC dc, const RECT& box, bool checked, bool pushed, bool disabled) {
    // The circles are painted from the largest to the smallest, each leaving a rim of the one
    // before. With size 12 they end at 12, 11, 11 and 10, and the dot spans 4 to 8.
    const int size = kCheckMarkSize - 1;
    const int left = box.left;
    const int top = box.top;
    {
        // Shadow on the upper left, highlight on the lower right, as a sunken edge.
        PenAndBrush outer(dc, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNHIGHLIGHT));
        Ellipse(dc, left, top, left + size, top + size);
    }
    {
        PenAndBrush shadow(dc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
        Ellipse(dc, left, top, left + size - 1, top + size - 1);
    }
    {
        const COLORREF well = WellColor(pushed, disabled);
        PenAndBrush inner(dc, GetSysColor(COLOR_3DDKSHADOW), well);
        Ellipse(dc, left + 1, top + 1, left + size - 1, top + size - 1);
        // Declared after `inner` and so destroyed before it, which puts the objects back in the
        // right order.
        PenAndBrush fill(dc, well, well);
        Ellipse(dc, left + 2, top + 2, left + size - 2, top + size - 2);
    }
    if (!checked) return;
    const COLORREF dot = GetSysColor(disabled ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
    PenAndBrush mark(dc, dot, dot);
    Ellipse(dc, left + 4, top + 4, left + size - 4, top + size - 4);
}

void DrawControlText(HDC dc, const char16_t* text, RECT rect, UINT format, bool disabled) {
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    if (disabled) {
        // The highlight copy goes first, one pixel lower right, so that the grey text lies on top
        // of it. `old` is taken from this first change, as the next one would answer the highlight
        // colour.
        const COLORREF old = SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        RECT shifted = rect;
        OffsetRect(&shifted, 1, 1);
        DrawTextW(dc, text, -1, &shifted, format);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        DrawTextW(dc, text, -1, &rect, format);
        SetTextColor(dc, old);
    } else {
        const COLORREF old = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawTextW(dc, text, -1, &rect, format);
        SetTextColor(dc, old);
    }
    SetBkMode(dc, oldMode);
}

std::u16string WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    // One unit more for the terminator GetWindowTextW writes; the string is then cut to what was
    // really copied, or to nothing on failure.
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

HFONT ControlFont(HWND control) {
    auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    return font != nullptr ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace platform

namespace platform {

SIZE ControlImageSize(HANDLE image, WPARAM kind) {
    SIZE size{0, 0};
    if (image == nullptr) return size;
    if (kind == IMAGE_BITMAP) {
        BITMAP info;
        if (GetObjectW(image, sizeof(info), &info) != 0) {
            size.cx = info.bmWidth;
            // A bitmap's height can be negative when its rows run from the top, so the sign is
            // dropped.
            size.cy = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
        }
    } else {
        GetIconSize(static_cast<HICON>(image), &size);
    }
    return size;
}

void DrawControlImage(HDC dc, HANDLE image, WPARAM kind, int x, int y) {
    if (image == nullptr) return;
    if (kind != IMAGE_BITMAP) {
        // Zero width and height draw the icon unscaled.
        DrawIconEx(dc, x, y, static_cast<HICON>(image), 0, 0, 0, nullptr, DI_NORMAL);
        return;
    }
    const SIZE size = ControlImageSize(image, kind);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, image);
    BITMAP info;
    GetObjectW(image, sizeof(info), &info);
    // At 32 bits the alpha channel is used, and AlphaBlend expects colours already multiplied by
    // it; other depths are copied opaque.
    if (info.bmBitsPixel == 32) {
        // Pictures keep their transparency over the control's face.
        BLENDFUNCTION blend;
        blend.AlphaFormat = AC_SRC_ALPHA;
        AlphaBlend(dc, x, y, size.cx, size.cy, source, 0, 0, size.cx, size.cy, blend);
    } else {
        BitBlt(dc, x, y, size.cx, size.cy, source, 0, 0, SRCCOPY);
    }
    // The bitmap belongs to the caller and must leave the temporary context before that is
    // deleted.
    SelectObject(source, old);
    DeleteDC(source);
}

HBRUSH ParentBackgroundBrush(HWND control, HDC dc, UINT ctlColorMessage) {
    // Defaults set before the parent is asked, so a parent that sets no colours leaves the button
    // ones. The brush answered is not the caller's to delete.
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    HWND parent = GetParent(control);
    HBRUSH brush = nullptr;
    if (parent != nullptr) {
        brush = reinterpret_cast<HBRUSH>(SendMessageW(parent, ctlColorMessage,
                                                      reinterpret_cast<WPARAM>(dc),
                                                      reinterpret_cast<LPARAM>(control)));
    }
    return brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE);
}

}  // namespace platform
