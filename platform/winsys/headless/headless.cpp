/*
 * Stands in for a display: injected input goes straight to the Deliver functions, and what the
 * layer asks of the desktop is recorded or answered by callbacks. The free functions at the end
 * are thin entry points, several of them to the one HeadlessBackend, whose mutex guards the
 * cursor, counters, addresses and handlers. Delivering input does not pump here; a caller runs
 * PumpMessages or PumpUntil to dispatch what is queued.
 */
#include "platform/winsys/headless/headless.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "platform/winsys/backend/display_backend.h"
#include "platform/winsys/backend/display_input.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/window_position.h"

namespace platform {

namespace winsys {

namespace {

// Each method takes the lock for itself, and the getters return copies, so a result stays
// unchanged when more is recorded later.
class HeadlessBackend : public DisplayBackend {
public:
    void CursorChanged(HCURSOR cursor) override {
        std::lock_guard<std::mutex> guard(lock_);
        cursor_ = cursor;
    }
    void ModalLoopIdle(HWND window) override {
        std::function<void(HWND)> handler;
        {
            std::lock_guard<std::mutex> guard(lock_);
            // Copied under the lock and called after its release: a handler may itself call
            // SetModalHandler or BeepCount, which take the same non-recursive mutex and would
            // deadlock.
            handler = handler_;
        }
        if (handler) handler(window);
    }
    bool OpenAddress(const std::string& utf8Address) override {
        std::lock_guard<std::mutex> guard(lock_);
        // A refused address is not recorded, so OpenedAddresses lists only those accepted.
        if (refuseAddresses_) return false;
        opened_.push_back(utf8Address);
        return true;
    }
    void Beep(UINT /*kind*/) override {
        std::lock_guard<std::mutex> guard(lock_);
        ++beeps_;
    }
    std::optional<FILE_CHOOSER_RESULT> RunFileChooser(
        const FILE_CHOOSER_REQUEST& request) override {
        headless::FileDialogHandler handler;
        {
            std::lock_guard<std::mutex> guard(lock_);
            // Copied for the same reason as in ModalLoopIdle; the dialog handler can also replace
            // itself while it runs.
            handler = fileDialogHandler_;
        }
        if (!handler) return std::nullopt;  // nobody there to choose: cancelled
        return handler(request);
    }
    void SetFileDialogHandler(headless::FileDialogHandler handler) {
        std::lock_guard<std::mutex> guard(lock_);
        fileDialogHandler_ = std::move(handler);
    }

