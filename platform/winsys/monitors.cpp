/*
 * Answers which monitor a point, rectangle or window lies on, and what that monitor's bounds, work
 * area and scale are. The one shared list, made on first use and guarded by the window lock,
 * starts with a default monitor and is replaced through SetMonitorsLocked, which also resizes the
 * desktop window. The lookup functions reduce their input to a rectangle for MonitorForRectLocked.
 * Handles are positions in the list, so a handle kept across a replacement may name another
 * monitor.
 */
#include "platform/winsys/monitors.h"

#include <algorithm>
#include <cstdint>

#include "platform/winsys/gdi/screen_device.h"
#include "platform/winsys/internal/monitor_list.h"
#include "platform/winsys/internal/window_store.h"

namespace platform {

namespace winsys {

namespace {

// The default screen, less 40 pixels for a panel.
std::vector<DisplayMonitor> DefaultMonitors() {
    const RECT screen{0, 0, kDefaultScreenSize.cx, kDefaultScreenSize.cy};
    return {DisplayMonitor{screen, RECT{0, 0, screen.right, screen.bottom - 40}}};
}

// Declared ahead because Monitors registers it, while its own body calls Monitors.
SIZE PrimaryMonitorSize();

// Made on first use; from then on device contexts ask it for the screen.
std::vector<DisplayMonitor>& Monitors() {
    // Allocated once and not freed, so the list stays usable while other static objects are
    // destroyed. Callers hold the window lock for its contents.
    static std::vector<DisplayMonitor>* monitors = [] {
        SetScreenSizeSource(&PrimaryMonitorSize);
        return new std::vector<DisplayMonitor>(DefaultMonitors());
    }();
    return *monitors;
}

SIZE PrimaryMonitorSize() {
    WindowGuard guard(WindowLock());
    const RECT primary = Monitors().front().bounds;
    return SIZE{RectWidth(primary), RectHeight(primary)};
}

std::int64_t OverlapArea(const RECT& a, const RECT& b) {
    RECT overlap;
    if (!IntersectRect(&overlap, &a, &b)) return 0;
    return std::int64_t{RectWidth(overlap)} * RectHeight(overlap);
}

// Measures to the nearest pixel inside. Right and bottom edges are exclusive, hence the + 1: with
// right at 1920, x = 1919 gives 0 and x = 1920 gives 1.
std::int64_t DistanceSquared(const RECT& rect, POINT point) {
    const std::int64_t dx = point.x < rect.left     ? rect.left - point.x
                            : point.x >= rect.right ? point.x - rect.right + 1
                                                    : 0;
    const std::int64_t dy = point.y < rect.top       ? rect.top - point.y
                            : point.y >= rect.bottom ? point.y - rect.bottom + 1
                                                     : 0;
    return dx * dx + dy * dy;
}

// Monitor handles are their index + 1.
HMONITOR HandleOf(std::size_t index) {
    return reinterpret_cast<HMONITOR>(static_cast<std::uintptr_t>(index + 1));
}

// Picks the largest overlap, and the earlier monitor on a tie. With monitors spanning 0 to 1920
// and 1920 to 3840, a rectangle from x 1800 to 2200 covers 120 and 280 columns of them, so the
// second wins and handle 2 comes back. Without overlap the flags decide, and a value other than
// the two tested means nearest.
HMONITOR MonitorForRectLocked(const RECT& rect, DWORD flags) {
    const auto& monitors = Monitors();
    std::int64_t best = 0;
    std::size_t bestIndex = 0;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const std::int64_t area = OverlapArea(monitors[i].bounds, rect);
        if (area > best) {
            best = area;
            bestIndex = i;
        }
    }
    if (best > 0) return HandleOf(bestIndex);
    if (flags == MONITOR_DEFAULTTONULL) return nullptr;
    if (flags == MONITOR_DEFAULTTOPRIMARY) return HandleOf(0);
    const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    std::int64_t nearest = INT64_MAX;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const std::int64_t d = DistanceSquared(monitors[i].bounds, centre);
        if (d < nearest) {
            nearest = d;
            bestIndex = i;
        }
    }
    return HandleOf(bestIndex);
}

}  // namespace

const std::vector<DisplayMonitor>& MonitorsLocked() {
    return Monitors();
}

