#pragma once
// A top-level test window that hosts standard controls and records what
// they report to their parent: WM_COMMAND notifications, WM_NOTIFY records
// and scroll messages.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/winsys/winsys.h"

namespace controls_test {

using namespace platform;

struct Report {
    UINT message = 0;  // WM_COMMAND, WM_NOTIFY, WM_HSCROLL or WM_VSCROLL
    HWND from = nullptr;
    UINT code = 0;     // notification code, or the scroll request
    int position = 0;  // the scroll position (high word), or iPos / iDelta of an up-down
    int delta = 0;
};

class ControlHost {
public:
    // A visible pop-up window at (100, 100) of the screen, in the dialog
    // face colour.
    explicit ControlHost(int width = 320, int height = 160);
    ~ControlHost();
    ControlHost(const ControlHost&) = delete;
    ControlHost& operator=(const ControlHost&) = delete;

    HWND frame() const { return frame_; }
    HWND Add(const char16_t* className, DWORD style, RECT rect, const char16_t* text = u"",
             int id = 100, DWORD exStyle = 0);

    std::vector<Report> reports;
    // Answers WM_NOTIFY (a non-zero answer cancels an up-down step).
    std::function<LRESULT(NMHDR*)> onNotify;

    // The WM_COMMAND codes a control sent, in order.
    std::vector<UINT> Commands(HWND control) const;
    // The scroll requests a control sent, in order.
    std::vector<UINT> Scrolls(HWND control) const;
    void Clear() { reports.clear(); }
    // The frame as the user sees it (the caller destroys it).
    cairo_surface_t* Capture() const;

private:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND frame_ = nullptr;
};

// Screen point of a client point of a window.
POINT ScreenPoint(HWND window, int x, int y);
// A key pressed while another is held (Shift, Control).
void PressWith(UINT held, UINT key);
std::u16string TextOf(HWND window);
// The pixel at a client point of the frame (0x00RRGGBB).
std::uint32_t PixelOf(cairo_surface_t* surface, int x, int y);

}  // namespace controls_test
