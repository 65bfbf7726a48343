// The track bar: a thumb on a channel between a minimum and a maximum, with
// tick marks, moved by dragging, by paging clicks on the channel and by the
// arrow, page, Home and End keys; every move is reported to the parent as
// WM_HSCROLL (WM_VSCROLL when vertical).
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/winsys/controls/control_paint.h"
#include "platform/winsys/controls/control_state.h"
#include "platform/winsys/controls/standard_controls.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/winsys.h"

namespace platform::winsys {

namespace {

constexpr int kThumbWidth = 11;   // along the channel
constexpr int kThumbLength = 21;  // across it, at most
constexpr int kChannelInset = 8;  // from each end of the control
constexpr int kTickLength = 3;
constexpr UINT_PTR kPageTimer = 1;
constexpr UINT kPageRepeatMs = 100;

// Positions along the bar and across it; converted to client rectangles
// for the orientation at the end.
struct Span {
    int from = 0, to = 0;
};

class TrackBar {
public:
    TrackBar(HWND window, const CREATESTRUCTW&) : hwnd_(window) {}
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc);

private:
    HWND hwnd_;
    int min_ = 0, max_ = 100, pos_ = 0;
    int page_ = 20, line_ = 1, freq_ = 1;
    int selStart_ = 0, selEnd_ = 0;
    std::vector<int> tics_;
    bool dragging_ = false;
    int grabOffset_ = 0;  // from the thumb's centre to the press point
    int pageTarget_ = 0;  // where a held paging click is heading
    WORD pageCode_ = 0;

    DWORD Style() const { return static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)); }
    bool Vertical() const { return Style() & TBS_VERT; }
    int Along() const;
    int Across() const;
    Span Channel() const;
    Span ThumbAcross() const;
    int PixelOf(int value) const;
    int ValueAt(int pixel) const;
    RECT ToClient(Span along, Span across) const;
    RECT ThumbRect() const;
    RECT ChannelRect() const;
    std::vector<int> TickValues() const;

    void SetPos(int pos, bool redraw);
    void Move(int pos, WORD code);
    void Report(WORD code);
    void OnKey(UINT key);
    void OnButtonDown(POINT point);
    void PageStep();
    void PaintTicks(HDC dc);
};

int TrackBar::Along() const {
    RECT client{};
    GetClientRect(hwnd_, &client);
    return Vertical() ? client.bottom : client.right;
}

int TrackBar::Across() const {
    RECT client{};
    GetClientRect(hwnd_, &client);
    return Vertical() ? client.right : client.bottom;
}

Span TrackBar::Channel() const {
    return Span{kChannelInset, std::max(kChannelInset + 1, Along() - kChannelInset)};
}

// The thumb across the bar: room for ticks on the sides that have them.
Span TrackBar::ThumbAcross() const {
    const DWORD style = Style();
    const bool ticks = !(style & TBS_NOTICKS);
    const bool before = ticks && (style & (TBS_TOP | TBS_BOTH));
    const bool after = ticks && (!(style & TBS_TOP) || (style & TBS_BOTH));
    const int room = kTickLength + 3;
    const int from = 2 + (before ? room : 0);
    const int to =
        std::max(from + 4, std::min(from + kThumbLength, Across() - 2 - (after ? room : 0)));
    return Span{from, to};
}

int TrackBar::PixelOf(int value) const {
    const Span channel = Channel();
    if (max_ <= min_) return channel.from;
    return channel.from + static_cast<int>(static_cast<long long>(value - min_) *
                                           (channel.to - channel.from) / (max_ - min_));
}

int TrackBar::ValueAt(int pixel) const {
    const Span channel = Channel();
    const int length = channel.to - channel.from;
    if (max_ <= min_ || length <= 0) return min_;
    const long long offset = std::clamp(pixel - channel.from, 0, length);
    // Rounded to the nearest value.
    return min_ + static_cast<int>((offset * (max_ - min_) + length / 2) / length);
}

RECT TrackBar::ToClient(Span along, Span across) const {
    return Vertical() ? RECT{across.from, along.from, across.to, along.to}
                      : RECT{along.from, across.from, along.to, across.to};
}

RECT TrackBar::ThumbRect() const {
    const int centre = PixelOf(pos_);
    return ToClient(Span{centre - kThumbWidth / 2, centre + kThumbWidth / 2 + 1}, ThumbAcross());
}

RECT TrackBar::ChannelRect() const {
    const Span thumb = ThumbAcross();
    const int middle = (thumb.from + thumb.to) / 2;
    const Span channel = Channel();
    return ToClient(Span{channel.from - 2, channel.to + 2}, Span{middle - 2, middle + 2});
}

