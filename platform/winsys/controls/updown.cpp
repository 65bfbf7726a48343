// The up-down control: two arrow buttons that step a position inside a
// range, faster the longer an arrow is held. It can keep the number in a
// buddy window's text and take the buddy's Up and Down keys.
#include <algorithm>
#include <utility>
#include <chrono>
#include <string>
#include <vector>

#include "platform/winsys/controls/control_state.h"
#include "platform/winsys/controls/standard_controls.h"
#include "platform/winsys/controls/updown_messages.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/winsys.h"

namespace platform::winsys {

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
// The first repeat waits longer than the later ones, so a short click makes a single step.
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 100;
// Names of properties kept on the buddy window. BuddyProc receives only a window handle, and finds
// the up-down control and the replaced procedure through them.
constexpr char16_t kBuddyOwner[] = u"zv.updown.owner";
constexpr char16_t kBuddyProc[] = u"zv.updown.proc";

enum class Arrow { None, Up, Down };

// Builds the text from the last digit to the first, so 1234567 in base 10 with separators becomes
// 1,234,567. The loop runs at least once, which gives 0 its digit.
std::u16string FormatNumber(int value, int base, bool thousands) {
    const bool negative = value < 0 && base == 10;
    // Widened before negation, since the lowest int has no positive int counterpart. Base 16 shows
    // the bit pattern instead of a sign: -1 becomes 0xFFFFFFFF.
    unsigned long long magnitude =
        negative ? -static_cast<long long>(value) : static_cast<unsigned int>(value);
    std::u16string digits;
    int count = 0;
    do {
        // Checked before the digit goes in, so a comma appears only when another digit follows on
        // its left: 999 gets none.
        if (thousands && base == 10 && count > 0 && count % 3 == 0) digits.insert(0, 1, u',');
        const int digit = static_cast<int>(magnitude % static_cast<unsigned>(base));
        digits.insert(0, 1, static_cast<char16_t>(digit < 10 ? u'0' + digit : u'A' + digit - 10));
        magnitude /= static_cast<unsigned>(base);
        ++count;
    } while (magnitude > 0);
    if (base == 16) digits.insert(0, u"0x");
    return negative ? u"-" + digits : digits;
}

// The number in a buddy's text (separators skipped); false when none.
bool ParseNumber(const std::u16string& text, int base, int& value) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    bool negative = false;
    if (i < text.size() && text[i] == u'-') {
        negative = true;
        ++i;
    }
    if (base == 16 && text.compare(i, 2, u"0x") == 0) i += 2;
    long long result = 0;
    bool any = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else if (c == u',' || c == u' ')
            continue;
        else
            return false;
        result = result * base + digit;
        // Checked after each digit, so result stays far below the limit of long long however long
        // the text is.
        if (result > 0x7FFFFFFF) return false;
        any = true;
    }
    // Blank text, a lone minus or only separators hold no number. On any failure value keeps what
    // the caller had in it.
    if (!any) return false;
    value = static_cast<int>(negative ? -result : result);
    return true;
}

// Keeps the position in pos_ and, with UDS_SETBUDDYINT, mirrors it in the buddy's text. The user
// can edit that text, so it is read back before a step or a position query and rewritten after a
// change. Mouse, timer and buddy keys all end in Step, which asks the parent first and tells it
// afterwards.
class UpDown {
public:
    UpDown(HWND window, const CREATESTRUCTW& create) : hwnd_(window), style_(create.style) {}
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc);
    // The Up and Down keys of a buddy window (UDS_ARROWKEYS).
    void BuddyKey(UINT key);

