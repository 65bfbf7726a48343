/*
 * Turns a range, a page and a position into a scroll bar on screen, and mouse presses into scroll
 * requests. Painting, hit testing and dragging share one layout function, so what is drawn is what
 * can be hit. A drag changes just the track position; the real position moves when the owner
 * answers a request by setting it. Requests are sent synchronously and may destroy the window, so
 * the tracking code fetches the state anew through the target's callback after them.
 */
#include "platform/winsys/controls/scroll_bar_state.h"

#include <algorithm>

#include "platform/winsys/controls/arrow_button.h"
#include "platform/winsys/winsys.h"

namespace platform::winsys {

namespace {

// In pixels. A shaft shorter than this gets no thumb at all.
constexpr int kMinimumThumb = 8;

// The number of steps the bar can move; 0 means that the page covers the whole range.
int Span(const ScrollBarState& s) {
    return std::max(0, MaximumPosition(s) - s.minimum);
}

// Along the bar: the coordinate that grows with the position.
int Along(const RECT& r, bool vertical) {
    return vertical ? r.top : r.left;
}

RECT Segment(const RECT& bar, bool vertical, int start, int length) {
    return vertical ? RECT{bar.left, start, bar.right, start + length}
                    : RECT{start, bar.top, start + length, bar.bottom};
}

}  // namespace

// The range includes both ends, hence the one added back: 0 to 99 with a page of 10 stops at 90,
// where the page shows 90 to 99. A page of 0 or 1 allows 99.
int MaximumPosition(const ScrollBarState& s) {
    const int pageLess = s.page > 0 ? static_cast<int>(s.page) - 1 : 0;
    return std::max(s.minimum, s.maximum - pageLess);
}

// The order matters: the page is limited by the new range, and the position by both. With 0 to 99,
// page 10 and a requested position of 95, the result is 90. The clamp runs even if the mask names
// no position, since a new range or page can push the old one out.
int ApplyScrollInfo(ScrollBarState& s, const SCROLLINFO& info) {
    if (info.fMask & SIF_RANGE) {
        s.minimum = info.nMin;
        // An inverted range collapses to its lower end, which keeps the later clamps valid.
        s.maximum = std::max(info.nMin, info.nMax);
    }
    if (info.fMask & SIF_PAGE) s.page = info.nPage;
    // The page never exceeds the whole range.
    const long long whole = static_cast<long long>(s.maximum) - s.minimum + 1;
    if (static_cast<long long>(s.page) > whole) s.page = static_cast<UINT>(whole);
    if (info.fMask & SIF_POS) s.position = info.nPos;
    s.position = std::clamp(s.position, s.minimum, MaximumPosition(s));
    // During a drag the thumb follows the mouse, so an owner that sets the position meanwhile does
    // not pull it away.
    if (!s.tracking) s.trackPosition = s.position;
    return s.position;
}

void ReadScrollInfo(const ScrollBarState& s, SCROLLINFO& info) {
    if (info.fMask & SIF_RANGE) {
        info.nMin = s.minimum;
        info.nMax = s.maximum;
    }
    if (info.fMask & SIF_PAGE) info.nPage = s.page;
    if (info.fMask & SIF_POS) info.nPos = s.position;
    if (info.fMask & SIF_TRACKPOS) info.nTrackPos = s.tracking ? s.trackPosition : s.position;
}

// Worked example: a vertical bar 16 wide and 200 high has arrows of 16 and a shaft of 168. With 0
// to 99 and page 10 the thumb is 168 * 10 / 100 = 16 long and can travel 152; position 45 of a
// span of 90 puts it 76 pixels into the shaft.
ScrollLayout LayOutScrollBar(const ScrollBarState& s, const RECT& bar, bool vertical) {
    ScrollLayout l;
    l.bar = bar;
    l.vertical = vertical;
    const int length = vertical ? bar.bottom - bar.top : bar.right - bar.left;
    const int thickness = vertical ? bar.right - bar.left : bar.bottom - bar.top;
    // In a bar too short for two square arrows, each takes half and no shaft is left.
    const int arrow = std::min(thickness, length / 2);
    l.upArrow = Segment(bar, vertical, Along(bar, vertical), arrow);
    l.downArrow = Segment(bar, vertical, Along(bar, vertical) + length - arrow, arrow);
    l.shaftStart = Along(bar, vertical) + arrow;
    l.shaftLength = std::max(0, length - 2 * arrow);
    const long long whole = static_cast<long long>(s.maximum) - s.minimum + 1;
    // The thumb length stays 0, which the other functions read as "cannot scroll". This also keeps
    // a zero span from reaching the division below.
    if (Span(s) == 0 || l.shaftLength < kMinimumThumb) return l;
    l.thumbLength = s.page == 0
                        ? std::min(arrow, l.shaftLength)
                        : static_cast<int>(l.shaftLength * static_cast<long long>(s.page) / whole);
    l.thumbLength = std::clamp(l.thumbLength, kMinimumThumb, l.shaftLength);
    const int travel = l.shaftLength - l.thumbLength;
    const int shown = s.tracking ? s.trackPosition : s.position;
    const int offset =
        static_cast<int>(static_cast<long long>(travel) * (shown - s.minimum) / Span(s));
    l.thumb = Segment(bar, vertical, l.shaftStart + offset, l.thumbLength);
    return l;
}

ScrollPart HitScrollPart(const ScrollLayout& l, POINT p) {
    if (!PtInRect(&l.bar, p)) return ScrollPart::None;
    if (PtInRect(&l.upArrow, p)) return ScrollPart::LineUp;
    if (PtInRect(&l.downArrow, p)) return ScrollPart::LineDown;
    // Without a thumb there is nothing to page around, so the shaft does not react.
    if (l.thumbLength == 0) return ScrollPart::None;
    if (PtInRect(&l.thumb, p)) return ScrollPart::Thumb;
    const int along = l.vertical ? p.y : p.x;
    return along < Along(l.thumb, l.vertical) ? ScrollPart::PageUp : ScrollPart::PageDown;
}

// The inverse of the layout's offset. With travel 152 and span 90, offset 77 scales to 91 half
// steps, which rounds to 46.
int PositionAtThumbOffset(const ScrollBarState& s, const ScrollLayout& l, int offset) {
    const int travel = l.shaftLength - l.thumbLength;
    if (travel <= 0) return s.minimum;
    offset = std::clamp(offset, 0, travel);
    // Rounded to the nearest position.
    const long long scaled = static_cast<long long>(offset) * Span(s) * 2 / travel;
    return s.minimum + static_cast<int>((scaled + 1) / 2);
}

void PaintScrollBar(HDC dc, const ScrollBarState& s, const RECT& bar, bool vertical, bool enabled) {
    const ScrollLayout l = LayOutScrollBar(s, bar, vertical);
    const bool scrolls = enabled && l.thumbLength > 0;
    RECT shaft = Segment(bar, vertical, l.shaftStart, l.shaftLength);
    FillRect(dc, &shaft, GetSysColorBrush(COLOR_SCROLLBAR));
    DrawArrowButton(dc, l.upArrow, vertical ? ArrowDirection::Up : ArrowDirection::Left, scrolls);
    DrawArrowButton(dc, l.downArrow, vertical ? ArrowDirection::Down : ArrowDirection::Right,
                    scrolls);
    if (scrolls) {
        RECT thumb = l.thumb;
        DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
}

namespace {

// Only the low 16 bits of the position fit: 70000 arrives as 4464. The full value can be read with
// SIF_TRACKPOS during the drag.
WPARAM Request(int code, int position) {
    return MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(position));
}

void Notify(const ScrollTarget& t, int code, int position = 0) {
    SendMessageW(t.notified, t.vertical ? WM_VSCROLL : WM_HSCROLL, Request(code, position),
                 t.sender);
}

// Waits for the release; `moved` sees each mouse position on the way. A
// window that held the mouse before (an open drop-down's list) keeps it.
template <typename Moved>
void UntilRelease(const ScrollTarget& t, Moved moved) {
    const bool heldBefore = GetCapture() == t.window;
    SetCapture(t.window);
    RunModalLoop(t.window, [&](MSG& m) {
        if (m.message == WM_MOUSEMOVE) {
            POINT p{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
            // The message may carry another window's coordinates, so the point is converted before
            // use.
            MapWindowPoints(m.hwnd, t.window, &p, 1);
            moved(p);
            return true;
        }
        if (m.message == WM_LBUTTONUP || m.message == WM_CAPTURECHANGED ||
            (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE)) {
            EndModalLoop(t.window, 0);
            return m.message != WM_CAPTURECHANGED;
        }
        return false;
    });
    // Capture is given back only if this loop took it and nobody else has taken it since.
    if (!heldBefore && GetCapture() == t.window) ReleaseCapture();
}

void TrackThumb(const ScrollTarget& t, POINT start) {
    ScrollBarState* s = t.state(t.window, t.vertical);
    if (s == nullptr) return;
    const ScrollLayout first = LayOutScrollBar(*s, t.bar, t.vertical);
    // Where inside the thumb it was gripped; subtracting this later keeps the thumb from jumping
    // to the mouse.
    const int grip = (t.vertical ? start.y : start.x) - Along(first.thumb, t.vertical);
    s->tracking = true;
    s->trackPosition = s->position;
    UntilRelease(t, [&](POINT p) {
        ScrollBarState* now = t.state(t.window, t.vertical);
        if (now == nullptr) return;
        const ScrollLayout l = LayOutScrollBar(*now, t.bar, t.vertical);
        const int along = (t.vertical ? p.y : p.x) - l.shaftStart - grip;
        const int position = PositionAtThumbOffset(*now, l, along);
        // Small mouse moves often map to the same position; the owner hears of real changes only.
        if (position == now->trackPosition) return;
        now->trackPosition = position;
        t.redraw(t.window, t.vertical);
        Notify(t, SB_THUMBTRACK, position);
    });
    s = t.state(t.window, t.vertical);
    if (s == nullptr) return;
    const int released = s->trackPosition;
    Notify(t, SB_THUMBPOSITION, released);
    // Tracking ends after SB_THUMBPOSITION, so that the owner can still read the released position
    // while handling it. From here the thumb shows the real position again, and falls back if the
    // owner did not set it.
    if ((s = t.state(t.window, t.vertical)) != nullptr) s->tracking = false;
    t.redraw(t.window, t.vertical);
}

}  // namespace

void TrackScrollBar(const ScrollTarget& t, POINT point) {
    ScrollBarState* s = t.state(t.window, t.vertical);
    if (s == nullptr) return;
    const ScrollPart part = HitScrollPart(LayOutScrollBar(*s, t.bar, t.vertical), point);
    switch (part) {
    case ScrollPart::None: return;
    case ScrollPart::Thumb: TrackThumb(t, point); break;
    default: {
        const int code = part == ScrollPart::LineUp     ? SB_LINEUP
                         : part == ScrollPart::LineDown ? SB_LINEDOWN
                         : part == ScrollPart::PageUp   ? SB_PAGEUP
                                                        : SB_PAGEDOWN;
        // The request goes out on the press, before the wait for the release.
        Notify(t, code);
        UntilRelease(t, [](POINT) {});
        break;
    }
    }
    Notify(t, SB_ENDSCROLL);
}

}  // namespace platform::winsys
