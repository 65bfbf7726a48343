/*
 * Picks the display back end in use and answers what a back end asks about top-level windows.
 * Backend() looks at two process-wide pointers on each call, so a newly set one counts from the
 * next call on. The functions that take a window handle look it up again under the window lock and
 * treat a handle that no longer resolves as a normal answer: nothing, 0 x 0, false or null.
 */
#include "platform/winsys/backend/display_backend.h"

#include <algorithm>

#include "platform/winsys/internal/window_lifecycle.h"
#include "platform/winsys/internal/window_store.h"
#include "platform/winsys/system_metrics.h"
#include "platform/winsys/window_styles.h"

namespace platform::winsys {

namespace {

// Neither pointer is deleted here: an object must stay alive for as long as it is set.
DisplayBackend* installed = nullptr;
DisplayBackend* fallback = nullptr;

// Without a display every call keeps its default answer.
DisplayBackend& NoDisplay() {
    // Created on first use and never deleted, so the reference stays valid even while static
    // objects are destroyed at exit.
    static DisplayBackend* backend = new DisplayBackend();
    return *backend;
}

}  // namespace

DisplayBackend& Backend() {
    if (installed != nullptr) return *installed;
    return fallback != nullptr ? *fallback : NoDisplay();
}

void DisplayBackend::WatchDrawn(HWND window) {
    TopLevelDrawn(window);
}

void SetBackend(DisplayBackend* backend) {
    installed = backend;
}

void SetDefaultBackend(DisplayBackend* backend) {
    fallback = backend;
}

std::optional<TopLevelFacts> FactsOfTopLevel(HWND hwnd) {
    WindowGuard guard(WindowLock());
    Window* w = LookupWindowLocked(hwnd);
    if (w == nullptr) return std::nullopt;
    return TopLevelFacts{w->style, w->rect, w->owner != nullptr ? w->owner->handle : nullptr,
                         w->text};
}

SIZE SmallestTrackSize(HWND hwnd) {
    // FactsOfTopLevel gives the lock back before it returns, so the window is asked for its limits
    // without the lock.
    const std::optional<TopLevelFacts> facts = FactsOfTopLevel(hwnd);
    if (!facts || !(facts->style & WS_THICKFRAME)) return SIZE{0, 0};
    const MINMAXINFO info = QueryMinMaxInfo(hwnd);
    // Only a window that sets a smallest size of its own: windows the layer
    // sizes smaller than the system's default (a panel rolled up to its
    // caption) stay as the program places them.
    if (info.ptMinTrackSize.x == GetSystemMetrics(SM_CXMINTRACK) &&
        info.ptMinTrackSize.y == GetSystemMetrics(SM_CYMINTRACK))
        return SIZE{0, 0};
    return SIZE{std::max<LONG>(info.ptMinTrackSize.x, 0), std::max<LONG>(info.ptMinTrackSize.y, 0)};
}

bool PaintBackingStore(HWND hwnd, cairo_t* cr) {
    WindowGuard guard(WindowLock());
    Window* w = LookupWindowLocked(hwnd);
    if (w == nullptr || w->store == nullptr) return false;
    cairo_surface_flush(w->store);
    cairo_set_source_surface(cr, w->store, 0, 0);
    // The store's pixels replace what `cr` held instead of being blended over it.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    return true;
}

cairo_surface_t* CopyWindowPixels(HWND window) {
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(window);
    if (w == nullptr) return nullptr;
    Window* top = TopLevelOfLocked(w);
    if (top->parent != DesktopLocked() || top->store == nullptr) return nullptr;
    const POINT origin = WindowOriginOnScreenLocked(w);
    const int scale = top->storeScale;
    const int width = std::max<int>(RectWidth(w->rect), 1);
    const int height = std::max<int>(RectHeight(w->rect), 1);
    cairo_surface_t* copy =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width * scale, height * scale);
    // At scale 2 a 100 x 50 window gets a 200 x 100 pixel copy, while drawing below still counts
    // in window coordinates.
    cairo_surface_set_device_scale(copy, scale, scale);
    cairo_t* cr = cairo_create(copy);
    // Shifts the store so that the window's own corner lands at 0, 0: a child 30 to the right of
    // its top-level window's left edge moves it by -30.
    cairo_set_source_surface(cr, top->store, -(origin.x - top->rect.left),
                             -(origin.y - top->rect.top));
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return copy;
}

}  // namespace platform::winsys
