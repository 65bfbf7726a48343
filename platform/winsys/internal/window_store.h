#pragma once
// Internal to the window system's core. The window table: every window and
// window class of the process, the one lock that guards them and the window
// tree, and the small helpers the window functions share. As on the platform it
// stands in for, the lock is never held while a window procedure, hook or
// callback runs: functions look a window up by handle, copy what they need,
// unlock, call out, and look the handle up again afterwards.
#include <cairo.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/winsys/gdi/win_types.h"

namespace platform::winsys {

struct ThreadQueue;

struct WindowClass {
    std::u16string name;  // as registered
    std::u16string key;   // folded for look-ups
    UINT style = 0;
    WNDPROC proc = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    ATOM atom = 0;
    int windowCount = 0;
    bool system = false;  // one of the window system's own classes
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> windowClass;
    std::shared_ptr<ThreadQueue> queue;  // null for the desktop and the message root
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    Window* parent = nullptr;       // the desktop for top-level windows
    Window* owner = nullptr;        // top-level windows only
    std::vector<Window*> children;  // z-order, topmost first
    RECT rect;                      // window rectangle in the parent's client coordinates
    RECT client;                    // client rectangle in the same coordinates
    RECT normalRect;                // rectangle of the restored state (placement)
    std::u16string text;
    HINSTANCE instance = nullptr;
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    std::vector<std::uint8_t> extra;
    std::vector<std::pair<std::u16string, HANDLE>> properties;
    // The dialog manager's record of a dialog window; it goes with the
    // window whatever procedure the window has by then.
    std::shared_ptr<void> dialogState;
    bool destroying = false;  // WM_DESTROY sent
    bool dead = false;        // removed from the tree; the handle no longer answers
    bool created = false;     // WM_NCCREATE answered true

    // Painting: the update region in client coordinates, and what BeginPaint
    // still owes the window.
    cairo_region_t* update = nullptr;
    bool eraseNeeded = false;
    bool frameNeeded = false;
    bool internalPaint = false;

    // Top-level windows on the display: the backing store their tree paints into,
    // and how many of its pixels make one pixel of the window (the display's
    // scale factor; the store's device scale, so drawing stays in window pixels).
    cairo_surface_t* store = nullptr;
    int storeScale = 1;
    // Messages posted to the window once the display shows it whole
    // (PostMessageWhenDrawn).
    std::vector<MSG> postsWhenDrawn;

    // The window's own scroll bars (controls/window_scroll_bars.cpp), made on first use.
    std::shared_ptr<void> scrollBars;

    ~Window();
};

std::mutex& WindowLock();
using WindowGuard = std::unique_lock<std::mutex>;

// Lock held for every function below.
Window* FindWindowLocked(HWND handle);    // null (and the last error set) for a bad handle
Window* LookupWindowLocked(HWND handle);  // the same, leaving the last error alone
Window* DesktopLocked();
Window* MessageRootLocked();
bool IsRootLocked(const Window* window);      // the desktop or the message root
bool IsTopLevelLocked(const Window* window);  // a child of either root
Window* TopLevelOfLocked(Window* window);     // the top-level ancestor (or the window)
bool IsDescendantLocked(const Window* ancestor, const Window* window);
// Visible with every ancestor up to a root, and under the desktop.
bool IsShownLocked(const Window* window);
HWND AllocateWindowHandleLocked(std::shared_ptr<Window> window);
void ReleaseWindowHandleLocked(HWND handle);
// Every window of the table (for sweeps such as the death of a thread).
std::vector<Window*> AllWindowsLocked();

// Coordinates: the offset of a window's client area, and of its window
// rectangle, from the desktop's origin (screen coordinates).
POINT ClientOriginOnScreenLocked(const Window* window);
POINT WindowOriginOnScreenLocked(const Window* window);
// Position inside the backing store of its top-level window.
POINT ClientOriginInStoreLocked(const Window* window);

void LinkChildLocked(Window* parent, Window* child, bool atBottom);
void UnlinkChildLocked(Window* child);
// Moves the top-level windows that `owner` owns (and theirs, in turn) just
// above it in the desktop's order, keeping their own order: an owned window
// always stays above its owner, as the display's window manager keeps it.
void KeepOwnedAboveLocked(Window* owner);

DWORD ThreadOfLocked(const Window* window);
bool BelongsToCurrentThreadLocked(const Window* window);

// Window procedure of a handle, or null.
WNDPROC ProcedureOf(HWND handle);
// Calls the window's procedure on the calling thread, without the lock.
LRESULT CallProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform::winsys