void SetMonitorsLocked(std::vector<DisplayMonitor> monitors) {
    // Falling back to the default for an empty list keeps the front() calls in this code valid.
    Monitors() = monitors.empty() ? DefaultMonitors() : std::move(monitors);
    Window* desktop = DesktopLocked();
    desktop->rect = desktop->client = desktop->normalRect = VirtualScreenLocked();
}

RECT VirtualScreenLocked() {
    const auto& monitors = Monitors();
    // Starts from a real monitor, and coordinates may be negative: monitors from 0 to 1920 and
    // from -1280 to 0 give a box from -1280 to 1920.
    RECT box = monitors.front().bounds;
    for (const DisplayMonitor& monitor : monitors) UnionRect(&box, &box, &monitor.bounds);
    return box;
}

void SetDisplayMonitors(std::vector<DisplayMonitor> monitors) {
    WindowGuard guard(WindowLock());
    SetMonitorsLocked(std::move(monitors));
}

}  // namespace winsys

using namespace winsys;

HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
    const RECT rect{point.x, point.y, point.x + 1, point.y + 1};
    return MonitorFromRect(&rect, flags);
}

HMONITOR MonitorFromRect(const RECT* rect, DWORD flags) {
    if (rect == nullptr) return nullptr;
    WindowGuard guard(WindowLock());
    RECT probe = *rect;
    // An empty rectangle still names a place.
    if (probe.right <= probe.left) probe.right = probe.left + 1;
    if (probe.bottom <= probe.top) probe.bottom = probe.top + 1;
    return MonitorForRectLocked(probe, flags);
}

HMONITOR MonitorFromWindow(HWND window, DWORD flags) {
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(window);
    // An unknown window and the desktop give the primary monitor, even when the flags ask for the
    // nearest.
    if (w == nullptr || IsRootLocked(w)) {
        return flags == MONITOR_DEFAULTTONULL ? nullptr : HandleOf(0);
    }
    const POINT origin = WindowOriginOnScreenLocked(w);
    RECT rect{origin.x, origin.y, origin.x + RectWidth(w->rect), origin.y + RectHeight(w->rect)};
    if (rect.right <= rect.left) rect.right = rect.left + 1;
    if (rect.bottom <= rect.top) rect.bottom = rect.top + 1;
    return MonitorForRectLocked(rect, flags);
}

BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info) {
    if (info == nullptr) return false;
    WindowGuard guard(WindowLock());
    const std::size_t index = reinterpret_cast<std::uintptr_t>(monitor);
    const auto& monitors = Monitors();
    // Handles start at 1, so 0 is the null handle and the last valid value equals the list's size.
    if (index == 0 || index > monitors.size()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    info->rcMonitor = monitors[index - 1].bounds;
    info->rcWork = monitors[index - 1].workArea;
    info->dwFlags = index == 1 ? DWORD{MONITORINFOF_PRIMARY} : 0u;
    return true;
}

int MonitorScale(HMONITOR monitor) {
    WindowGuard guard(WindowLock());
    const std::size_t index = reinterpret_cast<std::uintptr_t>(monitor);
    const auto& monitors = Monitors();
    if (index == 0 || index > monitors.size()) return 1;
    return std::max(monitors[index - 1].scale, 1);
}

RECT KeepOnWorkArea(const RECT& rect) {
    MONITORINFO info;
    // The lock is not held between the two calls, so the list may shrink in between; the rectangle
    // then comes back unchanged.
    if (!GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info)) return rect;
    const RECT& work = info.rcWork;
    // A place kept from a screen of more points (another monitor, or the
    // same one at a smaller scale) is larger than this work area: the window
    // shrinks to it rather than reaching past its edges.
    const LONG width = std::min<LONG>(rect.right - rect.left, RectWidth(work));
    const LONG height = std::min<LONG>(rect.bottom - rect.top, RectHeight(work));
    // With the size already cut down, both edges can be respected. On a work area of 1920 x 1040
    // at the origin, a rectangle at (1800, 1000) sized 400 x 300 moves to (1520, 740).
    const LONG x = std::max(work.left, std::min(rect.left, work.right - width));
    const LONG y = std::max(work.top, std::min(rect.top, work.bottom - height));
    return RECT{x, y, x + width, y + height};
}

}  // namespace platform
