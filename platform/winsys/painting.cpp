// Update regions, WM_PAINT and device contexts over windows.
#include "platform/winsys/painting.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/winsys/backend/display_backend.h"
#include "platform/winsys/gdi/gdi_regions.h"
#include "platform/winsys/gdi/image_surface.h"
#include "platform/winsys/gdi/window_dc.h"
#include "platform/winsys/internal/queue_steps.h"
#include "platform/winsys/internal/update_regions.h"
#include "platform/winsys/internal/window_lifecycle.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/system_metrics.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"

namespace platform {

using namespace winsys;

namespace {

// Negative extents are clamped to zero, so an inverted rectangle gives an empty region: left 10
// and right 4 become width 0. The caller owns the result and must destroy it.
cairo_region_t* RectRegion(const RECT& r) {
    const cairo_rectangle_int_t box{r.left, r.top, std::max<int>(RectWidth(r), 0),
                                    std::max<int>(RectHeight(r), 0)};
    return cairo_region_create_rectangle(&box);
}

// Moves the client rectangle to 0,0, the coordinates update regions are kept in: 8,30 to 208,130
// becomes 0,0 to 200,100.
RECT ClientBounds(const Window* w) {
    return RECT{0, 0, RectWidth(w->client), RectHeight(w->client)};
}

// ValidateLocked can leave an update region that exists but is empty, so both are tested. The two
// flags count on their own: a window may get WM_PAINT with nothing invalid in its client area.
bool NeedsPaint(const Window* w) {
    return (w->update != nullptr && !cairo_region_is_empty(w->update)) || w->internalPaint ||
           w->frameNeeded;
}

// FindWindowToPaintLocked skips its walk while this flag is 0, so whoever makes a window need
// painting must call this, or the window is not found until something else sets the flag.
void MarkPending(Window* w) {
    if (w->queue == nullptr) return;
    w->queue->paintsPending = 1;
    WakeLocked(*w->queue);
}

// Whether a shown window of the tree needs painting, whichever thread it
// belongs to.
bool TreeNeedsPaint(const Window* w) {
    // A hidden or minimized window hides its whole subtree, so its children are not asked.
    if (!(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE)) return false;
    if (NeedsPaint(w)) return true;
    return std::any_of(w->children.begin(), w->children.end(), TreeNeedsPaint);
}

// Pre-order walk of a shown tree for the first window of the thread that
// needs painting.
Window* FirstToPaint(Window* w, ThreadQueue& queue, Window* filter, bool inFilter) {
    if (!(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE)) return nullptr;
    // Once the filter window is met, everything below it counts as inside. Windows above it are
    // not returned but are still walked through, since the filter may lie deeper.
    inFilter = inFilter || filter == nullptr || w == filter;
    // A window of another thread is passed over, not a reason to stop: its children may belong to
    // this queue.
    if (inFilter && w->queue.get() == &queue && NeedsPaint(w)) return w;
    for (Window* child : w->children) {
        if (Window* found = FirstToPaint(child, queue, filter, inFilter)) return found;
    }
    return nullptr;
}

// One shared pixel for contexts that have no window store to draw on. It is made once and is not
// to be destroyed by those who get it.
cairo_surface_t* NowhereSurface() {
    static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    return surface;
}

// Redirection of BeginPaint for WM_PRINTCLIENT, per thread.
thread_local std::map<HWND, HDC> paintRedirects;

// What MakeWindowDc gathers under the window lock and uses after releasing it. The origin is the
// area's corner inside the top-level window's store, and the clip is relative to that origin. The
// store is only borrowed here; the clip is newly made for each setup.
struct WindowDcSetup {
    cairo_surface_t* store = nullptr;
    POINT origin;
    SIZE size;
    cairo_region_t* clip = nullptr;  // device pixels
};

// Call with the window lock held. The size is the real one even for a window that is not shown, so
// its context can still be asked for its extent.
WindowDcSetup SetupLocked(Window* w, bool wholeWindow) {
    WindowDcSetup setup;
    const RECT area = wholeWindow ? w->rect : w->client;
    setup.size = SIZE{RectWidth(area), RectHeight(area)};
    Window* top = TopLevelOfLocked(w);
    if (top->parent == DesktopLocked() && IsShownLocked(w)) {
        // This may replace the surface after a resize, so it has to run before the store pointer
        // is read.
        EnsureStoreLocked(top);
        setup.store = top->store;
        const POINT screen =
            wholeWindow ? WindowOriginOnScreenLocked(w) : ClientOriginOnScreenLocked(w);
        // With the top-level window at 100,50 and the area at 130,90 on the screen, the origin is
        // 30,40.
        setup.origin = POINT{screen.x - top->rect.left, screen.y - top->rect.top};
        setup.clip = VisibleRegionLocked(w, wholeWindow);
        // VisibleRegionLocked answers in store coordinates. Moved back by the origin, the area's
        // own corner is 0,0, which lets MakeWindowDc intersect the clip with an update region
        // directly.
        cairo_region_translate(setup.clip, -setup.origin.x, -setup.origin.y);
    } else {
        // Not on the desktop or not shown: an empty clip lets nothing be drawn, yet the caller
        // still gets a context.
        setup.store = NowhereSurface();
        setup.clip = cairo_region_create();
    }
    return setup;
}

// Takes ownership of the limit and destroys it on every path, the failing one included. The limit
// is in the coordinates of the area drawn on: BeginPaint passes client coordinates together with a
// client area context.
HDC MakeWindowDc(HWND window, bool wholeWindow, bool paint, cairo_region_t* limit) {
    WindowDcSetup setup;
    {
        WindowGuard guard(WindowLock());
        Window* w = FindWindowLocked(window);
        if (w == nullptr) {
            if (limit != nullptr) cairo_region_destroy(limit);
            return nullptr;
        }
        setup = SetupLocked(w, wholeWindow);
    }
    if (limit != nullptr) {
        cairo_region_intersect(setup.clip, limit);
        cairo_region_destroy(limit);
    }
    return CreateWindowDc(window, setup.store, setup.origin, setup.size.cx, setup.size.cy,
                          setup.clip, paint);
}

// The display is given the top-level window, as the pixels live in its store. Nothing is sent when
// nothing was drawn.
void Present(const WindowDcDrawing& drawing) {
    if (drawing.window == nullptr) return;
    HWND top = GetAncestor(drawing.window, GA_ROOT);
    if (top != nullptr && !IsRectEmpty(&drawing.drawn)) Backend().Present(top, drawing.drawn);
}
// Invalidates what `requested` (in w's client coordinates) covers of w's
// shown children, and of theirs.
void InvalidateChildrenLocked(Window* w, const cairo_region_t* requested, UINT flags) {
    for (Window* child : w->children) {
        // A hidden child is skipped together with everything below it.
        if (!(child->style & WS_VISIBLE)) continue;
        // Intersecting changes the region in place, so each child works on a copy and the next one
        // still sees the whole request.
        cairo_region_t* piece = cairo_region_copy(requested);
        cairo_region_t* childArea = RectRegion(child->rect);
        cairo_region_intersect(piece, childArea);
        cairo_region_destroy(childArea);
        if (!cairo_region_is_empty(piece)) {
            const cairo_rectangle_int_t inner{child->client.left, child->client.top,
                                              RectWidth(child->client), RectHeight(child->client)};
            const bool touchesFrame =
                cairo_region_contains_rectangle(piece, &inner) != CAIRO_REGION_OVERLAP_IN &&
                !EqualRect(&child->rect, &child->client);
            // From the parent's client coordinates to the child's: with the child's client area at
            // 20,30, the point 25,35 becomes 5,5. Parts over the child's frame may turn negative;
            // InvalidateLocked cuts them off the update region.
            cairo_region_translate(piece, -child->client.left, -child->client.top);
            // InvalidateLocked calls back into this function for the grandchildren, so the two
            // together walk down the tree, the region shrinking at each level.
            InvalidateLocked(child, piece,
                             (flags & ~RDW_NOCHILDREN) | (touchesFrame ? UINT{RDW_FRAME} : 0));
        }
        cairo_region_destroy(piece);
    }
}

// Sends WM_PAINT now to the windows of the calling thread in the tree that
// need it, parents first; each window at most once.
void UpdateNow(HWND window, bool children) {
    // Handles are collected under the lock and the messages sent after it is released. Handlers
    // may destroy windows or change the tree, so no Window pointer is kept between the two steps.
    std::vector<HWND> order;
    {
        WindowGuard guard(WindowLock());
        Window* w = window != nullptr ? FindWindowLocked(window) : DesktopLocked();
        if (w == nullptr) return;
        std::vector<Window*> stack{w};
        while (!stack.empty()) {
            Window* current = stack.back();
            stack.pop_back();
            // The desktop itself is let through so that a null window reaches the top-level
            // windows.
            if (current != DesktopLocked() && !IsShownLocked(current)) continue;
            if (current->queue != nullptr && BelongsToCurrentThreadLocked(current)) {
                order.push_back(current->handle);
            }
            // Without children only the starting window is listed. Starting at the desktop, the
            // top-level windows are still listed, but not what is inside them.
            if (!children && current != DesktopLocked()) continue;
            // The stack hands back the last one pushed, so pushing in reverse keeps the list
            // order: for children A and B, A comes out first and its descendants precede B.
            for (auto it = current->children.rbegin(); it != current->children.rend(); ++it) {
                stack.push_back(*it);
            }
        }
    }
    for (HWND hwnd : order) {
        bool needs;
        {
            WindowGuard guard(WindowLock());
            Window* w = LookupWindowLocked(hwnd);
            // Asked again just before sending: an earlier handler may have destroyed this window,
            // painted it or validated it.
            needs = w != nullptr && NeedsPaint(w);
        }
        if (!needs) continue;
        SendMessageW(hwnd, WM_PAINT, 0, 0);
        // Drops whatever the handler left invalid. A handler that does not call BeginPaint would
        // otherwise be asked to paint the same area again.
        CompletePaint(hwnd);
    }
}

}  // namespace

namespace winsys {

// Adds the region, in client coordinates, to what the window has to paint; null means the whole
// client area. A window that is not shown records nothing. The region stays the caller's.
void InvalidateLocked(Window* w, const cairo_region_t* region, UINT flags) {
    if (!IsShownLocked(w)) return;
    const RECT client = ClientBounds(w);
    cairo_region_t* area = RectRegion(client);
    if (region != nullptr) cairo_region_intersect(area, region);
    if (!cairo_region_is_empty(area)) {
        if (w->update == nullptr) w->update = cairo_region_create();
        // Requests add up until a paint takes them, so several small changes can be served by one
        // WM_PAINT.
        cairo_region_union(w->update, area);
        if (flags & RDW_ERASE) w->eraseNeeded = true;
        MarkPending(w);
    }
    // Equal window and client rectangles mean there is no frame, so no WM_NCPAINT is asked for.
    if ((flags & RDW_FRAME) && !EqualRect(&w->rect, &w->client)) {
        w->frameNeeded = true;
        MarkPending(w);
    }
    if (flags & RDW_INTERNALPAINT) {
        w->internalPaint = true;
        MarkPending(w);
    }
    // RDW_ALLCHILDREN wins over everything, then RDW_NOCHILDREN; with neither, the window's own
    // WS_CLIPCHILDREN decides.
    const bool children =
        (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
    if (children) {
        // The whole requested area, frame parts included, in client coordinates.
        cairo_region_t* requested =
            region != nullptr ? cairo_region_copy(region) : RectRegion(client);
        InvalidateChildrenLocked(w, requested, flags);
        cairo_region_destroy(requested);
    }
    cairo_region_destroy(area);
}

// The reverse of InvalidateLocked: null drops the whole update region, otherwise the region is
// subtracted. The frame flag is left alone; RedrawWindow and CompletePaint clear it themselves.
void ValidateLocked(Window* w, const cairo_region_t* region, bool children) {
    if (w->update != nullptr) {
        if (region == nullptr) {
            cairo_region_destroy(w->update);
            w->update = nullptr;
        } else {
            cairo_region_subtract(w->update, region);
        }
    }
    // Erasing stays due while some area is left. With 100 by 100 invalid and the upper half
    // validated, the lower half still needs its background.
    if (region == nullptr || w->update == nullptr || cairo_region_is_empty(w->update)) {
        w->eraseNeeded = false;
        w->internalPaint = false;
    }
    if (!children) return;
    for (Window* child : w->children) {
        cairo_region_t* piece = nullptr;
        if (region != nullptr) {
            piece = cairo_region_copy(region);
            // The region is moved into the child's client coordinates but not cut to the child, as
            // subtracting what lies outside changes nothing.
            cairo_region_translate(piece, -child->client.left, -child->client.top);
        }
        ValidateLocked(child, piece, true);
        if (piece != nullptr) cairo_region_destroy(piece);
    }
}

// For an area of the parent that has to be drawn anew, the rectangle being in the parent's client
// coordinates. Background and children are included whatever the parent's clip style. A root
// window is left out.
void InvalidateParentAreaLocked(Window* parent, const RECT& rect) {
    if (parent == nullptr || IsRootLocked(parent)) return;
    cairo_region_t* region = RectRegion(rect);
    InvalidateLocked(parent, region, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    cairo_region_destroy(region);
}

// The part of a window that may be drawn on, in coordinates of the top-level window's store. It
// starts from the full area, is cut to the client area of each ancestor, and then loses what
// covers it. The caller destroys the result.
cairo_region_t* VisibleRegionLocked(const Window* w, bool wholeWindow) {
    Window* top = TopLevelOfLocked(const_cast<Window*>(w));
    if (!IsShownLocked(w) || top->parent != DesktopLocked() || (top->style & WS_MINIMIZE)) {
        // Empty rather than null, so callers can translate and intersect it without a test.
        return cairo_region_create();
    }
    const POINT topOrigin{top->rect.left, top->rect.top};
    // Goes through screen coordinates: with the top-level window at 100,50, a 200 by 100 window at
    // 130,90 becomes 30,40 to 230,140.
    auto inStore = [&](const Window* window, bool whole) {
        const POINT origin =
            whole ? WindowOriginOnScreenLocked(window) : ClientOriginOnScreenLocked(window);
        const RECT area = whole ? window->rect : window->client;
        return RECT{origin.x - topOrigin.x, origin.y - topOrigin.y,
                    origin.x - topOrigin.x + RectWidth(area),
                    origin.y - topOrigin.y + RectHeight(area)};
    };
    cairo_region_t* region = RectRegion(inStore(w, wholeWindow));
    // Each ancestor limits the window to its client area, so a child cannot draw over a parent's
    // frame.
    for (const Window* p = w->parent; p != nullptr && !IsRootLocked(p); p = p->parent) {
        cairo_region_t* parentArea = RectRegion(inStore(p, false));
        cairo_region_intersect(region, parentArea);
        cairo_region_destroy(parentArea);
    }
    // Covering windows are taken out with their frames; hidden ones cover nothing.
    auto subtract = [&](const Window* other) {
        if (!(other->style & WS_VISIBLE)) return;
        const RECT r = inStore(other, true);
        const cairo_rectangle_int_t box{r.left, r.top, RectWidth(r), RectHeight(r)};
        cairo_region_subtract_rectangle(region, &box);
    };
    if (w->style & WS_CLIPCHILDREN) {
        for (const Window* child : w->children) subtract(child);
    }
    // A sibling of any ancestor can cover the window too, so each level up to the top-level window
    // is checked, if that level has WS_CLIPSIBLINGS. Other top-level windows are not subtracted,
    // since each has a store of its own.
    for (const Window* a = w; a != top; a = a->parent) {
        if (!(a->style & WS_CLIPSIBLINGS)) continue;
        for (const Window* sibling : a->parent->children) {
            // The child list runs from the topmost down. For A, B, C and the window B, only A is
            // subtracted.
            if (sibling == a) break;
            subtract(sibling);
        }
    }
    return region;
}

Window* FindWindowToPaintLocked(ThreadQueue& queue, Window* filter) {
    if (queue.paintsPending == 0) return nullptr;
    for (Window* top : DesktopLocked()->children) {
        if (Window* found = FirstToPaint(top, queue, filter, false)) return found;
    }
    // Only a walk without a filter shows that nothing is left for this queue. After a filtered
    // one, windows outside the filter may still wait, so the flag must stay set.
    if (filter == nullptr) queue.paintsPending = 0;
    return nullptr;
}

// Gives a top-level window a store that matches its present size and scale. Call it before using
// the store: a size change replaces the surface, and a pointer read earlier is then stale.
void EnsureStoreLocked(Window* top) {
    if (top->parent != DesktopLocked()) return;
    const int scale = top->storeScale;
    // An empty window still gets one unit each way. 200 by 100 at scale 2 makes 400 by 200 pixels.
    const int width = std::max<int>(RectWidth(top->rect), 1) * scale;
    const int height = std::max<int>(RectHeight(top->rect), 1) * scale;
    if (top->store != nullptr && cairo_image_surface_get_width(top->store) == width &&
        cairo_image_surface_get_height(top->store) == height) {
        return;
    }
    cairo_surface_t* store = CreateImageSurface(CAIRO_FORMAT_RGB24, width, height);
    // Drawing code keeps to window units: x 10 lands on pixel 20 at scale 2.
    cairo_surface_set_device_scale(store, scale, scale);
    // The old pixels stand in until a shown window repaints (stretched when
    // the scale changed). A hidden one paints whole when shown: copying them
    // would only cost its start-up a pass over every pixel per layout step.
    if (top->store != nullptr && (top->style & WS_VISIBLE)) {
        cairo_t* cr = cairo_create(store);
        cairo_set_source_surface(cr, top->store, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    // Released only now, as the copy above reads from it.
    if (top->store != nullptr) cairo_surface_destroy(top->store);
    top->store = store;
}

// Finishes a WM_PAINT whatever its handler did: paints a frame still due, then marks the window
// itself, not its children, as painted.
void CompletePaint(HWND window) {
    bool frame;
    {
        WindowGuard guard(WindowLock());
        Window* w = LookupWindowLocked(window);
        if (w == nullptr) return;
        frame = w->frameNeeded;
        // Cleared before the message goes out, so a frame invalidated while WM_NCPAINT runs is not
        // lost.
        w->frameNeeded = false;
    }
    if (frame) SendMessageW(window, WM_NCPAINT, 1, 0);
    WindowGuard guard(WindowLock());
    // Looked up again because the WM_NCPAINT handler may have destroyed the window.
    if (Window* w = LookupWindowLocked(window)) ValidateLocked(w, nullptr, false);
}

// While the message runs, BeginPaint finds the entry and hands out a context derived from the
// given one. The map is per thread, so the window has to belong to the calling thread.
void PaintInto(HWND window, HDC dc) {
    paintRedirects[window] = dc;
    SendMessageW(window, WM_PAINT, 0, 0);
    paintRedirects.erase(window);
}

bool WaitsForPaint(HWND window) {
    WindowGuard guard(WindowLock());
    const Window* w = LookupWindowLocked(window);
    return w != nullptr && TreeNeedsPaint(w);
}

void TopLevelDrawn(HWND window) {
    std::vector<MSG> posts;
    {
        WindowGuard guard(WindowLock());
        Window* w = LookupWindowLocked(window);
        if (w == nullptr) return;
        // Swapping empties the list under the lock, so each message is posted once, and one added
        // meanwhile waits for the next call.
        posts.swap(w->postsWhenDrawn);
    }
    for (const MSG& post : posts) PostMessageW(post.hwnd, post.message, post.wParam, post.lParam);
}

}  // namespace winsys

// The invalidate, validate and update calls below all come through here. State changes happen
// under the lock; messages are sent after it is released.
BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags) {
    {
        WindowGuard guard(WindowLock());
        std::vector<Window*> targets;
        if (window == nullptr) {
            for (Window* top : DesktopLocked()->children) targets.push_back(top);
        } else {
            Window* w = FindWindowLocked(window);
            if (w == nullptr) return false;
            targets.push_back(w);
        }
        // The rectangle wins over the region; with neither, null stands for the whole client area.
        // With several targets, the same area is read in each one's own client coordinates.
        cairo_region_t* area = rect != nullptr     ? RectRegion(*rect)
                               : region != nullptr ? CopyRegionRects(region)
                                                   : nullptr;
        for (Window* w : targets) {
            // Invalidating wins when both flags are given.
            if (flags & RDW_INVALIDATE) {
                InvalidateLocked(w, area, flags);
            } else if (flags & RDW_VALIDATE) {
                ValidateLocked(w, area, (flags & RDW_ALLCHILDREN) != 0);
                if (flags & RDW_NOFRAME) w->frameNeeded = false;
            }
        }
        if (area != nullptr) cairo_region_destroy(area);
    }
    // RDW_ERASENOW is served by a full WM_PAINT as well, not by erasing alone.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateNow(window, !(flags & RDW_NOCHILDREN));
    return true;
}

// A null rectangle means the whole client area. No child flag is passed, so WS_CLIPCHILDREN
// decides whether children are invalidated too.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    return RedrawWindow(window, rect, nullptr, RDW_INVALIDATE | (erase ? UINT{RDW_ERASE} : 0u));
}

BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase) {
    return RedrawWindow(window, nullptr, region, RDW_INVALIDATE | (erase ? UINT{RDW_ERASE} : 0u));
}

// Children keep their own update regions, as RDW_ALLCHILDREN is not passed.
BOOL ValidateRect(HWND window, const RECT* rect) {
    return RedrawWindow(window, rect, nullptr, RDW_VALIDATE);
}

BOOL ValidateRgn(HWND window, HRGN region) {
    return RedrawWindow(window, nullptr, region, RDW_VALIDATE);
}

BOOL UpdateWindow(HWND window) {
    // RedrawWindow reads a null window as all top-level windows, so null must be stopped here.
    if (!IsWindow(window)) return false;
    return RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase) {
    bool empty, needsErase;
    {
        WindowGuard guard(WindowLock());
        Window* w = FindWindowLocked(window);
        if (w == nullptr) return false;
        cairo_rectangle_int_t box{0, 0, 0, 0};
        if (w->update != nullptr) cairo_region_get_extents(w->update, &box);
        if (rect != nullptr) *rect = RECT{box.x, box.y, box.x + box.width, box.y + box.height};
        empty = box.width == 0 || box.height == 0;
        needsErase = w->eraseNeeded;
        // Cleared under the lock before the message is sent, so the BeginPaint that follows does
        // not erase a second time.
        if (erase && !empty) w->eraseNeeded = false;
    }
    if (erase && !empty && needsErase) {
        HDC dc = GetDC(window);
        SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        ReleaseDC(window, dc);
    }
    return !empty;
}

int GetUpdateRgn(HWND window, HRGN region, BOOL erase) {
    cairo_region_t* update;
    {
        WindowGuard guard(WindowLock());
        Window* w = FindWindowLocked(window);
        if (w == nullptr) return RGN_ERROR;
        // A copy, as the window's own region may change or be freed once the lock is released.
        update = w->update != nullptr ? cairo_region_copy(w->update) : cairo_region_create();
    }
    const bool set = SetRegionRects(region, update);
    const int rects = cairo_region_num_rectangles(update);
    cairo_region_destroy(update);
    if (!set) return RGN_ERROR;
    // Called just for its erase step; the region has already been copied out.
    GetUpdateRect(window, nullptr, erase);
    if (rects == 0) return NULLREGION;
    return rects == 1 ? SIMPLEREGION : COMPLEXREGION;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    if (paint == nullptr) return nullptr;
    *paint = PAINTSTRUCT{};
    auto redirect = paintRedirects.find(window);
    // A redirected paint covers the whole client area and leaves the window's update region and
    // flags as they are, since nothing reaches the window itself.
    if (redirect != paintRedirects.end()) {
        RECT client;
        GetClientRect(window, &client);
        paint->hdc = CreateDerivedDc(redirect->second, POINT{}, SIZE{client.right, client.bottom});
        paint->rcPaint = client;
        return paint->hdc;
    }
    cairo_region_t* update;
    bool frame, erase;
    {
        WindowGuard guard(WindowLock());
        Window* w = FindWindowLocked(window);
        if (w == nullptr) return nullptr;
        // The region changes hands: the window starts with none, so anything invalidated while the
        // handler paints begins a new one and brings another WM_PAINT. MakeWindowDc destroys this
        // one at the end.
        update = w->update != nullptr ? w->update : cairo_region_create();
        w->update = nullptr;
        frame = w->frameNeeded;
        erase = w->eraseNeeded;
        w->frameNeeded = w->eraseNeeded = w->internalPaint = false;
        const cairo_rectangle_int_t client{0, 0, RectWidth(w->client), RectHeight(w->client)};
        // The window may have shrunk since the area was invalidated: a strip 200 wide is cut to
        // 150 if the client area is now 150.
        cairo_region_intersect_rectangle(update, &client);
        // Without WS_CLIPCHILDREN this paint covers the children it meets,
        // so they paint again after it, even those that painted already
        // since the area became invalid (a child moved and updated while
        // its parent's resize was still waiting to be painted).
        if (!(w->style & WS_CLIPCHILDREN)) {
            InvalidateChildrenLocked(w, update, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        }
    }
    if (frame) SendMessageW(window, WM_NCPAINT, 1, 0);
    cairo_rectangle_int_t box;
    // The bounds have to be read before MakeWindowDc, which destroys the region.
    cairo_region_get_extents(update, &box);
    paint->rcPaint = RECT{box.x, box.y, box.x + box.width, box.y + box.height};
    paint->hdc = MakeWindowDc(window, false, true, update);
    // The window can be gone by now, destroyed by its WM_NCPAINT handler.
    if (paint->hdc == nullptr) return nullptr;
    if (erase) {
        paint->fErase =
            SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) == 0;
    }
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
    if (paint == nullptr) return false;
    // A context from PaintInto is just deleted. Others go through ReleaseDC, which shows what was
    // drawn.
    if (IsRedirectedPaintDc(paint->hdc)) return DeleteDC(paint->hdc);
    ReleaseDC(window, paint->hdc);
    return true;
}

void FlushDisplay() {
    Backend().Flush();
}

BOOL PostMessageWhenDrawn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    {
        WindowGuard guard(WindowLock());
        Window* w = FindWindowLocked(window);
        if (w == nullptr || w->parent != DesktopLocked()) return false;
        w->postsWhenDrawn.push_back(MSG{window, message, wParam, lParam, 0, {}});
    }
    // The message is stored first and the display asked afterwards: if the answer comes at once,
    // TopLevelDrawn already finds it in the list.
    Backend().WatchDrawn(window);
    return true;
}

HDC GetDC(HWND window) {
    if (window == nullptr) {
        return CreateScreenDc(NowhereSurface());
    }
    // Clipped to the visible client area, not to the update region, and validates nothing.
    return MakeWindowDc(window, false, false, nullptr);
}

HDC GetWindowDC(HWND window) {
    return MakeWindowDc(window, true, false, nullptr);
}

// The context itself tells which window it drew on, so the window argument is not used. This is
// the point where drawing is handed to the display.
int ReleaseDC(HWND /*window*/, HDC dc) {
    const std::optional<WindowDcDrawing> drawing = ReleaseWindowDc(dc);
    if (!drawing) return 0;
    Present(*drawing);
    return 1;
}

}  // namespace platform
