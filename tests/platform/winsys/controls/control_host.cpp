/*
 * Creates a real pop-up window for control tests and turns the messages that its child controls
 * send to their parent into Report records. The instance pointer travels in the frame's
 * GWLP_USERDATA slot, which is how the static Proc reaches the report list and the onNotify
 * callback. Queued messages are pumped after a window is created or destroyed, so that pending
 * work is done before a test goes on. Commands and Scrolls filter the recorded list by control.
 */
#include "control_host.h"

#include "platform/winsys/controls/updown_messages.h"
#include "platform/winsys/headless/headless.h"
#include "support/image_compare.h"

namespace controls_test {

ControlHost::ControlHost(int width, int height) {
    // The static local registers the class once per process; a second RegisterClassExW with the
    // same name would fail.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.lpfnWndProc = &ControlHost::Proc;
        windowClass.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
        windowClass.lpszClassName = u"ControlHostTest";
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
    frame_ = CreateWindowExW(0, u"ControlHostTest", u"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                             100, 100, width, height, nullptr, nullptr, nullptr, nullptr);
    // Messages sent while CreateWindowExW runs arrive before this pointer is set, so Proc passes
    // them to DefWindowProcW and records nothing.
    SetWindowLongPtrW(frame_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    headless::PumpMessages();
}

ControlHost::~ControlHost() {
    // Cleared first, so that messages sent during destruction find no host and leave its report
    // list alone.
    SetWindowLongPtrW(frame_, GWLP_USERDATA, 0);
    DestroyWindow(frame_);
    headless::PumpMessages();
}

HWND ControlHost::Add(const char16_t* className, DWORD style, RECT rect, const char16_t* text,
                      int id, DWORD exStyle) {
    HWND control =
        CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, rect.left,
                        rect.top, rect.right - rect.left, rect.bottom - rect.top, frame_,
                        reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 1);
    headless::PumpMessages();
    return control;
}

std::vector<UINT> ControlHost::Commands(HWND control) const {
    std::vector<UINT> codes;
    for (const Report& r : reports) {
        if (r.message == WM_COMMAND && r.from == control) codes.push_back(r.code);
    }
    return codes;
}

std::vector<UINT> ControlHost::Scrolls(HWND control) const {
    std::vector<UINT> codes;
    for (const Report& r : reports) {
        if ((r.message == WM_HSCROLL || r.message == WM_VSCROLL) && r.from == control)
            codes.push_back(r.code);
    }
    return codes;
}

cairo_surface_t* ControlHost::Capture() const {
    headless::PumpMessages();
    return headless::CaptureWindow(frame_);
}

LRESULT ControlHost::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* host = reinterpret_cast<ControlHost*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (host == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
        host->reports.push_back(
            Report{message, reinterpret_cast<HWND>(lParam), HIWORD(wParam), 0, 0});
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // The cast to SHORT keeps the sign of a negative position.
        host->reports.push_back(Report{message, reinterpret_cast<HWND>(lParam), LOWORD(wParam),
                                       static_cast<SHORT>(HIWORD(wParam)), 0});
        return 0;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        Report report{message, header->hwndFrom, header->code, 0, 0};
        // Only this code guarantees that the header is the start of an NMUPDOWN, so the larger
        // struct is read here alone.
        if (header->code == UDN_DELTAPOS) {
            const auto* step = reinterpret_cast<const NMUPDOWN*>(header);
            report.position = step->iPos;
            report.delta = step->iDelta;
        }
        // Recorded before the callback runs, so the callback already finds its own notification in
        // the list.
        host->reports.push_back(report);
        return host->onNotify ? host->onNotify(header) : 0;
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

POINT ScreenPoint(HWND window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    return point;
}

void PressWith(UINT held, UINT key) {
    headless::KeyDown(held);
    headless::PressKey(key);
    headless::KeyUp(held);
    headless::PumpMessages();
}

std::u16string TextOf(HWND window) {
    // One extra unit leaves room for the terminator; the resize then trims the string to the count
    // really copied.
    std::u16string text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::uint32_t PixelOf(cairo_surface_t* surface, int x, int y) {
    // The mask drops the alpha byte, so comparisons depend on colour alone.
    return testing_support::PixelAt(surface, x, y) & 0x00FFFFFF;
}

}  // namespace controls_test
