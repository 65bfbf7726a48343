// Tool tips: a top-level pop-up window that shows a tool's text after the
// mouse has rested on the tool for the initial delay, and hides when the
// mouse leaves it, a button is pressed or the automatic pop delay passes.
// Tools added with TTF_SUBCLASS have their mouse messages watched directly;
// others are fed through TTM_RELAYEVENT.
#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "platform/winsys/controls/control_state.h"
#include "platform/winsys/controls/standard_controls.h"
#include "platform/winsys/controls/tooltip_messages.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/winsys.h"

namespace platform::winsys {

namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
constexpr int kPadding = 3;
constexpr int kBelowCursor = 20;
constexpr char16_t kToolOwner[] = u"zv.tooltip.owner";
constexpr char16_t kToolProc[] = u"zv.tooltip.proc";

struct Tool {
    UINT flags = 0;
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    RECT rect{};
    std::u16string text;
    LPARAM lParam = 0;

    HWND Window() const { return (flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(id) : hwnd; }
    bool Matches(const TOOLINFOW& info) const { return info.hwnd == hwnd && info.uId == id; }
};

LRESULT ToolProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class ToolTip {
public:
    ToolTip(HWND window, const CREATESTRUCTW&) : hwnd_(window) {
        initial_ = static_cast<int>(GetDoubleClickTime());
        autoPop_ = initial_ * 10;
        reshow_ = initial_ / 5;
    }
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc);
    // A mouse message of a tool window, in its client coordinates.
    void Relay(HWND window, UINT message, LPARAM lParam);
    void ForgetWindow(HWND window);

private:
    HWND hwnd_;
    std::vector<Tool> tools_;
    bool active_ = true;
    int initial_, autoPop_, reshow_;
    int maxWidth_ = -1;
    HFONT font_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    int current_ = -1;  // the tool under the mouse
    bool shown_ = false;
    bool suppressed_ = false;  // a click hid the tip until the mouse leaves the tool

    Tool* Find(const TOOLINFOW* info);
    int ToolAt(HWND window, POINT point) const;
    void Subclass(HWND window);
    void Unsubclass(HWND window);
    bool StillUsed(HWND window) const;
    SIZE TextSize(const std::u16string& text);
    void Show();
    void Hide();
    void Leave();
    void NotifyOwner(UINT code);
    void SetDelay(WPARAM which, int ms);
    static void CopyInfo(const Tool& tool, TOOLINFOW& info);
};

ToolTip* TipOf(HWND tip) {
    return IsWindow(tip) ? ControlStateOf<ToolTip>(tip) : nullptr;
}

LRESULT ToolProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = reinterpret_cast<WNDPROC>(GetPropW(window, kToolProc));
    auto tip = static_cast<HWND>(GetPropW(window, kToolOwner));
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (ToolTip* owner = TipOf(tip)) owner->Relay(window, message, lParam);
        break;
    case WM_NCDESTROY:
        if (ToolTip* owner = TipOf(tip)) owner->ForgetWindow(window);
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        RemovePropW(window, kToolProc);
        RemovePropW(window, kToolOwner);
        break;
    default: break;
    }
    return previous != nullptr ? CallWindowProcW(previous, window, message, wParam, lParam)
                               : DefWindowProcW(window, message, wParam, lParam);
}

Tool* ToolTip::Find(const TOOLINFOW* info) {
    if (info == nullptr) return nullptr;
    auto found = std::find_if(tools_.begin(), tools_.end(),
                              [info](const Tool& t) { return t.Matches(*info); });
    return found == tools_.end() ? nullptr : &*found;
}

int ToolTip::ToolAt(HWND window, POINT point) const {
    for (std::size_t i = 0; i < tools_.size(); ++i) {
        const Tool& tool = tools_[i];
        if (tool.Window() != window) continue;
        RECT area = tool.rect;
        if (tool.flags & TTF_IDISHWND) GetClientRect(window, &area);
        if (PtInRect(&area, point)) return static_cast<int>(i);
    }
    return -1;
}

void ToolTip::Subclass(HWND window) {
    // One tip watches a window; a window watched by another tip is relayed.
    if (!IsWindow(window) || GetPropW(window, kToolOwner) != nullptr) return;
    SetPropW(window, kToolOwner, hwnd_);
    SetPropW(window, kToolProc, reinterpret_cast<HANDLE>(GetWindowLongPtrW(window, GWLP_WNDPROC)));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ToolProc));
}

void ToolTip::Unsubclass(HWND window) {
    if (!IsWindow(window) || GetPropW(window, kToolOwner) != hwnd_) return;
    // Only a subclass still on top can be taken out; else it stays, relaying
    // to a tip that ignores the window.
    if (GetWindowLongPtrW(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&ToolProc)) return;
    SetWindowLongPtrW(window, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(GetPropW(window, kToolProc)));
    RemovePropW(window, kToolProc);
    RemovePropW(window, kToolOwner);
}

bool ToolTip::StillUsed(HWND window) const {
    return std::any_of(tools_.begin(), tools_.end(), [window](const Tool& t) {
        return (t.flags & TTF_SUBCLASS) && t.Window() == window;
    });
}

