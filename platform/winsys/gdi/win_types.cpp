/*
 * Provides the per-thread error code, the thread number, the tick clock and the rectangle
 * arithmetic. Rectangles are half-open: right and bottom lie just outside, and a rectangle without
 * positive width and height is empty. The functions that write a rectangle answer false on a null
 * pointer before they touch anything. IsRectEmpty is the shared test on which intersection, union
 * and subtraction rest.
 */
#include "platform/winsys/gdi/win_types.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

thread_local DWORD lastError = ERROR_SUCCESS;

}  // namespace

DWORD GetLastError() {
    return lastError;
}

void SetLastError(DWORD error) {
    lastError = error;
}

DWORD GetCurrentThreadId() {
    // The kernel is asked once per thread; later calls read the thread's own copy.
    thread_local const DWORD id = static_cast<DWORD>(syscall(SYS_gettid));
    return id;
}

DWORD GetTickCount() {
    using namespace std::chrono;
    // The first call fixes the start. The cast below keeps 32 bits, so the count wraps after about
    // 49.7 days, and intervals are best taken as unsigned differences.
    static const steady_clock::time_point start = steady_clock::now();
    // Starts at one so that a time of 0 can mean "never".
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now() - start).count()) + 1;
}

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
    if (rect == nullptr) return false;
    *rect = RECT{left, top, right, bottom};
    return true;
}

BOOL SetRectEmpty(RECT* rect) {
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL CopyRect(RECT* target, const RECT* source) {
    if (target == nullptr || source == nullptr) return false;
    *target = *source;
    return true;
}

BOOL OffsetRect(RECT* rect, int dx, int dy) {
    if (rect == nullptr) return false;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return true;
}

BOOL InflateRect(RECT* rect, int dx, int dy) {
    if (rect == nullptr) return false;
    // Both sides move, so the width grows by twice dx: 10..20 with dx 3 becomes 7..23. Negative
    // amounts shrink and may push right past left, which then counts as empty.
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return true;
}

BOOL IsRectEmpty(const RECT* rect) {
    // Null counts as empty, so here a null pointer answers true.
    return rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL IntersectRect(RECT* target, const RECT* a, const RECT* b) {
    if (target == nullptr || a == nullptr || b == nullptr) return false;
    // Built in a local, so the target may be a or b itself. Spans 0..10 and 10..20 give 10..10,
    // which is empty: touching edges do not overlap.
    const RECT overlap{std::max(a->left, b->left), std::max(a->top, b->top),
                       std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&overlap)) {
        *target = RECT{};
        return false;
    }
    *target = overlap;
    return true;
}

BOOL UnionRect(RECT* target, const RECT* a, const RECT* b) {
    if (target == nullptr || a == nullptr || b == nullptr) return false;
    // An empty input is left out, since its coordinates, such as the zeros of a cleared rectangle,
    // would otherwise stretch the bounds.
    if (IsRectEmpty(a)) {
        *target = IsRectEmpty(b) ? RECT{} : *b;
    } else if (IsRectEmpty(b)) {
        *target = *a;
    } else {
        *target = RECT{std::min(a->left, b->left), std::min(a->top, b->top),
                       std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    }
    return !IsRectEmpty(target);
}

BOOL SubtractRect(RECT* target, const RECT* a, const RECT* b) {
    if (target == nullptr || a == nullptr || b == nullptr) return false;
    // Starts as all of a, and stays so when b misses it, cuts only a corner or makes a hole inside
    // it.
    RECT result = *a;
    RECT overlap;
    if (IntersectRect(&overlap, a, b)) {
        // Only a cut along one whole side leaves a rectangle.
        const bool fullWidth = overlap.left == a->left && overlap.right == a->right;
        const bool fullHeight = overlap.top == a->top && overlap.bottom == a->bottom;
        if (fullWidth && fullHeight) {
            result = RECT{};
        } else if (fullWidth && overlap.top == a->top) {
            // With a spanning 0..10 in height and b covering its full width down to 4, the rest is
            // 4..10.
            result.top = overlap.bottom;
        } else if (fullWidth && overlap.bottom == a->bottom) {
            result.bottom = overlap.top;
        } else if (fullHeight && overlap.left == a->left) {
            result.left = overlap.right;
        } else if (fullHeight && overlap.right == a->right) {
            result.right = overlap.left;
        }
    }
    *target = result;
    return !IsRectEmpty(target);
}

BOOL EqualRect(const RECT* a, const RECT* b) {
    return a != nullptr && b != nullptr && a->left == b->left && a->top == b->top &&
           a->right == b->right && a->bottom == b->bottom;
}

BOOL PtInRect(const RECT* rect, POINT point) {
    // Left and top edges are inside, right and bottom outside, so rectangles side by side never
    // both claim a point.
    return rect != nullptr && point.x >= rect->left && point.x < rect->right &&
           point.y >= rect->top && point.y < rect->bottom;
}

}  // namespace platform
