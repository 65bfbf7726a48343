/*
 * Hosts controls in a real top-level window and records what they send to their parent. Proc finds
 * the ListHost through the window's user data, offers each message to the test's handler first,
 * then stores scroll, command and notify messages in sent_, from which Received picks one kind.
 * LooksLike and OnScreen serve the tests apart from any host object.
 */
#include "list_host.h"

#include "platform/winsys/headless/headless.h"
#include "support/image_compare.h"

namespace lists_test {

namespace {

constexpr const char16_t* kHostClass = u"ListTestHost";

// The class is registered once per process and shared by later hosts; the procedure finds the
// right object through each window's user data.
void RegisterHost(WNDPROC proc) {
    static bool done = false;
    if (done) return;
    WNDCLASSEXW wc;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = kHostClass;
    wc.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
    RegisterClassExW(&wc);
    done = true;
}

}  // namespace

ListHost::ListHost(int width, int height, DWORD style) {
    RegisterHost(&ListHost::Proc);
    window_ = CreateWindowExW(0, kHostClass, u"", WS_POPUP | WS_VISIBLE | style, 50, 50, width,
                              height, nullptr, nullptr, nullptr, nullptr);
    // Messages sent during CreateWindowExW arrive before this line, find no host and go to the
    // default procedure unrecorded.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    headless::PumpMessages();
}

ListHost::~ListHost() {
    // Detached first, so that messages sent during destruction do not reach the handler or sent_
    // of an object that is going away.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
    headless::PumpMessages();
}

HWND ListHost::Add(const char16_t* className, DWORD style, const RECT& r, int id, DWORD exStyle,
                   const char16_t* text) {
    // The rectangle holds edges, while the call wants a size: {10, 10, 290, 190} becomes 280 by
    // 180.
    HWND child =
        CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                        r.right - r.left, r.bottom - r.top, window_,
                        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    return child;
}

std::vector<Sent> ListHost::Received(UINT message) const {
    std::vector<Sent> out;
    for (const Sent& s : sent_)
        if (s.message == message) out.push_back(s);
    return out;
}

LRESULT ListHost::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* host = reinterpret_cast<ListHost*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (host != nullptr) {
        if (host->handler) {
            bool handled = false;
            // A handled message is answered here and not recorded; if the handler leaves the flag
            // false, its return value is dropped and recording goes on.
            const LRESULT answer = host->handler(message, wParam, lParam, handled);
            if (handled) return answer;
        }
        switch (message) {
        case WM_HSCROLL:
        // The scroll request is in the low word of wParam, whereas WM_COMMAND below carries its
        // notification code in the high word.
        case WM_VSCROLL: host->sent_.push_back({message, wParam, lParam, LOWORD(wParam)}); break;
        case WM_COMMAND: host->sent_.push_back({message, wParam, lParam, HIWORD(wParam)}); break;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            host->sent_.push_back({message, wParam, lParam, header->code});
            break;
        }
        default: break;
        }
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

::testing::AssertionResult LooksLike(HWND window, const std::string& name) {
    // Pending paints must run first, or the picture would show an older state.
    headless::PumpMessages();
    cairo_surface_t* picture = headless::CaptureWindow(window);
    if (picture == nullptr) return ::testing::AssertionFailure() << "no picture";
    auto result = testing_support::MatchesExpectedImage(picture, name);
    cairo_surface_destroy(picture);
    return result;
}

POINT OnScreen(HWND window, int x, int y) {
    POINT p{x, y};
    ClientToScreen(window, &p);
    return p;
}

}  // namespace lists_test