// Both ends always; the automatic ticks with TBS_AUTOTICKS; the set ones.
std::vector<int> TrackBar::TickValues() const {
    std::vector<int> values;
    if (Style() & TBS_NOTICKS) return values;
    values.push_back(min_);
    if ((Style() & TBS_AUTOTICKS) && freq_ > 0) {
        for (long long v = static_cast<long long>(min_) + freq_; v < max_; v += freq_)
            values.push_back(static_cast<int>(v));
    }
    for (int tic : tics_) {
        if (tic > min_ && tic < max_) values.push_back(tic);
    }
    if (max_ > min_) values.push_back(max_);
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

void TrackBar::SetPos(int pos, bool redraw) {
    pos_ = std::clamp(pos, min_, std::max(min_, max_));
    if (redraw) InvalidateRect(hwnd_, nullptr, true);
}

void TrackBar::Report(WORD code) {
    HWND parent = GetParent(hwnd_);
    if (parent == nullptr) return;
    const WORD position =
        code == TB_THUMBPOSITION || code == TB_THUMBTRACK ? static_cast<WORD>(pos_) : 0;
    SendMessageW(parent, Vertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, position),
                 reinterpret_cast<LPARAM>(hwnd_));
}

void TrackBar::Move(int pos, WORD code) {
    const int before = pos_;
    SetPos(pos, true);
    if (pos_ != before || code == TB_THUMBPOSITION) Report(code);
}

void TrackBar::OnKey(UINT key) {
    switch (key) {
    case VK_LEFT:
    case VK_UP: Move(pos_ - line_, TB_LINEUP); break;
    case VK_RIGHT:
    case VK_DOWN: Move(pos_ + line_, TB_LINEDOWN); break;
    case VK_PRIOR: Move(pos_ - page_, TB_PAGEUP); break;
    case VK_NEXT: Move(pos_ + page_, TB_PAGEDOWN); break;
    case VK_HOME: Move(min_, TB_TOP); break;
    case VK_END: Move(max_, TB_BOTTOM); break;
    default: break;
    }
}

void TrackBar::OnButtonDown(POINT point) {
    if (GetFocus() != hwnd_) SetFocus(hwnd_);
    SetCapture(hwnd_);
    const int along = Vertical() ? point.y : point.x;
    const RECT thumb = ThumbRect();
    if (!(Style() & TBS_NOTHUMB) && PtInRect(&thumb, point)) {
        dragging_ = true;
        grabOffset_ = along - PixelOf(pos_);
        return;
    }
    pageTarget_ = ValueAt(along);
    pageCode_ = pageTarget_ < pos_ ? TB_PAGEUP : TB_PAGEDOWN;
    PageStep();
    SetTimer(hwnd_, kPageTimer, kPageRepeatMs, nullptr);
}

// One page towards the held click, stopping at it.
void TrackBar::PageStep() {
    if (pageCode_ == TB_PAGEUP && pos_ > pageTarget_)
        Move(std::max(pos_ - page_, pageTarget_), TB_PAGEUP);
    else if (pageCode_ == TB_PAGEDOWN && pos_ < pageTarget_)
        Move(std::min(pos_ + page_, pageTarget_), TB_PAGEDOWN);
}