private:
    HWND hwnd_;
    // The style at creation, used for WM_CREATE; later code calls Style() to see changes made
    // since.
    DWORD style_;
    // The range may run backwards, and does by default: from 100 to 0 the up arrow lowers the
    // number. Code that limits a value therefore sorts the two ends first.
    int lower_ = 100, upper_ = 0, pos_ = 0, base_ = 10;
    // Not owned and may be destroyed at any time, hence the IsWindow test before each use.
    HWND buddy_ = nullptr;
    // Pairs of seconds held and step: 1 at once, 5 from two seconds, 20 from five.
    std::vector<UDACCEL> accel_{{0, 1}, {2, 5}, {5, 20}};
    // None means no press is in progress; the timer and release handlers do nothing then.
    Arrow pressed_ = Arrow::None;
    std::chrono::steady_clock::time_point pressedAt_;

    DWORD Style() const { return static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)); }
    bool Horizontal() const { return Style() & UDS_HORZ; }
    RECT ArrowRect(Arrow arrow) const;
    Arrow ArrowAt(POINT point) const;
    int Increment() const;
    bool ReadBuddy();
    void WriteBuddy();
    void Step(Arrow arrow);
    void SetBuddy(HWND buddy);
    void Unhook();
    int SetPos(int pos);
    void PaintArrow(HDC dc, Arrow arrow);
};

// Stands in for the buddy's own window procedure under UDS_ARROWKEYS. It takes the Up and Down
// keys and passes other messages on to the procedure saved in kBuddyProc.
LRESULT BuddyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = reinterpret_cast<WNDPROC>(GetPropW(window, kBuddyProc));
    auto owner = static_cast<HWND>(GetPropW(window, kBuddyOwner));
    if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN) && IsWindow(owner)) {
        // If the owner has no state to offer, the key falls through to the buddy's own handling.
        if (auto* upDown = ControlStateOf<UpDown>(owner)) {
            upDown->BuddyKey(static_cast<UINT>(wParam));
            return 0;
        }
    }
    if (message == WM_GETDLGCODE) {
        // Without this flag a dialog would use the arrow keys to move the focus, and they would
        // not arrive here as WM_KEYDOWN.
        return CallWindowProcW(previous, window, message, wParam, lParam) | DLGC_WANTARROWS;
    }
    // The window's last message, so the hook and its properties go now. previous was read on
    // entry, which still lets the message be forwarded below.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        RemovePropW(window, kBuddyProc);
        RemovePropW(window, kBuddyOwner);
    }
    return previous != nullptr ? CallWindowProcW(previous, window, message, wParam, lParam)
                               : DefWindowProcW(window, message, wParam, lParam);
}

RECT UpDown::ArrowRect(Arrow arrow) const {
    RECT client{};
    GetClientRect(hwnd_, &client);
    if (Horizontal()) {
        const int middle = client.right / 2;
        // The right arrow goes up.
        return arrow == Arrow::Up ? RECT{middle, 0, client.right, client.bottom}
                                  : RECT{0, 0, middle, client.bottom};
    }
    // Both halves share this edge, so no pixel is left between them; at an odd height the lower
    // one is a pixel taller: 21 splits into 10 and 11.
    const int middle = client.bottom / 2;
    return arrow == Arrow::Up ? RECT{0, 0, client.right, middle}
                              : RECT{0, middle, client.right, client.bottom};
}

Arrow UpDown::ArrowAt(POINT point) const {
    for (Arrow arrow : {Arrow::Up, Arrow::Down}) {
        const RECT rect = ArrowRect(arrow);
        // PtInRect leaves out the right and bottom edges, so a point on the shared edge belongs to
        // one arrow only.
        if (PtInRect(&rect, point)) return arrow;
    }
    return Arrow::None;
}

// The step for how long the arrow has been held.
int UpDown::Increment() const {
    const auto held = std::chrono::steady_clock::now() - pressedAt_;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(held).count();
    int increment = accel_.empty() ? 1 : static_cast<int>(accel_.front().nInc);
    // The last entry whose time has passed wins, so the table has to be in ascending order of
    // nSec. With the default table, three seconds give a step of 5.
    for (const UDACCEL& a : accel_) {
        if (seconds >= static_cast<long long>(a.nSec)) increment = static_cast<int>(a.nInc);
    }
    // A table entry of 0 would otherwise stop the arrow from moving at all.
    return std::max(1, increment);
}

