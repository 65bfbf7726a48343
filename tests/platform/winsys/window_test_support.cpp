/*
 * Implements the recording windows. A Recorder registers a window class under a name of its own
 * and enters itself in a map shared by all recorders; the static procedure finds it again through
 * the class name of the window, logs the message and passes it to a handler or to DefWindowProcW.
 * recordersLock guards that map, and a recorder's own lock_ guards its log, handlers and names.
 * Neither is held while a handler runs.
 */
#include "window_test_support.h"

#include <atomic>

#include "support/image_compare.h"

namespace winsys_test {

namespace {

std::mutex recordersLock;
std::map<std::u16string, Recorder*> recorders;
// Atomic, so recorders made on different threads still get different class names.
std::atomic<int> classCounter{0};

}  // namespace

Recorder::Recorder(UINT classStyle, HBRUSH background) {
    const std::string name = "RecorderClass" + std::to_string(classCounter++);
    // The name is plain ASCII, so widening it character by character gives correct UTF-16.
    className_.assign(name.begin(), name.end());
    WNDCLASSEXW wc;
    wc.style = classStyle;
    wc.lpfnWndProc = &Recorder::Proc;
    wc.lpszClassName = className_.c_str();
    wc.hbrBackground = background;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    RegisterClassExW(&wc);
    std::lock_guard<std::mutex> guard(recordersLock);
    recorders[className_] = this;
}

Recorder::~Recorder() {
    {
        // Leaving the map comes first: a window that outlives its recorder then falls back to
        // DefWindowProcW in Proc instead of reaching a destroyed object.
        std::lock_guard<std::mutex> guard(recordersLock);
        recorders.erase(className_);
    }
    UnregisterClassW(className_.c_str(), nullptr);
}

HWND Recorder::Create(DWORD style, int x, int y, int width, int height, HWND parent, int id,
                      DWORD exStyle, const char16_t* title) {
    // The id travels in the menu argument, which for a child window is its control identifier. The
    // default of 0 means no menu for other windows.
    return CreateWindowExW(exStyle, className_.c_str(), title, style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr,
                           nullptr);
}

void Recorder::On(HWND hwnd, UINT message, std::function<LRESULT(HWND, WPARAM, LPARAM)> handler) {
    std::lock_guard<std::mutex> guard(lock_);
    // Setting a handler again for the same window and message replaces the earlier one.
    handlers_[{hwnd, message}] = std::move(handler);
}

// Looking the recorder up by class name works from the very first message, when CreateWindowExW
// has not yet returned the handle.
LRESULT Recorder::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    char16_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    Recorder* self = nullptr;
    {
        std::lock_guard<std::mutex> guard(recordersLock);
        auto found = recorders.find(name);
        if (found != recorders.end()) self = found->second;
    }
    if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    std::function<LRESULT(HWND, WPARAM, LPARAM)> handler;
    {
        std::lock_guard<std::mutex> guard(self->lock_);
        // Logged before the handler runs, so messages that the handler sends appear after the one
        // that caused them.
        self->messages_.push_back(Recorded{hwnd, message, wParam, lParam});
        auto specific = self->handlers_.find({hwnd, message});
        // A handler for this very window takes precedence over one set for every window.
        if (specific == self->handlers_.end()) specific = self->handlers_.find({nullptr, message});
        if (specific != self->handlers_.end()) handler = specific->second;
    }
    // Runs on a copy and outside the lock, because a handler may send messages that re-enter Proc
    // or call the recorder, and std::mutex cannot be locked twice by one thread.
    if (handler) return handler(hwnd, wParam, lParam);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

std::vector<std::string> Recorder::Trace(const std::vector<UINT>& interesting) const {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<std::string> trace;
    for (const Recorded& r : messages_) {
        if (std::find(interesting.begin(), interesting.end(), r.message) == interesting.end())
            continue;
        auto name = names_.find(r.hwnd);
        // A window without a name shows as "?", so an unexpected sender still appears in the
        // trace.
        trace.push_back((name != names_.end() ? name->second : std::string("?")) + ":" +
                        MessageName(r.message));
    }
    return trace;
}

std::vector<Recorded> Recorder::Messages() const {
    std::lock_guard<std::mutex> guard(lock_);
    // Returns a copy, so a caller can walk it while further messages are being logged.
    return messages_;
}

int Recorder::Count(HWND hwnd, UINT message) const {
    std::lock_guard<std::mutex> guard(lock_);
    int count = 0;
    for (const Recorded& r : messages_) count += r.hwnd == hwnd && r.message == message;
    return count;
}

void Recorder::Clear() {
    std::lock_guard<std::mutex> guard(lock_);
    // Handlers and names stay in force; only the log is emptied.
    messages_.clear();
}

void Recorder::Name(HWND hwnd, const std::string& name) {
    std::lock_guard<std::mutex> guard(lock_);
    names_[hwnd] = name;
}

std::string MessageName(UINT message) {
    static const std::map<UINT, std::string> names = {
        {WM_CREATE, "create"},
        {WM_DESTROY, "destroy"},
        {WM_MOVE, "move"},
        {WM_SIZE, "size"},
        {WM_ACTIVATE, "activate"},
        {WM_SETFOCUS, "setfocus"},
        {WM_KILLFOCUS, "killfocus"},
        {WM_PAINT, "paint"},
        {WM_CLOSE, "close"},
        {WM_ERASEBKGND, "erase"},
        {WM_SHOWWINDOW, "show"},
        {WM_GETMINMAXINFO, "minmax"},
        {WM_WINDOWPOSCHANGING, "poschanging"},
        {WM_WINDOWPOSCHANGED, "poschanged"},
        {WM_NCCREATE, "nccreate"},
        {WM_NCDESTROY, "ncdestroy"},
        {WM_NCCALCSIZE, "nccalcsize"},
        {WM_NCACTIVATE, "ncactivate"},
        {WM_NCPAINT, "ncpaint"},
        {WM_PARENTNOTIFY, "parentnotify"},
        {WM_MOUSEMOVE, "mousemove"},
        {WM_LBUTTONDOWN, "lbuttondown"},
        {WM_LBUTTONUP, "lbuttonup"},
        {WM_LBUTTONDBLCLK, "lbuttondblclk"},
        {WM_RBUTTONDOWN, "rbuttondown"},
        {WM_RBUTTONUP, "rbuttonup"},
        {WM_CAPTURECHANGED, "capturechanged"},
        {WM_MOUSELEAVE, "mouseleave"},
        {WM_KEYDOWN, "keydown"},
        {WM_KEYUP, "keyup"},
        {WM_CHAR, "char"},
        {WM_TIMER, "timer"},
        {WM_ENABLE, "enable"},
        {WM_MOUSEACTIVATE, "mouseactivate"},
        {WM_SETCURSOR, "setcursor"},
        {WM_NCHITTEST, "nchittest"},
    };
    auto found = names.find(message);
    // A message outside the table is shown by its decimal number, so it stays distinguishable in a
    // trace.
    return found != names.end() ? found->second : std::to_string(message);
}

COLORREF PixelOf(cairo_surface_t* surface, int x, int y) {
    const testing_support::Rgb colour = testing_support::RgbAt(surface, x, y);
    return RGB(colour.red, colour.green, colour.blue);
}

}  // namespace winsys_test