void ToolTip::ForgetWindow(HWND window) {
    if (current_ >= 0 && tools_[static_cast<std::size_t>(current_)].Window() == window) Leave();
    std::erase_if(tools_, [window](const Tool& t) { return t.Window() == window; });
    current_ = -1;
}

SIZE ToolTip::TextSize(const std::u16string& text) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font_);
    RECT rect{0, 0, maxWidth_ > 0 ? maxWidth_ : 0x7FFF, 0};
    UINT format = DT_CALCRECT | DT_NOPREFIX | (maxWidth_ > 0 ? DT_WORDBREAK : DT_SINGLELINE);
    if (!(GetWindowLongW(hwnd_, GWL_STYLE) & TTS_NOPREFIX)) format &= ~DT_NOPREFIX;
    DrawTextW(dc, text.c_str(), -1, &rect, format);
    SelectObject(dc, old);
    DeleteDC(dc);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

void ToolTip::NotifyOwner(UINT code) {
    if (current_ < 0) return;
    const Tool& tool = tools_[static_cast<std::size_t>(current_)];
    NMHDR header;
    header.hwndFrom = hwnd_;
    header.idFrom = tool.id;
    header.code = code;
    if (IsWindow(tool.hwnd))
        SendMessageW(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&header));
}

void ToolTip::Show() {
    KillTimer(hwnd_, kShowTimer);
    if (!active_ || current_ < 0 || suppressed_) return;
    const Tool& tool = tools_[static_cast<std::size_t>(current_)];
    if (tool.text.empty()) return;
    const SIZE text = TextSize(tool.text);
    const int width = text.cx + 2 * kPadding + 2;
    const int height = text.cy + 2 * kPadding + 2;
    POINT at{};
    GetCursorPos(&at);
    at.y += kBelowCursor;
    // Kept on the work area of the monitor under the cursor.
    MONITORINFO monitor;
    if (GetMonitorInfoW(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        at.x = std::max<LONG>(work.left, std::min<LONG>(at.x, work.right - width));
        if (at.y + height > work.bottom) at.y -= kBelowCursor * 2 + height - kBelowCursor;
        at.y = std::max<LONG>(work.top, at.y);
    }
    NotifyOwner(TTN_SHOW);
    SetWindowPos(hwnd_, HWND_TOPMOST, at.x, at.y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(hwnd_, nullptr, true);
    shown_ = true;
    SetTimer(hwnd_, kPopTimer, static_cast<UINT>(std::max(autoPop_, 1)), nullptr);
}

void ToolTip::Hide() {
    KillTimer(hwnd_, kPopTimer);
    if (!shown_) return;
    shown_ = false;
    ShowWindow(hwnd_, SW_HIDE);
    NotifyOwner(TTN_POP);
}

void ToolTip::Leave() {
    KillTimer(hwnd_, kShowTimer);
    Hide();
    current_ = -1;
    suppressed_ = false;
}

void ToolTip::Relay(HWND window, UINT message, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE: {
        const int tool = ToolAt(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (tool == current_) return;
        const bool wasShown = shown_;
        Leave();
        if (tool < 0) return;
        current_ = tool;
        TRACKMOUSEEVENT track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = window;
        TrackMouseEvent(&track);
        // Moving from one shown tip to the next tool is quicker.
        const int delay = wasShown ? reshow_ : initial_;
        SetTimer(hwnd_, kShowTimer, static_cast<UINT>(std::max(delay, 1)), nullptr);
        return;
    }
    case WM_MOUSELEAVE: Leave(); return;
    default:  // a button: hide until the mouse leaves the tool
        KillTimer(hwnd_, kShowTimer);
        Hide();
        suppressed_ = current_ >= 0;
        return;
    }
}

void ToolTip::Paint(HDC dc) {
    RECT client{};
    GetClientRect(hwnd_, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_INFOBK));
    FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
    if (current_ < 0) return;
    HGDIOBJ old = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    RECT text = client;
    InflateRect(&text, -(kPadding + 1), -(kPadding + 1));
    UINT format = maxWidth_ > 0 ? DT_WORDBREAK : DT_SINGLELINE;
    if (GetWindowLongW(hwnd_, GWL_STYLE) & TTS_NOPREFIX) format |= DT_NOPREFIX;
    DrawTextW(dc, tools_[static_cast<std::size_t>(current_)].text.c_str(), -1, &text, format);
    SelectObject(dc, old);
}

void ToolTip::SetDelay(WPARAM which, int ms) {
    const int base = ms < 0 ? static_cast<int>(GetDoubleClickTime()) : ms;
    switch (which) {
    case TTDT_AUTOMATIC:
        initial_ = base;
        autoPop_ = base * 10;
        reshow_ = base / 5;
        break;
    case TTDT_INITIAL: initial_ = base; break;
    case TTDT_AUTOPOP: autoPop_ = ms < 0 ? base * 10 : ms; break;
    case TTDT_RESHOW: reshow_ = ms < 0 ? base / 5 : ms; break;
    default: break;
    }
}

void ToolTip::CopyInfo(const Tool& tool, TOOLINFOW& info) {
    info.uFlags = tool.flags;
    info.hwnd = tool.hwnd;
    info.uId = tool.id;
    info.rect = tool.rect;
    info.lParam = tool.lParam;
}

LRESULT ToolTip::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        SetWindowLongW(hwnd_, GWL_EXSTYLE,
                       static_cast<LONG>(GetWindowLongW(hwnd_, GWL_EXSTYLE) | WS_EX_TOOLWINDOW));
        return 0;
    case WM_DESTROY:
        for (const Tool& tool : tools_) {
            if (tool.flags & TTF_SUBCLASS) Unsubclass(tool.Window());
        }
        return 0;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_SETFONT: font_ = reinterpret_cast<HFONT>(wParam); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_TIMER:
        if (wParam == kShowTimer)
            Show();
        else if (wParam == kPopTimer)
            Hide();
        return 0;
    case TTM_ACTIVATE:
        active_ = wParam != 0;
        if (!active_) Leave();
        return 0;
    case TTM_SETDELAYTIME: SetDelay(wParam, static_cast<SHORT>(LOWORD(lParam))); return 0;
    case TTM_GETDELAYTIME:
        return wParam == TTDT_AUTOPOP ? autoPop_ : wParam == TTDT_RESHOW ? reshow_ : initial_;
    case TTM_SETMAXTIPWIDTH: return std::exchange(maxWidth_, static_cast<int>(lParam));
    case TTM_GETMAXTIPWIDTH: return maxWidth_;
    case TTM_ADDTOOLW: {
        const auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
        if (info == nullptr || Find(info) != nullptr) return false;
        Tool tool;
        tool.flags = info->uFlags;
        tool.hwnd = info->hwnd;
        tool.id = info->uId;
        tool.rect = info->rect;
        tool.lParam = info->lParam;
        if (info->lpszText != nullptr && !IS_INTRESOURCE(info->lpszText))
            tool.text = info->lpszText;
        if (tool.flags & TTF_SUBCLASS) Subclass(tool.Window());
        tools_.push_back(std::move(tool));
        return true;
    }
    case TTM_DELTOOLW: {
        const auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
        Tool* tool = Find(info);
        if (tool == nullptr) return 0;
        Leave();
        const HWND window = tool->Window();
        const bool subclassed = tool->flags & TTF_SUBCLASS;
        tools_.erase(tools_.begin() + (tool - tools_.data()));
        if (subclassed && !StillUsed(window)) Unsubclass(window);
        return 0;
    }
    case TTM_UPDATETIPTEXTW: {
        const auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
        Tool* tool = Find(info);
        if (tool == nullptr) return 0;
        tool->text =
            info->lpszText != nullptr && !IS_INTRESOURCE(info->lpszText) ? info->lpszText : u"";
        if (shown_ && &tools_[static_cast<std::size_t>(current_)] == tool) {
            if (tool->text.empty())
                Hide();
            else {
                const SIZE size = TextSize(tool->text);
                SetWindowPos(hwnd_, nullptr, 0, 0, size.cx + 2 * kPadding + 2,
                             size.cy + 2 * kPadding + 2,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                InvalidateRect(hwnd_, nullptr, true);
            }
        }
        return 0;
    }
    case TTM_NEWTOOLRECTW: {
        const auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
        if (Tool* tool = Find(info)) tool->rect = info->rect;
        return 0;
    }
    case TTM_GETTOOLINFOW: {
        auto* info = reinterpret_cast<TOOLINFOW*>(lParam);
        const Tool* tool = Find(info);
        if (tool == nullptr) return false;
        CopyInfo(*tool, *info);
        return true;
    }
    case TTM_SETTOOLINFOW: {
        const auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
        Tool* tool = Find(info);
        if (tool == nullptr) return 0;
        tool->rect = info->rect;
        tool->lParam = info->lParam;
        if (info->lpszText != nullptr && !IS_INTRESOURCE(info->lpszText))
            tool->text = info->lpszText;
        return 0;
    }
    case TTM_GETTEXTW: {
        auto* info = reinterpret_cast<TOOLINFOW*>(lParam);
        const Tool* tool = Find(info);
        if (tool == nullptr || info->lpszText == nullptr || wParam == 0) return 0;
        const std::size_t count = std::min<std::size_t>(tool->text.size(), wParam - 1);
        std::copy_n(tool->text.begin(), count, info->lpszText);
        info->lpszText[count] = 0;
        return static_cast<LRESULT>(count);
    }
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(tools_.size());
    case TTM_RELAYEVENT: {
        const auto* relayed = reinterpret_cast<const MSG*>(lParam);
        if (relayed != nullptr) Relay(relayed->hwnd, relayed->message, relayed->lParam);
        return 0;
    }
    case TTM_POP: Leave(); return 0;
    case TTM_POPUP: Show(); return 0;
    default: return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

}  // namespace

void RegisterToolTipClass() {
    RegisterControlClass<ToolTip>(u"tooltips_class32", CS_SAVEBITS,
                                  LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
}

}  // namespace platform::winsys
