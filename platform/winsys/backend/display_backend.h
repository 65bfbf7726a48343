#pragma once
// Internal to the window system and its display back ends. What the layer tells
// a back end, and what a back end asks of the layer. Top-level windows on the
// desktop are the only ones the display sees; the layer paints them into their
// backing stores and calls Present with the part that changed. Calls are made
// without the window lock.
#include <cairo.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/winsys/clipboard.h"
#include "platform/winsys/file_chooser.h"
#include "platform/winsys/gdi/win_types.h"

namespace platform::winsys {

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    virtual void TopLevelCreated(HWND /*window*/) {}
    virtual void TopLevelDestroyed(HWND /*window*/) {}
    // Shown or hidden, moved or resized (screen coordinates of the window).
    virtual void TopLevelChanged(HWND /*window*/, const RECT& /*rect*/, bool /*visible*/) {}
    // The user pressed the left button on the caption (HTCAPTION) or a sizing
    // border (HTLEFT to HTBOTTOMRIGHT) of a top-level window at `screen`: the
    // display moves or sizes the window with the pointer, and reports the
    // new placement through the window's position.
    virtual void BeginMoveOrResize(HWND /*window*/, LONG_PTR /*hit*/, POINT /*screen*/) {}
    // The window's text (what the desktop shows as its title) changed.
    virtual void TopLevelTextChanged(HWND /*window*/) {}
    // Part of the backing store (store coordinates) was painted.
    virtual void Present(HWND /*window*/, const RECT& /*dirty*/) {}
    // The layer waits for the top-level window to be shown whole
    // (PostMessageWhenDrawn): the back end calls TopLevelDrawn once the
    // display has drawn the window on the screen while none of its windows
    // waits for WM_PAINT (WaitsForPaint). Without a display it is at once.
    virtual void WatchDrawn(HWND window);
    virtual void CursorChanged(HCURSOR /*cursor*/) {}
    // A modal loop of `window` has started and is waiting for input.
    virtual void ModalLoopIdle(HWND /*window*/) {}
    // Sends what is queued for the display (a window shown) without waiting
    // for the loop to run again.
    virtual void Flush() {}
    virtual void Beep(UINT /*kind*/) {}
    // Shows a file or folder dialog and waits for the user; nothing when
    // cancelled. Called on the owner's thread.
    virtual std::optional<FILE_CHOOSER_RESULT> RunFileChooser(
        const FILE_CHOOSER_REQUEST& /*request*/) {
        return std::nullopt;
    }

    // A display with its own event loop (GLib's) runs it on one thread; that
    // thread waits there instead of on its queue, so display events, timers
    // and posts from other threads all end one wait.
    virtual bool RunsEventsOnThisThread() { return false; }
    // Dispatches the display events already waiting, without blocking.
    virtual void DispatchPendingEvents() {}
    // Waits for display events (or Wake) until `until` when given, and
    // dispatches them. Called without the window lock.
    virtual void WaitForEvents(std::optional<std::chrono::steady_clock::time_point> /*until*/) {}
    // Something arrived for a queue; called with the window lock held, so it
    // must neither block nor call back into the layer.
    virtual void Wake() {}

    // The program changed the clipboard: the back end offers these contents
    // on the desktop (text, CF_DIB as a picture, private formats by name).
    // Changes made by other programs come back through DesktopClipboardChanged.
    virtual void ClipboardPublished(const std::vector<ClipboardItem>& /*items*/) {}

    // Hands a web or mail address to the desktop's own handler; false when
    // nothing took it (without a display, nothing does).
    virtual bool OpenAddress(const std::string& /*utf8Address*/) { return false; }
};

// The back end in use: the installed one, else the default one.
DisplayBackend& Backend();
// Installs a back end (null restores the default one); the caller keeps it.
void SetBackend(DisplayBackend* backend);
// The back end used when none is installed (null: one without a display,
// which shows nothing and answers every question with "no"). The headless
// display sets itself here; the caller keeps it.
void SetDefaultBackend(DisplayBackend* backend);

// What a back end asks of the layer; none of these may be called with the
// window lock held.

// A monitor as the display reports it, in screen coordinates.
struct DisplayMonitor {
    RECT bounds;
    RECT workArea;
    int scale = 1;  // screen pixels a point, each way
};
// The display's monitors, the primary one first. An empty list restores the
// default monitor (1920 x 1080 with a work area 40 pixels shorter).
void SetDisplayMonitors(std::vector<DisplayMonitor> monitors);

// What a back end needs to show a top-level window.
struct TopLevelFacts {
    DWORD style = 0;
    RECT rect;  // screen coordinates
    HWND owner = nullptr;
    std::u16string text;  // the title the desktop shows
};
// Nothing for a window that is gone.
std::optional<TopLevelFacts> FactsOfTopLevel(HWND window);
// The smallest size a sizable top-level window takes from the display: the
// tracking size its WM_GETMINMAXINFO sets; 0 x 0 for a window that keeps the
// system's default, has no sizing border or is gone. Asks the window: the
// window's thread only.
SIZE SmallestTrackSize(HWND window);

// Paints a top-level window's backing store onto `cr` at its origin; false
// when the window has none.
bool PaintBackingStore(HWND window, cairo_t* cr);

// Whether a shown window of the top-level window's tree waits for WM_PAINT
// (what it would paint is not in the backing store yet).
bool WaitsForPaint(HWND window);
// The display shows the top-level window whole: the messages waiting for
// that (PostMessageWhenDrawn) are posted.
void TopLevelDrawn(HWND window);

// A copy of a window's pixels (frame included) as its top-level backing
// store holds them, at the store's scale (a device scale set on the copy);
// the caller destroys it. Null for a window that is not on the desktop.
cairo_surface_t* CopyWindowPixels(HWND window);

// How many display pixels make one pixel of a top-level window (the
// display's scale factor, 1 to 8). The backing store is remade at that
// density and the window repainted; the window's coordinates do not change.
void SetTopLevelScale(HWND window, int scale);

// The desktop's colours, dialog font or resolution changed (the back end has
// set the new ones): every top-level window hears WM_SYSCOLORCHANGE and
// WM_SETTINGCHANGE and is repainted, frames and children included.
void DesktopLookChanged();

// Waits until the calling thread has a message to take, or `stop` answers
// true (checked under the lock, so a waker cannot be missed).
bool WaitForMessageOrStop(const std::function<bool()>& stop);

}  // namespace platform::winsys
