// The progress bar: a range, a position and a step, drawn as blocks (or one
// smooth bar), and a marquee that a timer moves while the work has no known
// length.
#include <algorithm>
#include <utility>

#include "platform/winsys/controls/control_state.h"
#include "platform/winsys/controls/progress_messages.h"
#include "platform/winsys/controls/standard_controls.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/winsys.h"

namespace platform::winsys {

namespace {

constexpr UINT_PTR kMarqueeTimer = 1;
constexpr UINT kDefaultMarqueeMs = 30;
constexpr int kMarqueeStepPx = 5;
constexpr int kBlockGap = 2;

// Handle changes the fields and Paint only reads them, so a change that should be seen must also
// invalidate the window.
class Progress {
public:
    Progress(HWND window, const CREATESTRUCTW&) : hwnd_(window) {}
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc);

private:
    HWND hwnd_;
    int low_ = 0, high_ = 100, pos_ = 0, step_ = 10;
    COLORREF bar_ = CLR_DEFAULT, back_ = CLR_DEFAULT;
    int marquee_ = 0;  // left of the moving block, in pixels along the bar
    bool marqueeOn_ = false;

    DWORD Style() const { return static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)); }
    int SetPos(int pos);
    void SetRange(int low, int high);
    void PaintBar(HDC dc, const RECT& inside, int from, int to);
};

int Progress::SetPos(int pos) {
    const int previous = pos_;
    // std::clamp requires its lower bound not to exceed the upper one, hence the max: a reversed
    // range of 50 to 10 pins the position at 50.
    pos_ = std::clamp(pos, low_, std::max(low_, high_));
    if (pos_ != previous) InvalidateRect(hwnd_, nullptr, true);
    return previous;
}

void Progress::SetRange(int low, int high) {
    low_ = low;
    high_ = high;
    // The position follows the new range: 80 becomes 50 when the range shrinks to 0 to 50.
    pos_ = std::clamp(pos_, low_, std::max(low_, high_));
    InvalidateRect(hwnd_, nullptr, true);
}

// Fills the part [from, to) of the bar's length, in blocks unless smooth.
void Progress::PaintBar(HDC dc, const RECT& inside, int from, int to) {
    const bool vertical = Style() & PBS_VERTICAL;
    const COLORREF colour = bar_ == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : bar_;
    HBRUSH brush = CreateSolidBrush(colour);
    const int thickness = vertical ? inside.right - inside.left : inside.bottom - inside.top;
    const bool smooth = (Style() & (PBS_SMOOTH | PBS_MARQUEE)) != 0;
    // Blocks are two thirds as long as the bar is thick: a thickness of 15 gives blocks of 10
    // starting at 0, 12 and 24, the last one cut off at `to`. A marquee counts as smooth and is
    // one piece.
    const int block = smooth ? to - from : std::max(2, thickness * 2 / 3);
    for (int at = from; at < to; at += block + (smooth ? 0 : kBlockGap)) {
        const int end = std::min(to, at + block);
        // A vertical bar grows upwards, so offsets are taken from the bottom: 0 to 10 in a bar
        // ending at 100 covers 90 to 100.
        RECT part = vertical
                        ? RECT{inside.left, inside.bottom - end, inside.right, inside.bottom - at}
                        : RECT{inside.left + at, inside.top, inside.left + end, inside.bottom};
        FillRect(dc, &part, brush);
        if (smooth) break;
    }
    DeleteObject(brush);
}

void Progress::Paint(HDC dc) {
    RECT client{};
    GetClientRect(hwnd_, &client);
    HBRUSH back = back_ == CLR_DEFAULT ? GetSysColorBrush(COLOR_3DFACE) : CreateSolidBrush(back_);
    FillRect(dc, &client, back);
    // Only the brush created above is deleted; the system colour brush is not ours to free.
    if (back_ != CLR_DEFAULT) DeleteObject(back);
    FrameRect(dc, &client, GetSysColorBrush(COLOR_3DSHADOW));
    RECT inside = client;
    InflateRect(&inside, -2, -2);
    const bool vertical = Style() & PBS_VERTICAL;
    const int length = vertical ? inside.bottom - inside.top : inside.right - inside.left;
    if (length <= 0) return;
    if (Style() & PBS_MARQUEE) {
        if (!marqueeOn_) return;
        const int block = std::max(4, length / 5);
        // The block slides in from the left and out at the right. Length 100 gives a block of 20:
        // a counter of 0 puts it at -20, just out of sight, 115 at 95, and 120 starts again. The
        // next line clips it to the bar.
        const int at = marquee_ % (length + block) - block;
        PaintBar(dc, inside, std::max(0, at), std::min(length, at + block));
        return;
    }
    const int range = high_ - low_;
    // An empty or reversed range shows no bar, and the division below never sees zero.
    if (range <= 0) return;
    // The product is 64 bits wide: 10,000,000 times a length of 400 would overflow an int.
    // Position 30 of 0 to 100 fills 60 of 200 pixels.
    const int filled = static_cast<int>(static_cast<long long>(pos_ - low_) * length / range);
    PaintBar(dc, inside, 0, filled);
}