// True also when there is no text to read, as pos_ alone then holds the position. False means the
// text is not a number, and pos_ keeps its last value.
bool UpDown::ReadBuddy() {
    if (!(Style() & UDS_SETBUDDYINT) || !IsWindow(buddy_)) return true;
    // One extra place for the terminator that GetWindowTextW writes; the resize then cuts the
    // string to the characters actually copied.
    std::u16string text(static_cast<std::size_t>(GetWindowTextLengthW(buddy_)) + 1, u'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(buddy_, text.data(), static_cast<int>(text.size()))));
    int value = 0;
    if (!ParseNumber(text, base_, value)) return false;
    // Typed text can lie outside the range: 500 in a range of 0 to 100 becomes 100. std::clamp
    // needs its low bound first, hence min and max.
    pos_ = std::clamp(value, std::min(lower_, upper_), std::max(lower_, upper_));
    return true;
}

void UpDown::WriteBuddy() {
    if (!(Style() & UDS_SETBUDDYINT) || !IsWindow(buddy_)) return;
    SetWindowTextW(buddy_, FormatNumber(pos_, base_, !(Style() & UDS_NOTHOUSANDS)).c_str());
}

// Returns the old position, which is the reply to UDM_SETPOS. The buddy's text is rewritten even
// if the number stays the same, and the parent is not told; Step does that itself.
int UpDown::SetPos(int pos) {
    const int previous = pos_;
    pos_ = std::clamp(pos, std::min(lower_, upper_), std::max(lower_, upper_));
    WriteBuddy();
    return previous;
}

void UpDown::Step(Arrow arrow) {
    // Picks up a number typed since the last step. The result is ignored on purpose of the flow:
    // with unreadable text the step starts from the last known pos_.
    ReadBuddy();
    // Up always moves towards upper_, so its sign flips when the range runs backwards.
    const int towardsUpper = upper_ >= lower_ ? 1 : -1;
    NMUPDOWN change;
    change.iPos = pos_;
    change.iDelta = Increment() * (arrow == Arrow::Up ? towardsUpper : -towardsUpper);
    // The parent may refuse the step with a nonzero answer, or change iDelta in place, which is
    // why the delta is read from the structure again afterwards.
    if (NotifyParentNotify(hwnd_, change.hdr, UDN_DELTAPOS) != 0) return;
    const int low = std::min(lower_, upper_), high = std::max(lower_, upper_);
    // Summed in 64 bits, as the parent can put any int in iDelta.
    long long next = static_cast<long long>(pos_) + change.iDelta;
    if (next < low || next > high) {
        if (Style() & UDS_WRAP)
            next = next < low ? high : low;
        else
            next = std::clamp<long long>(next, low, high);
    }
    // At the end of the range without wrapping nothing changes, so no scroll message goes out.
    if (next == pos_) return;
    SetPos(static_cast<int>(next));
    HWND parent = GetParent(hwnd_);
    if (parent != nullptr) {
        // Sent after SetPos, so a parent that asks for the position gets the new one. The message
        // holds only 16 bits: 70000 arrives as 4464, and UDM_GETPOS32 gives the full value.
        SendMessageW(parent, Horizontal() ? WM_HSCROLL : WM_VSCROLL,
                     MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(pos_)),
                     reinterpret_cast<LPARAM>(hwnd_));
    }
}

void UpDown::BuddyKey(UINT key) {
    // Restarting the clock makes each key press count as held for no time, so auto-repeat from the
    // keyboard does not speed up.
    pressedAt_ = std::chrono::steady_clock::now();
    Step(key == VK_UP ? Arrow::Up : Arrow::Down);
}

void UpDown::Unhook() {
    // Another up-down control may have hooked the same buddy since; its hook is left alone.
    if (!IsWindow(buddy_) || GetPropW(buddy_, kBuddyOwner) != hwnd_) return;
    // Only a subclass still on top can be taken out.
    if (GetWindowLongPtrW(buddy_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&BuddyProc)) {
        SetWindowLongPtrW(buddy_, GWLP_WNDPROC,
                          reinterpret_cast<LONG_PTR>(GetPropW(buddy_, kBuddyProc)));
        RemovePropW(buddy_, kBuddyProc);
    }
    // When another subclass sits on top, BuddyProc stays in the chain and still needs kBuddyProc
    // to forward messages. Removing the owner alone makes it pass the arrow keys through.
    RemovePropW(buddy_, kBuddyOwner);
}