void TrackBar::PaintTicks(HDC dc) {
    const Span thumb = ThumbAcross();
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ old = SelectObject(dc, pen);
    const DWORD style = Style();
    const bool before = (style & (TBS_TOP | TBS_BOTH)) != 0;
    const bool after = !(style & TBS_TOP) || (style & TBS_BOTH);
    for (int value : TickValues()) {
        const int at = PixelOf(value);
        for (int side = 0; side < 2; ++side) {
            if ((side == 0 && !before) || (side == 1 && !after)) continue;
            const int from = side == 0 ? thumb.from - 2 - kTickLength : thumb.to + 2;
            const POINT a = Vertical() ? POINT{from, at} : POINT{at, from};
            const POINT b =
                Vertical() ? POINT{from + kTickLength, at} : POINT{at, from + kTickLength};
            MoveToEx(dc, a.x, a.y, nullptr);
            LineTo(dc, b.x, b.y);
        }
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

void TrackBar::Paint(HDC dc) {
    RECT client{};
    GetClientRect(hwnd_, &client);
    FillRect(dc, &client, ParentBackgroundBrush(hwnd_, dc, WM_CTLCOLORSTATIC));
    RECT channel = ChannelRect();
    FillRect(dc, &channel, GetSysColorBrush(COLOR_WINDOW));
    DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT);
    if ((Style() & TBS_ENABLESELRANGE) && selEnd_ > selStart_) {
        const Span thumb = ThumbAcross();
        const int middle = (thumb.from + thumb.to) / 2;
        RECT band =
            ToClient(Span{PixelOf(selStart_), PixelOf(selEnd_)}, Span{middle - 1, middle + 1});
        FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    PaintTicks(dc);
    if (!(Style() & TBS_NOTHUMB)) {
        RECT thumb = ThumbRect();
        DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
    if (GetFocus() == hwnd_) DrawFocusRect(dc, &client);
}

LRESULT TrackBar::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SIZE: InvalidateRect(hwnd_, nullptr, true); return 0;
    case WM_KEYDOWN: OnKey(static_cast<UINT>(wParam)); return 0;
    case WM_KEYUP:
        if (wParam == VK_LEFT || wParam == VK_RIGHT || wParam == VK_UP || wParam == VK_DOWN ||
            wParam == VK_PRIOR || wParam == VK_NEXT || wParam == VK_HOME || wParam == VK_END)
            Report(TB_ENDTRACK);
        return 0;
    case WM_LBUTTONDOWN: OnButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_MOUSEMOVE:
        if (dragging_) {
            const int along = Vertical() ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam);
            Move(ValueAt(along - grabOffset_), TB_THUMBTRACK);
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: {
        const bool wasDragging = dragging_;
        const bool wasPaging = KillTimer(hwnd_, kPageTimer);
        dragging_ = false;
        if (message == WM_LBUTTONUP && GetCapture() == hwnd_) ReleaseCapture();
        if (wasDragging) Report(TB_THUMBPOSITION);
        if (wasDragging || wasPaging) Report(TB_ENDTRACK);
        return 0;
    }
    case WM_TIMER:
        if (wParam == kPageTimer) PageStep();
        return 0;
    case TBM_GETPOS: return pos_;
    case TBM_GETRANGEMIN: return min_;
    case TBM_GETRANGEMAX: return max_;
    case TBM_SETPOS: SetPos(static_cast<int>(lParam), wParam != 0); return 0;
    case TBM_SETRANGE:
        min_ = static_cast<SHORT>(LOWORD(lParam));
        max_ = static_cast<SHORT>(HIWORD(lParam));
        SetPos(pos_, wParam != 0);
        return 0;
    case TBM_SETRANGEMIN:
        min_ = static_cast<int>(lParam);
        SetPos(pos_, wParam != 0);
        return 0;
    case TBM_SETRANGEMAX:
        max_ = static_cast<int>(lParam);
        SetPos(pos_, wParam != 0);
        return 0;
    case TBM_SETTIC:
        if (lParam <= min_ || lParam >= max_) return false;
        tics_.push_back(static_cast<int>(lParam));
        InvalidateRect(hwnd_, nullptr, true);
        return true;
    case TBM_GETTIC: {
        const std::vector<int> values = TickValues();
        // The ends are not counted among the set ticks.
        if (values.size() < 2 || wParam + 2 >= values.size()) return -1;
        return values[wParam + 1];
    }
    case TBM_GETNUMTICS: return static_cast<LRESULT>(TickValues().size());
    case TBM_GETTICPOS: {
        const std::vector<int> values = TickValues();
        if (values.size() < 2 || wParam + 2 >= values.size()) return -1;
        return PixelOf(values[wParam + 1]);
    }
    case TBM_CLEARTICS:
        tics_.clear();
        if (wParam != 0) InvalidateRect(hwnd_, nullptr, true);
        return 0;
    case TBM_SETTICFREQ:
        freq_ = static_cast<int>(wParam);
        InvalidateRect(hwnd_, nullptr, true);
        return 0;
    case TBM_SETPAGESIZE: return std::exchange(page_, static_cast<int>(lParam));
    case TBM_GETPAGESIZE: return page_;
    case TBM_SETLINESIZE: return std::exchange(line_, static_cast<int>(lParam));
    case TBM_GETLINESIZE: return line_;
    case TBM_SETSEL:
        selStart_ = static_cast<SHORT>(LOWORD(lParam));
        selEnd_ = static_cast<SHORT>(HIWORD(lParam));
        if (wParam != 0) InvalidateRect(hwnd_, nullptr, true);
        return 0;
    case TBM_SETSELSTART: selStart_ = static_cast<int>(lParam); return 0;
    case TBM_SETSELEND: selEnd_ = static_cast<int>(lParam); return 0;
    case TBM_GETSELSTART: return selStart_;
    case TBM_GETSELEND: return selEnd_;
    case TBM_CLEARSEL:
        selStart_ = selEnd_ = 0;
        if (wParam != 0) InvalidateRect(hwnd_, nullptr, true);
        return 0;
    case TBM_GETTHUMBRECT:
        if (lParam != 0) *reinterpret_cast<RECT*>(lParam) = ThumbRect();
        return 0;
    case TBM_GETCHANNELRECT:
        if (lParam != 0) *reinterpret_cast<RECT*>(lParam) = ChannelRect();
        return 0;
    default: return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

}  // namespace

void RegisterTrackBarClass() {
    RegisterControlClass<TrackBar>(u"msctls_trackbar32", 0,
                                   LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
}

}  // namespace platform::winsys