    void SetHandler(std::function<void(HWND)> handler) {
        std::lock_guard<std::mutex> guard(lock_);
        handler_ = std::move(handler);
    }
    HCURSOR Cursor() {
        std::lock_guard<std::mutex> guard(lock_);
        return cursor_;
    }
    int Beeps() {
        std::lock_guard<std::mutex> guard(lock_);
        return beeps_;
    }
    std::vector<std::string> Opened() {
        std::lock_guard<std::mutex> guard(lock_);
        return opened_;
    }
    void RefuseAddresses(bool refuse) {
        std::lock_guard<std::mutex> guard(lock_);
        refuseAddresses_ = refuse;
    }

private:
    std::mutex lock_;
    std::function<void(HWND)> handler_;
    headless::FileDialogHandler fileDialogHandler_;
    HCURSOR cursor_ = nullptr;
    int beeps_ = 0;
    std::vector<std::string> opened_;
    bool refuseAddresses_ = false;
};

HeadlessBackend& Headless() {
    // Never deleted, so the back end remains valid for calls made while static objects are being
    // destroyed at exit.
    static HeadlessBackend* backend = new HeadlessBackend();
    return *backend;
}

// A program that drives the headless display links this file; from its
// start, the headless display answers whenever no other back end is
// installed.
[[maybe_unused]] const bool registered = (SetDefaultBackend(&Headless()), true);

}  // namespace

}  // namespace winsys

namespace headless {

using namespace winsys;

namespace {

POINT ScreenPoint(HWND window, int x, int y) {
    POINT p{x, y};
    ClientToScreen(window, &p);
    return p;
}

// The qualified name is needed because MouseButton alone means the function of this namespace
// here.
winsys::MouseButton ToButton(Button button) {
    switch (button) {
    case Button::Right: return winsys::MouseButton::Right;
    case Button::Middle: return winsys::MouseButton::Middle;
    default: return winsys::MouseButton::Left;
    }
}

}  // namespace

void SetMonitors(const std::vector<Monitor>& monitors) {
    std::vector<DisplayMonitor> shown;
    // Order matters, as the first entry is the primary monitor.
    for (const Monitor& monitor : monitors) shown.push_back({monitor.bounds, monitor.workArea, monitor.scale});
    SetDisplayMonitors(std::move(shown));
}

void MouseMove(POINT screen, DWORD time) {
    DeliverMouseMove(screen, time);
}

void MouseButton(Button button, bool down, POINT screen, DWORD time) {
    DeliverMouseButton(ToButton(button), down, screen, time);
}

void MouseWheel(int delta, POINT screen) {
    DeliverMouseWheel(delta, screen);
}

void MouseHWheel(int delta, POINT screen) {
    DeliverMouseHWheel(delta, screen);
}

// The point is converted to the screen once, before any input is delivered, so press and release
// land on the same spot even if the window moves in between. The move comes first, as with a real
// pointer.
void Click(HWND window, int x, int y, Button button, DWORD time) {
    const POINT p = ScreenPoint(window, x, y);
    DeliverMouseMove(p, time);
    DeliverMouseButton(ToButton(button), true, p, time);
    DeliverMouseButton(ToButton(button), false, p, time);
}

// Here shownIn serves twice: its client area gives the point, and each delivery names it as the
// window on top.
void ClickShownIn(HWND shownIn, int x, int y, Button button) {
    const POINT p = ScreenPoint(shownIn, x, y);
    DeliverMouseMove(p, 0, shownIn);
    DeliverMouseButton(ToButton(button), true, p, 0, shownIn);
    DeliverMouseButton(ToButton(button), false, p, 0, shownIn);
}

void KeyDown(UINT virtualKey) {
    DeliverKey(virtualKey, true);
}

void KeyUp(UINT virtualKey) {
    DeliverKey(virtualKey, false);
}

void PressKey(UINT virtualKey) {
    DeliverKey(virtualKey, true);
    DeliverKey(virtualKey, false);
}

// Goes by UTF-16 unit, so a character outside the basic plane is delivered as two surrogates, one
// after the other.
void TypeText(const std::u16string& text) {
    for (char16_t c : text) DeliverCharacter(c);
}

bool DropFiles(HWND window, int x, int y, const std::vector<std::u16string>& paths) {
    return DeliverFileDrop(ScreenPoint(window, x, y), paths);
}

int PumpMessages() {
    int count = 0;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The quit message is posted again because PeekMessageW has removed it; an enclosing
            // message loop would otherwise never see it. It is not counted, so a pump that meets
            // only WM_QUIT returns 0.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
        ++count;
    }
    return count;
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The condition is tested before the deadline, so it is checked at least once even with a
    // timeout of 0, and success wins over a timeout reached at the same moment. The deadline is
    // not looked at during a pump, so a slow handler can overrun it.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Sleeps only when nothing was dispatched, which leaves time for other threads without
        // delaying a busy queue.
        if (PumpMessages() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void SetModalHandler(std::function<void(HWND)> handler) {
    Headless().SetHandler(std::move(handler));
}

void SetFileDialogHandler(FileDialogHandler handler) {
    Headless().SetFileDialogHandler(std::move(handler));
}

void SetWindowScale(HWND window, int scale) {
    SetTopLevelScale(window, scale);
}

cairo_surface_t* CaptureWindow(HWND window) {
    return CopyWindowPixels(window);
}

// False covers both a window that gives no copy and a failed write; the copy is released in either
// case once made.
bool SaveWindowPng(HWND window, const std::string& path) {
    cairo_surface_t* copy = CaptureWindow(window);
    if (copy == nullptr) return false;
    const bool ok = cairo_surface_write_to_png(copy, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(copy);
    return ok;
}

HCURSOR LastCursor() {
    return Headless().Cursor();
}

int BeepCount() {
    return Headless().Beeps();
}

std::vector<std::string> OpenedAddresses() {
    return Headless().Opened();
}

void RefuseAddresses(bool refuse) {
    Headless().RefuseAddresses(refuse);
}

}  // namespace headless

}  // namespace platform