void UpDown::SetBuddy(HWND buddy) {
    // Has to run while buddy_ still names the old window.
    Unhook();
    buddy_ = buddy;
    if (!IsWindow(buddy_)) return;
    const DWORD style = Style();
    if (style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) {
        // Sit inside the buddy's old rectangle, which gives up the room.
        RECT rect{};
        GetWindowRect(buddy_, &rect);
        // GetWindowRect answers in screen coordinates, while SetWindowPos places a child relative
        // to its parent.
        MapWindowPoints(nullptr, GetParent(buddy_), reinterpret_cast<POINT*>(&rect), 2);
        RECT own{};
        GetWindowRect(hwnd_, &own);
        const int width = own.right - own.left;
        const int height = rect.bottom - rect.top;
        const bool right = style & UDS_ALIGNRIGHT;
        // A buddy from 100 to 200 and a control 16 wide, aligned right: the control takes 184 to
        // 200 and the buddy keeps 100 to 184.
        SetWindowPos(hwnd_, nullptr, right ? rect.right - width : rect.left, rect.top, width,
                     height, SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(buddy_, nullptr, right ? rect.left : rect.left + width, rect.top,
                     rect.right - rect.left - width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (style & UDS_ARROWKEYS) {
        // Both properties are set before the procedure is swapped, because BuddyProc looks them up
        // from its first message on.
        SetPropW(buddy_, kBuddyOwner, hwnd_);
        SetPropW(buddy_, kBuddyProc,
                 reinterpret_cast<HANDLE>(GetWindowLongPtrW(buddy_, GWLP_WNDPROC)));
        SetWindowLongPtrW(buddy_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BuddyProc));
    }
}

void UpDown::PaintArrow(HDC dc, Arrow arrow) {
    RECT rect = ArrowRect(arrow);
    DrawEdge(dc, &rect, pressed_ == arrow ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
    const int cx = (rect.left + rect.right) / 2 + (pressed_ == arrow ? 1 : 0);
    const int cy = (rect.top + rect.bottom) / 2 + (pressed_ == arrow ? 1 : 0);
    // Below 2 the triangle's halved tip flattens it into a dash.
    const int size = std::max(2, std::min(rect.right - rect.left, rect.bottom - rect.top) / 4);
    POINT points[3];
    if (Horizontal()) {
        // The sign of tip mirrors the triangle, so both arrows share the formulas: with size 4, Up
        // has its point at cx + 2 and its base at cx - 2.
        const int tip = arrow == Arrow::Up ? size : -size;
        points[0] = POINT{cx + tip / 2, cy};
        points[1] = POINT{cx - tip / 2, cy - size};
        points[2] = POINT{cx - tip / 2, cy + size};
    } else {
        const int tip = arrow == Arrow::Up ? -size : size;
        points[0] = POINT{cx, cy + tip / 2};
        points[1] = POINT{cx - size, cy - tip / 2};
        points[2] = POINT{cx + size, cy - tip / 2};
    }
    const COLORREF colour = GetSysColor(IsWindowEnabled(hwnd_) ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    FillSolidPolygon(dc, points, 3, colour);
}

void UpDown::Paint(HDC dc) {
    PaintArrow(dc, Arrow::Up);
    PaintArrow(dc, Arrow::Down);
}

LRESULT UpDown::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // The sibling just above in the Z order, so the intended buddy must already exist when
        // this control is created.
        if (style_ & UDS_AUTOBUDDY) SetBuddy(GetWindow(hwnd_, GW_HWNDPREV));
        return 0;
    case WM_DESTROY: Unhook(); return 0;
    case WM_ENABLE: InvalidateRect(hwnd_, nullptr, true); return 0;
    case WM_LBUTTONDOWN: {
        pressed_ = ArrowAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (pressed_ == Arrow::None) return 0;
        // Capture brings the button's release here even when the cursor has left the control.
        SetCapture(hwnd_);
        // Set before Step, as Increment measures the hold from it.
        pressedAt_ = std::chrono::steady_clock::now();
        InvalidateRect(hwnd_, nullptr, true);
        Step(pressed_);
        SetTimer(hwnd_, kRepeatTimer, kFirstRepeatMs, nullptr);
        return 0;
    }
    case WM_TIMER: {
        if (wParam != kRepeatTimer || pressed_ == Arrow::None) return 0;
        POINT cursor{};
        GetCursorPos(&cursor);
        ScreenToClient(hwnd_, &cursor);
        // Off the arrow the stepping pauses, but the timer and the hold time run on, so sliding
        // back resumes at the speed reached by then.
        if (ArrowAt(cursor) == pressed_) Step(pressed_);
        // Setting the same timer id again replaces the first, longer delay with the short one.
        SetTimer(hwnd_, kRepeatTimer, kRepeatMs, nullptr);
        return 0;
    }
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: {
        if (pressed_ == Arrow::None) return 0;
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED straight back into this
        // case. The nested call then returns at the test above, and SB_ENDSCROLL goes out once.
        pressed_ = Arrow::None;
        KillTimer(hwnd_, kRepeatTimer);
        if (message == WM_LBUTTONUP && GetCapture() == hwnd_) ReleaseCapture();
        InvalidateRect(hwnd_, nullptr, true);
        if (HWND parent = GetParent(hwnd_)) {
            SendMessageW(parent, Horizontal() ? WM_HSCROLL : WM_VSCROLL,
                         MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(pos_)),
                         reinterpret_cast<LPARAM>(hwnd_));
        }
        return 0;
    }
    case UDM_SETRANGE:
        // The upper end is in the low word. The SHORT cast restores the sign, so 0xFFFF reads as
        // -1.
        upper_ = static_cast<SHORT>(LOWORD(lParam));
        lower_ = static_cast<SHORT>(HIWORD(lParam));
        return 0;
    case UDM_GETRANGE: return MAKELRESULT(static_cast<WORD>(upper_), static_cast<WORD>(lower_));
    case UDM_SETRANGE32:
        lower_ = static_cast<int>(wParam);
        upper_ = static_cast<int>(lParam);
        return 0;
    case UDM_GETRANGE32:
        if (wParam != 0) *reinterpret_cast<int*>(wParam) = lower_;
        if (lParam != 0) *reinterpret_cast<int*>(lParam) = upper_;
        return 0;
    case UDM_SETPOS: return SetPos(static_cast<SHORT>(LOWORD(lParam)));
    case UDM_SETPOS32: return SetPos(static_cast<int>(lParam));
    case UDM_GETPOS: {
        const bool read = ReadBuddy();
        // A high word of 1 reports that the buddy's text could not be read; the low word then
        // holds the last known position.
        return MAKELRESULT(static_cast<WORD>(pos_), read ? 0 : 1);
    }
    case UDM_GETPOS32: {
        const bool read = ReadBuddy();
        // The flag reports an error, not success, hence the negation.
        if (lParam != 0) *reinterpret_cast<BOOL*>(lParam) = !read;
        return pos_;
    }
    case UDM_SETBUDDY: {
        HWND previous = buddy_;
        SetBuddy(reinterpret_cast<HWND>(wParam));
        return reinterpret_cast<LRESULT>(previous);
    }
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(buddy_);
    case UDM_SETACCEL: {
        const auto* table = reinterpret_cast<const UDACCEL*>(lParam);
        if (table == nullptr || wParam == 0) return false;
        // Copies the entries, so the caller's array need not outlive the message. An empty or null
        // table is refused above and the old one stays.
        accel_.assign(table, table + wParam);
        return true;
    }
    case UDM_GETACCEL: {
        auto* table = reinterpret_cast<UDACCEL*>(lParam);
        const std::size_t count = std::min<std::size_t>(wParam, accel_.size());
        if (table != nullptr) std::copy_n(accel_.begin(), count, table);
        // Returns the full number of entries, not the number copied, so a caller can pass a count
        // of 0 to learn the size it needs.
        return static_cast<LRESULT>(accel_.size());
    }
    case UDM_SETBASE: {
        // 0 signals a refused base; it cannot be mistaken for a previous one, which is 10 or 16.
        if (wParam != 10 && wParam != 16) return 0;
        const int previous = std::exchange(base_, static_cast<int>(wParam));
        WriteBuddy();
        return previous;
    }
    case UDM_GETBASE: return base_;
    default: return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

}  // namespace

// Has to run before a window of this class is created.
void RegisterUpDownClass() {
    RegisterControlClass<UpDown>(u"msctls_updown32", 0,
                                 LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
}

}  // namespace platform::winsys
