// Regions: sets of rectangles, in device pixels.
#include "platform/winsys/gdi/gdi_regions.h"

#include "platform/winsys/gdi/internal/gdi_paint.h"
#include "platform/winsys/gdi/internal/graphic_objects.h"

namespace platform {

using namespace winsys;

namespace {

// The shared_ptr keeps the region object alive for the rest of the calling function; callers take
// a null result as a bad handle.
std::shared_ptr<RegionObject> Find(HRGN region) {
    return FindGdi<RegionObject>(region, GdiKind::Region);
}

// Cairo merges rectangles where it can, so two touching boxes of equal height count as one
// (SIMPLEREGION), while an L shape needs two (COMPLEXREGION).
int KindOf(const cairo_region_t* region) {
    if (cairo_region_is_empty(region)) return NULLREGION;
    return cairo_region_num_rectangles(region) == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Accepts corners in either order, since cairo wants a non-negative size: Box(10, 0, 4, 5) gives x
// 4, y 0, width 6, height 5. Equal edges give an empty box.
cairo_rectangle_int_t Box(int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    return cairo_rectangle_int_t{left, top, right - left, bottom - top};
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    auto region = std::make_shared<RegionObject>();
    const cairo_rectangle_int_t box = Box(left, top, right, bottom);
    region->region = cairo_region_create_rectangle(&box);
    return static_cast<HRGN>(AddGdiObject(region));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    if (rect == nullptr) return nullptr;
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

int CombineRgn(HRGN target, HRGN a, HRGN b, int mode) {
    auto t = Find(target);
    auto first = Find(a);
    // RGN_COPY never looks at `b`, so a null or stale handle is accepted there; the other modes
    // need both sources.
    auto second = mode == RGN_COPY ? nullptr : Find(b);
    if (t == nullptr || first == nullptr || (mode != RGN_COPY && second == nullptr))
        return RGN_ERROR;
    // The result is built in a copy, so `target` may be the same region as `a` or `b`, and an
    // unknown mode leaves it untouched.
    cairo_region_t* result = cairo_region_copy(first->region);
    switch (mode) {
    case RGN_AND: cairo_region_intersect(result, second->region); break;
    case RGN_OR: cairo_region_union(result, second->region); break;
    case RGN_XOR: cairo_region_xor(result, second->region); break;
    case RGN_DIFF: cairo_region_subtract(result, second->region); break;
    case RGN_COPY: break;
    default: cairo_region_destroy(result); return RGN_ERROR;
    }
    // The old region goes only after the combination is done, because it may have been one of the
    // operands.
    cairo_region_destroy(t->region);
    t->region = result;
    return KindOf(result);
}

int OffsetRgn(HRGN region, int dx, int dy) {
    auto r = Find(region);
    if (r == nullptr) return RGN_ERROR;
    cairo_region_translate(r->region, dx, dy);
    return KindOf(r->region);
}

// The box spans the gaps between the rectangles too. Cairo gives a position and a size, so right
// and bottom are sums: x 4 with width 6 ends at 10.
int GetRgnBox(HRGN region, RECT* rect) {
    auto r = Find(region);
    if (r == nullptr || rect == nullptr) return RGN_ERROR;
    cairo_rectangle_int_t box;
    cairo_region_get_extents(r->region, &box);
    *rect = RECT{box.x, box.y, box.x + box.width, box.y + box.height};
    return KindOf(r->region);
}

// The right and bottom edges lie outside: a region from 0 to 10 contains x = 9 but not x = 10.
BOOL PtInRegion(HRGN region, int x, int y) {
    auto r = Find(region);
    return r != nullptr && cairo_region_contains_point(r->region, x, y);
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
    auto r = Find(region);
    if (r == nullptr || rect == nullptr) return false;
    const cairo_rectangle_int_t box = Box(rect->left, rect->top, rect->right, rect->bottom);
    // A partial overlap is enough; only a rectangle wholly outside answers false.
    return cairo_region_contains_rectangle(r->region, &box) != CAIRO_REGION_OVERLAP_OUT;
}

// Compares the covered area, not the handles. Two bad handles are not equal, even when they are
// the same value.
BOOL EqualRgn(HRGN a, HRGN b) {
    auto first = Find(a);
    auto second = Find(b);
    return first != nullptr && second != nullptr &&
           cairo_region_equal(first->region, second->region);
}

// Swaps the shape behind the existing handle, so whoever holds that handle sees the new rectangle.
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    auto r = Find(region);
    if (r == nullptr) return false;
    const cairo_rectangle_int_t box = Box(left, top, right, bottom);
    cairo_region_destroy(r->region);
    r->region = cairo_region_create_rectangle(&box);
    return true;
}

// The region's rectangles are taken as logical units here and mapped by the context: at scale 2
// with zero origins, a span from 1 to 4 fills pixels 2 to 8. They never overlap, so no pixel is
// filled twice. An empty region fills nothing and still succeeds.
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush) {
    auto context = FindDc(dc);
    auto r = Find(region);
    auto b = FindBrush(brush);
    if (context == nullptr || r == nullptr || b == nullptr) return false;
    const int count = cairo_region_num_rectangles(r->region);
    for (int i = 0; i < count; ++i) {
        cairo_rectangle_int_t box;
        cairo_region_get_rectangle(r->region, i, &box);
        FillDeviceRect(*context,
                       context->ToDevice(RECT{box.x, box.y, box.x + box.width, box.y + box.height}),
                       *b);
    }
    return true;
}

}  // namespace platform