LRESULT Progress::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_STYLECHANGED:
        // Without the marquee style the animation has nothing to move.
        if (!(Style() & PBS_MARQUEE) && marqueeOn_) {
            marqueeOn_ = false;
            KillTimer(hwnd_, kMarqueeTimer);
        }
        InvalidateRect(hwnd_, nullptr, true);
        return 0;
    case WM_TIMER:
        if (wParam == kMarqueeTimer) {
            marquee_ += kMarqueeStepPx;
            InvalidateRect(hwnd_, nullptr, true);
        }
        return 0;
    case PBM_SETRANGE: {
        // The old range is returned as two 16-bit halves, so larger limits are cut: 100000 reads
        // as 34464. PBM_GETRANGE gives the full values.
        const LRESULT previous = MAKELRESULT(static_cast<WORD>(low_), static_cast<WORD>(high_));
        SetRange(LOWORD(lParam), HIWORD(lParam));
        return previous;
    }
    case PBM_SETRANGE32: {
        const LRESULT previous = MAKELRESULT(static_cast<WORD>(low_), static_cast<WORD>(high_));
        SetRange(static_cast<int>(wParam), static_cast<int>(lParam));
        return previous;
    }
    case PBM_GETRANGE:
        if (lParam != 0) *reinterpret_cast<PBRANGE*>(lParam) = PBRANGE{low_, high_};
        return wParam != 0 ? low_ : high_;
    case PBM_SETPOS: return SetPos(static_cast<int>(wParam));
    // Stops at the ends of the range, while PBM_STEPIT wraps round.
    case PBM_DELTAPOS: return SetPos(pos_ + static_cast<int>(wParam));
    case PBM_GETPOS: return pos_;
    case PBM_SETSTEP: return std::exchange(step_, static_cast<int>(wParam));
    case PBM_GETSTEP: return step_;
    case PBM_STEPIT: {
        // Past the end the bar starts over from the beginning.
        const int range = high_ - low_;
        int next = pos_ + step_;
        // With 0 to 100, a step of 10 from 95 reaches 105 and wraps to 5; a step of -10 from 5
        // reaches -5 and wraps to 95. Landing exactly on the end does not wrap.
        if (range > 0 && next > high_) next = low_ + (next - low_) % range;
        if (range > 0 && next < low_) next = high_ - (low_ - next) % range;
        return SetPos(next);
    }
    case PBM_SETBARCOLOR:
        // Only marks the window for painting, so the later paint already finds the new colour.
        InvalidateRect(hwnd_, nullptr, true);
        return static_cast<LRESULT>(std::exchange(bar_, static_cast<COLORREF>(lParam)));
    case PBM_GETBARCOLOR: return static_cast<LRESULT>(bar_);
    case PBM_SETBKCOLOR:
        InvalidateRect(hwnd_, nullptr, true);
        return static_cast<LRESULT>(std::exchange(back_, static_cast<COLORREF>(lParam)));
    case PBM_GETBKCOLOR: return static_cast<LRESULT>(back_);
    case PBM_SETMARQUEE:
        marqueeOn_ = wParam != 0;
        if (marqueeOn_) {
            // Setting a timer with the same id replaces the running one, so a repeated call just
            // changes the speed. Zero or a negative interval means the default.
            SetTimer(hwnd_, kMarqueeTimer,
                     lParam > 0 ? static_cast<UINT>(lParam) : kDefaultMarqueeMs, nullptr);
        } else {
            // The block's place is kept, so starting again continues from where it stopped.
            KillTimer(hwnd_, kMarqueeTimer);
        }
        InvalidateRect(hwnd_, nullptr, true);
        return 1;
    default: return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

}  // namespace

void RegisterProgressClass() {
    RegisterControlClass<Progress>(u"msctls_progress32", 0,
                                   LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
}

}  // namespace platform::winsys
