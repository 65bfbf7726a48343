// Device contexts: the table, their state and mapping, clipping and
// capabilities.
#include "platform/winsys/gdi/gdi_dc.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/core/handle_table.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/gdi/internal/device_context.h"
#include "platform/winsys/gdi/screen_device.h"
#include "platform/winsys/gdi/window_dc.h"

namespace platform {

namespace winsys {

namespace {

// Created on first use and deliberately not freed, so the contexts still in it are not destroyed
// during static destruction at exit.
HandleTable<DeviceContext>& Table() {
    static auto* table = new HandleTable<DeviceContext>(0x30010);
    return *table;
}

// The 1 x 1 monochrome bitmap every new memory context starts with.
std::shared_ptr<BitmapObject> DefaultBitmap() {
    // One bitmap is shared by all new memory contexts and registered once. Its stock flag exempts
    // it from the one-context rule in SelectObject, which would otherwise stop a second context
    // from selecting it back.
    static std::shared_ptr<BitmapObject> bitmap = [] {
        auto b = MakeColourBitmap(1, 1);
        b->bitsPerPixel = 1;
        b->stock = true;
        AddGdiObject(b);
        cairo_t* cr = cairo_create(b->surface);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        return b;
    }();
    return bitmap;
}

// Null stands for "no clip set" and is passed on as null, which differs from an empty region that
// hides everything.
cairo_region_t* CopyRegion(const cairo_region_t* region) {
    return region != nullptr ? cairo_region_copy(region) : nullptr;
}

// DcState holds its clip as a bare pointer, so plain assignment would leave two states owning one
// region and freeing it twice. The source's clip is duplicated before the target's is destroyed,
// which keeps copying a state onto itself valid.
void CopyState(DcState& target, const DcState& source) {
    cairo_region_t* clip = CopyRegion(source.clip);
    if (target.clip != nullptr) cairo_region_destroy(target.clip);
    target = source;
    target.clip = clip;
}

// Fills pen, brush and font so that SelectObject and GetCurrentObject can read their handles
// without a null test. The bitmap is left to the creator of the context.
void InitialObjects(DcState& state) {
    state.pen = FindGdi<PenObject>(GetStockObject(BLACK_PEN), GdiKind::Pen);
    state.brush = FindGdi<BrushObject>(GetStockObject(WHITE_BRUSH), GdiKind::Brush);
    state.font = FindGdi<FontObject>(GetStockObject(SYSTEM_FONT), GdiKind::Font);
}

// Null counts as empty here. Callers for which a null clip means "unrestricted" have to deal with
// that before asking.
int RegionKind(const cairo_region_t* region) {
    if (region == nullptr || cairo_region_is_empty(region)) return NULLREGION;
    return cairo_region_num_rectangles(region) == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Applies a change to the clip region (device pixels), starting from the
// whole device when the context has none.
int ChangeClip(DeviceContext& dc, const RECT& logical, bool intersect) {
    // The converted rectangle is in ascending order even when the mapping flips an axis, so the
    // box below gets no negative size.
    const RECT device = dc.ToDevice(logical);
    const cairo_rectangle_int_t box{device.left, device.top, RectWidth(device), RectHeight(device)};
    // A null clip allows everything, but cairo needs a real region to cut from. On a 100 x 100
    // device, excluding the top 20 rows leaves one rectangle (SIMPLEREGION); excluding a hole in
    // the middle leaves several (COMPLEXREGION).
    if (dc.state.clip == nullptr) {
        const cairo_rectangle_int_t all{0, 0, dc.width, dc.height};
        dc.state.clip = cairo_region_create_rectangle(&all);
    }
    if (intersect) {
        cairo_region_t* r = cairo_region_create_rectangle(&box);
        cairo_region_intersect(dc.state.clip, r);
        cairo_region_destroy(r);
    } else {
        cairo_region_subtract_rectangle(dc.state.clip, &box);
    }
    // Needed after an edit of state.clip, since the cairo context carries its own clip, built
    // earlier in Context(). The returned kind describes state.clip alone, without the system clip.
    dc.ClipChanged();
    return RegionKind(dc.state.clip);
}

// Looks the handle up and runs f on the context; the shared pointer keeps the context alive until
// f returns, even if its handle is removed meanwhile. An unknown handle sets the last error and
// returns the fallback, converted to the result type of f.
template <class F>
auto WithDc(HDC handle, auto fallback, F&& f) -> decltype(f(std::declval<DeviceContext&>())) {
    auto dc = FindDc(handle);
    if (dc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return fallback;
    }
    return f(*dc);
}

// Sets (or with `offset` moves by) an origin of the mapping; the old value
// goes to `previous`.
BOOL MovePoint(HDC handle, POINT DcState::*field, POINT value, bool offset, POINT* previous) {
    return WithDc(handle, false, [&](DeviceContext& dc) -> BOOL {
        POINT& origin = dc.state.*field;
        // Read before the write, since origin refers to the live field. The origin getters rely on
        // this: they move by zero and take the old value.
        if (previous != nullptr) *previous = origin;
        origin = offset ? POINT{origin.x + value.x, origin.y + value.y} : value;
        return true;
    });
}

BOOL SetExtent(HDC handle, SIZE DcState::*field, SIZE value, SIZE* previous) {
    return WithDc(handle, false, [&](DeviceContext& dc) -> BOOL {
        // The old extent is reported even if the new one is then refused. Zero is refused because
        // extents end up as divisors, in ScaleX and ScaleY or, through the scale, in DPtoLP.
        if (previous != nullptr) *previous = dc.state.*field;
        if (value.cx == 0 || value.cy == 0) return false;
        // Extents mean something only in the scalable mapping modes.
        if (dc.state.mapMode != MM_TEXT) dc.state.*field = value;
        return true;
    });
}

}  // namespace

// Releases what the context owns: the cairo context, its reference to the surface, the system
// clip, and the clip of the current and each saved state.
DeviceContext::~DeviceContext() {
    if (cr != nullptr) cairo_destroy(cr);
    if (target != nullptr) cairo_surface_destroy(target);
    if (systemClip != nullptr) cairo_region_destroy(systemClip);
    if (state.clip != nullptr) cairo_region_destroy(state.clip);
    for (DcState& s : saved) {
        if (s.clip != nullptr) cairo_region_destroy(s.clip);
    }
    // A derived context shares its base's bitmap without being recorded in it. Testing the handle
    // stops it from clearing the base's mark when it goes away.
    if (state.bitmap != nullptr && state.bitmap->selectedInto == handle) {
        state.bitmap->selectedInto = nullptr;
    }
}

// Creates the cairo context on first use and rebuilds its clip only when something changed. The
// result is borrowed and stays valid until SetTarget or the destructor drops it.
cairo_t* DeviceContext::Context() {
    if (cr == nullptr) {
        cr = cairo_create(target);
        clipChanged = true;
    }
    if (clipChanged) {
        // cairo_clip can only narrow a clip, so the old one is reset first. The translation has to
        // precede the rectangles, because they are relative to the context's origin and not to the
        // surface.
        cairo_reset_clip(cr);
        cairo_identity_matrix(cr);
        cairo_translate(cr, origin.x, origin.y);
        cairo_region_t* clip = EffectiveClip();
        const int count = cairo_region_num_rectangles(clip);
        // The rectangles are gathered into one path and clipped together, giving their union. An
        // empty region leaves an empty path, and clipping to that blocks all drawing.
        for (int i = 0; i < count; ++i) {
            cairo_rectangle_int_t r;
            cairo_region_get_rectangle(clip, i, &r);
            cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        }
        cairo_clip(cr);
        cairo_region_destroy(clip);
        clipChanged = false;
    }
    return cr;
}

// Combines the system clip, or the whole device if there is none, with the clip set through the
// API. The result is a new region that the caller must destroy.
cairo_region_t* DeviceContext::EffectiveClip() const {
    const cairo_rectangle_int_t all{0, 0, width, height};
    cairo_region_t* clip =
        systemClip != nullptr ? cairo_region_copy(systemClip) : cairo_region_create_rectangle(&all);
    if (state.clip != nullptr) cairo_region_intersect(clip, state.clip);
    return clip;
}

RECT DeviceContext::ClipBox() const {
    cairo_region_t* clip = EffectiveClip();
    cairo_rectangle_int_t box;
    cairo_region_get_extents(clip, &box);
    cairo_region_destroy(clip);
    return RECT{box.x, box.y, box.x + box.width, box.y + box.height};
}

void DeviceContext::SetTarget(cairo_surface_t* surface, int deviceWidth, int deviceHeight) {
    // A cairo context is tied to the surface it was made for, so it is dropped and Context() makes
    // another one when needed.
    if (cr != nullptr) {
        cairo_destroy(cr);
        cr = nullptr;
    }
    // Referenced before the old target is released, so that setting the same surface again cannot
    // free it in between.
    cairo_surface_reference(surface);
    if (target != nullptr) cairo_surface_destroy(target);
    target = surface;
    width = std::max(deviceWidth, 1);
    height = std::max(deviceHeight, 1);
    clipChanged = true;
}

// Device pixels per logical unit: a viewport extent of 200 over a window extent of 100 gives 2.
// MM_ISOTROPIC takes the smaller magnitude of both axes but keeps this axis's sign, so -2 across
// and 0.5 down give -0.5 here.
double DeviceContext::ScaleX() const {
    if (state.mapMode == MM_TEXT || state.windowExtent.cx == 0) return 1.0;
    const double sx = static_cast<double>(state.viewportExtent.cx) / state.windowExtent.cx;
    if (state.mapMode != MM_ISOTROPIC || state.windowExtent.cy == 0) return sx;
    const double sy = static_cast<double>(state.viewportExtent.cy) / state.windowExtent.cy;
    return std::copysign(std::min(std::fabs(sx), std::fabs(sy)), sx);
}

// Mirror image of ScaleX, keeping the vertical sign: -3 down and 1 across in MM_ISOTROPIC give -1,
// an axis that points up.
double DeviceContext::ScaleY() const {
    if (state.mapMode == MM_TEXT || state.windowExtent.cy == 0) return 1.0;
    const double sy = static_cast<double>(state.viewportExtent.cy) / state.windowExtent.cy;
    if (state.mapMode != MM_ISOTROPIC || state.windowExtent.cx == 0) return sy;
    const double sx = static_cast<double>(state.viewportExtent.cx) / state.windowExtent.cx;
    return std::copysign(std::min(std::fabs(sx), std::fabs(sy)), sy);
}

// With window origin 10, scale 2 and viewport origin 5, logical 20 becomes 25. The result is not
// rounded; the POINT overload does that.
double DeviceContext::ToDeviceX(double x) const {
    return (x - state.windowOrigin.x) * ScaleX() + state.viewportOrigin.x;
}

double DeviceContext::ToDeviceY(double y) const {
    return (y - state.windowOrigin.y) * ScaleY() + state.viewportOrigin.y;
}

POINT DeviceContext::ToDevice(POINT p) const {
    return POINT{static_cast<LONG>(std::lround(ToDeviceX(p.x))),
                 static_cast<LONG>(std::lround(ToDeviceY(p.y)))};
}

// Maps two opposite corners and sorts the results, because a negative scale swaps left with right
// or top with bottom.
RECT DeviceContext::ToDevice(const RECT& r) const {
    const POINT a = ToDevice(POINT{r.left, r.top});
    const POINT b = ToDevice(POINT{r.right, r.bottom});
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

HDC AddDc(std::shared_ptr<DeviceContext> dc) {
    return Table().Add(std::move(dc));
}

// The caller shares ownership, so the context outlives a DeleteDC that happens while it is in use;
// the destructor runs when the last holder lets go.
std::shared_ptr<DeviceContext> FindDc(HDC handle) {
    return Table().Find(handle);
}

bool RemoveDc(HDC handle) {
    return Table().Remove(handle, [](const DeviceContext&) { return false; }) != nullptr;
}

// Takes over the clip region, which the destructor will free, so the caller must not destroy it.
// The surface is different: SetTarget adds its own reference. A null clip leaves the whole width x
// height open.
HDC CreateWindowDc(HWND window, cairo_surface_t* store, POINT origin, int width, int height,
                   cairo_region_t* clip, bool paint) {
    auto dc = std::make_shared<DeviceContext>();
    dc->kind = DeviceContext::Kind::Window;
    dc->dpiX = dc->dpiY = ScreenDpi();
    dc->window = window;
    dc->paint = paint;
    dc->origin = origin;
    dc->SetTarget(store, width, height);
    dc->systemClip = clip;
    InitialObjects(dc->state);
    return AddDc(dc);
}

DrawScope::DrawScope(DeviceContext& dc, const RECT& deviceBounds) : dc_(dc) {
    const RECT device{0, 0, dc.width, dc.height};
    // Cut to the device, so the pull here and the push in the destructor cover the same pixels,
    // all of them inside the context.
    IntersectRect(&bounds_, &deviceBounds, &device);
    if (dc.kind == DeviceContext::Kind::Memory && dc.state.bitmap != nullptr) {
        dc.state.bitmap->PullFromMemory(bounds_);
    }
    // Must come before the save. Context() may rebuild the clip and mark it as current; done
    // inside the save, the restore would bring back the old clip while the flag claimed it was up
    // to date.
    cr_ = dc.Context();
    cairo_save(cr_);
}

// Undoes the drawing settings, then hands the touched bounds back to the bitmap. The context must
// keep the same bitmap and cairo context throughout the scope, as both are used again here.
DrawScope::~DrawScope() {
    cairo_restore(cr_);
    if (dc_.kind == DeviceContext::Kind::Memory && dc_.state.bitmap != nullptr) {
        dc_.state.bitmap->PushToMemory(bounds_);
    }
    dc_.drew = true;
}

void SetSourceColor(cairo_t* cr, COLORREF color) {
    cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0,
                         GetBValue(color) / 255.0);
}

}  // namespace winsys

using namespace winsys;

// The argument is ignored. The context starts on the shared 1 x 1 bitmap, so callers have to
// select a bitmap of their own before drawing anything larger.
HDC CreateCompatibleDC(HDC /*dc*/) {
    auto dc = std::make_shared<DeviceContext>();
    dc->kind = DeviceContext::Kind::Memory;
    dc->dpiX = dc->dpiY = ScreenDpi();
    InitialObjects(dc->state);
    dc->state.bitmap = DefaultBitmap();
    dc->SetTarget(dc->state.bitmap->surface, 1, 1);
    return AddDc(dc);
}

BOOL DeleteDC(HDC dc) {
    return RemoveDc(dc);
}

HDC CreateSurfaceDC(cairo_surface_t* surface, int width, int height, double dpiX, double dpiY) {
    // Cairo reports a failed creation through the status of a non-null surface, so both are
    // checked. On success the context holds its own reference and the caller keeps its own.
    if (surface == nullptr || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return nullptr;
    auto dc = std::make_shared<DeviceContext>();
    dc->kind = DeviceContext::Kind::Surface;
    dc->SetTarget(surface, width, height);
    // Zero or negative resolutions become 96; GetDeviceCaps divides by these values.
    dc->dpiX = dpiX > 0 ? dpiX : 96;
    dc->dpiY = dpiY > 0 ? dpiY : 96;
    InitialObjects(dc->state);
    return AddDc(dc);
}

// No reference is added: the surface is sure to last only while the context keeps it as target, so
// a caller that needs it longer must reference it.
cairo_surface_t* GetDCSurface(HDC dc) {
    auto context = FindDc(dc);
    return context != nullptr ? context->target : nullptr;
}

POINT GetDCSurfaceOrigin(HDC dc) {
    auto context = FindDc(dc);
    return context != nullptr ? context->origin : POINT{};
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    auto dc = FindDc(handle);
    auto found = FindGdiObject(object);
    // Handles not found as GDI objects get a second chance as brushes. Nothing is changed until
    // both the context and the object are known.
    if (found == nullptr) found = FindBrush(static_cast<HBRUSH>(object));
    if (dc == nullptr || found == nullptr) return nullptr;
    DcState& state = dc->state;
    switch (found->kind) {
    case GdiKind::Pen: {
        HGDIOBJ previous = state.pen->handle;
        state.pen = std::static_pointer_cast<PenObject>(found);
        return previous;
    }
    case GdiKind::Brush: {
        HGDIOBJ previous = state.brush->handle;
        state.brush = std::static_pointer_cast<BrushObject>(found);
        return previous;
    }
    case GdiKind::Font: {
        HGDIOBJ previous = state.font->handle;
        state.font = std::static_pointer_cast<FontObject>(found);
        return previous;
    }
    case GdiKind::Bitmap: {
        // Other kinds of context draw on a surface given to them at creation, so a bitmap cannot
        // replace it.
        if (dc->kind != DeviceContext::Kind::Memory) return nullptr;
        auto bitmap = std::static_pointer_cast<BitmapObject>(found);
        // The mark may name a context that no longer exists; looking it up keeps such a leftover
        // from blocking the bitmap for good.
        if (!bitmap->stock && bitmap->selectedInto != nullptr && bitmap->selectedInto != handle &&
            FindDc(bitmap->selectedInto) != nullptr) {
            return nullptr;  // one context at a time
        }
        HGDIOBJ previous = state.bitmap->handle;
        // The old mark is cleared before the new one is set. Selecting the bitmap that is already
        // selected would otherwise end with it unmarked.
        if (state.bitmap->selectedInto == handle) state.bitmap->selectedInto = nullptr;
        if (!bitmap->stock) bitmap->selectedInto = handle;
        state.bitmap = bitmap;
        // Moves drawing to the new surface and its size, dropping the cairo context that belonged
        // to the old one.
        dc->SetTarget(bitmap->surface, bitmap->width, bitmap->height);
        return previous;
    }
    // Regions are copied rather than held, so there is no previous object to return; the result is
    // the kind of region cast to a handle.
    case GdiKind::Region: {
        const int kind = SelectClipRgn(handle, static_cast<HRGN>(object));
        return reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(kind));
    }
    case GdiKind::Icon: return nullptr;
    }
    return nullptr;
}

HGDIOBJ GetCurrentObject(HDC handle, UINT kind) {
    auto dc = FindDc(handle);
    if (dc == nullptr) return nullptr;
    switch (kind) {
    case OBJ_PEN: return dc->state.pen->handle;
    case OBJ_BRUSH: return dc->state.brush->handle;
    case OBJ_FONT: return dc->state.font->handle;
    // The bitmap may be missing, for example in a window context, while the other objects are set
    // from creation on.
    case OBJ_BITMAP: return dc->state.bitmap != nullptr ? dc->state.bitmap->handle : nullptr;
    default: return nullptr;
    }
}

int SaveDC(HDC handle) {
    return WithDc(handle, 0, [](DeviceContext& dc) {
        DcState copy;
        // Gives the saved entry a clip of its own. The push copies just the pointer, so from then
        // on the entry in saved owns the region. The result is the new depth, 1 for the first
        // save.
        CopyState(copy, dc.state);
        dc.saved.push_back(copy);
        return static_cast<int>(dc.saved.size());
    });
}

BOOL RestoreDC(HDC handle, int level) {
    return WithDc(handle, false, [level](DeviceContext& dc) -> BOOL {
        const int depth = static_cast<int>(dc.saved.size());
        // Negative levels count back from the newest: with three saved states, -1 means 3 and -3
        // means 1. Level 0 gives 0 and is refused along with anything beyond the depth.
        const int target = level < 0 ? depth + level + 1 : level;
        if (target < 1 || target > depth) return false;
        // States saved after the wanted one are discarded, and each clip has to be freed by hand
        // because popping does not do it.
        while (static_cast<int>(dc.saved.size()) > target) {
            if (dc.saved.back().clip != nullptr) cairo_region_destroy(dc.saved.back().clip);
            dc.saved.pop_back();
        }
        const auto previousBitmap = dc.state.bitmap;
        CopyState(dc.state, dc.saved.back());
        // CopyState made a separate copy of the clip, so the saved one still has to be freed.
        if (dc.saved.back().clip != nullptr) cairo_region_destroy(dc.saved.back().clip);
        dc.saved.pop_back();
        // The surface is changed only if the bitmap differs. ClipChanged is called either way,
        // since the restored clip may differ even on the same bitmap.
        if (dc.state.bitmap != previousBitmap && dc.state.bitmap != nullptr) {
            dc.SetTarget(dc.state.bitmap->surface, dc.state.bitmap->width, dc.state.bitmap->height);
        }
        dc.ClipChanged();
        return true;
    });
}

// The generated setters store the value unchecked and return the old one, or Invalid for an
// unknown handle. Settings with a limited range are written out below instead.
#define DC_SETTER(Name, Field, Type, Invalid)                                      \
    Type Name(HDC handle, Type value) {                                            \
        return WithDc(handle, static_cast<Type>(Invalid), [&](DeviceContext& dc) { \
            const Type previous = dc.state.Field;                                  \
            dc.state.Field = value;                                                \
            return previous;                                                       \
        });                                                                        \
    }
#define DC_GETTER(Name, Field, Type, Invalid)                            \
    Type Name(HDC handle) {                                              \
        return WithDc(handle, static_cast<Type>(Invalid),                \
                      [](DeviceContext& dc) { return dc.state.Field; }); \
    }

DC_SETTER(SetBkColor, backgroundColor, COLORREF, CLR_INVALID)
DC_GETTER(GetBkColor, backgroundColor, COLORREF, CLR_INVALID)
DC_SETTER(SetTextColor, textColor, COLORREF, CLR_INVALID)
DC_GETTER(GetTextColor, textColor, COLORREF, CLR_INVALID)
DC_SETTER(SetDCBrushColor, dcBrushColor, COLORREF, CLR_INVALID)
DC_SETTER(SetDCPenColor, dcPenColor, COLORREF, CLR_INVALID)
DC_SETTER(SetTextAlign, textAlign, UINT, 0xFFFFFFFF)
DC_GETTER(GetTextAlign, textAlign, UINT, 0xFFFFFFFF)
DC_GETTER(GetBkMode, backgroundMode, int, 0)
DC_GETTER(GetROP2, rop2, int, 0)
DC_GETTER(GetMapMode, mapMode, int, 0)
DC_GETTER(GetStretchBltMode, stretchMode, int, 0)

#undef DC_SETTER
#undef DC_GETTER

int SetBkMode(HDC handle, int mode) {
    // Zero is no valid mode, so it can signal failure without being mistaken for a previous mode;
    // the same holds for the raster operation and stretch mode setters below.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return WithDc(handle, 0, [mode](DeviceContext& dc) {
        return std::exchange(dc.state.backgroundMode, mode);
    });
}

int SetROP2(HDC handle, int mode) {
    if (mode < R2_BLACK || mode > R2_WHITE) return 0;
    return WithDc(handle, 0,
                  [mode](DeviceContext& dc) { return std::exchange(dc.state.rop2, mode); });
}

int SetStretchBltMode(HDC handle, int mode) {
    if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
    return WithDc(handle, 0,
                  [mode](DeviceContext& dc) { return std::exchange(dc.state.stretchMode, mode); });
}

BOOL SetBrushOrgEx(HDC handle, int x, int y, POINT* previous) {
    return WithDc(handle, false, [&](DeviceContext& dc) -> BOOL {
        if (previous != nullptr) *previous = dc.state.brushOrigin;
        dc.state.brushOrigin = POINT{x, y};
        return true;
    });
}

int SetMapMode(HDC handle, int mode) {
    // Only these three modes are supported; a request for a fixed metric mode fails and leaves the
    // mapping as it was.
    if (mode != MM_TEXT && mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) return 0;
    return WithDc(handle, 0, [mode](DeviceContext& dc) {
        const int previous = dc.state.mapMode;
        dc.state.mapMode = mode;
        // Back to one to one, so a later switch to a scalable mode starts at scale 1 until new
        // extents are set.
        if (mode == MM_TEXT) dc.state.windowExtent = dc.state.viewportExtent = SIZE{1, 1};
        return previous;
    });
}

// Call SetMapMode first: in MM_TEXT the call succeeds without storing the extent. The same goes
// for SetViewportExtEx.
BOOL SetWindowExtEx(HDC handle, int x, int y, SIZE* previous) {
    return SetExtent(handle, &DcState::windowExtent, SIZE{x, y}, previous);
}

BOOL SetViewportExtEx(HDC handle, int x, int y, SIZE* previous) {
    return SetExtent(handle, &DcState::viewportExtent, SIZE{x, y}, previous);
}

BOOL SetWindowOrgEx(HDC handle, int x, int y, POINT* previous) {
    return MovePoint(handle, &DcState::windowOrigin, POINT{x, y}, false, previous);
}

BOOL SetViewportOrgEx(HDC handle, int x, int y, POINT* previous) {
    return MovePoint(handle, &DcState::viewportOrigin, POINT{x, y}, false, previous);
}

BOOL OffsetViewportOrgEx(HDC handle, int x, int y, POINT* previous) {
    return MovePoint(handle, &DcState::viewportOrigin, POINT{x, y}, true, previous);
}

BOOL GetWindowOrgEx(HDC handle, POINT* origin) {
    // Moving by zero leaves the origin unchanged while its value comes back as the previous one. A
    // null pointer fails before the handle is looked up.
    return origin != nullptr && MovePoint(handle, &DcState::windowOrigin, POINT{}, true, origin);
}

BOOL GetViewportOrgEx(HDC handle, POINT* origin) {
    return origin != nullptr && MovePoint(handle, &DcState::viewportOrigin, POINT{}, true, origin);
}

BOOL LPtoDP(HDC handle, POINT* points, int count) {
    return WithDc(handle, false, [&](DeviceContext& dc) -> BOOL {
        // A null array or a count of zero converts nothing and still succeeds, provided the handle
        // is valid.
        for (int i = 0; points != nullptr && i < count; ++i) points[i] = dc.ToDevice(points[i]);
        return true;
    });
}

// Inverse of LPtoDP: with viewport origin 5, scale 2 and window origin 10, device 25 gives logical
// 20. Both directions round, so a round trip may drift: at scale 0.5 with zero origins, logical 3
// becomes device 2 and returns as 4.
BOOL DPtoLP(HDC handle, POINT* points, int count) {
    return WithDc(handle, false, [&](DeviceContext& dc) -> BOOL {
        const double sx = dc.ScaleX(), sy = dc.ScaleY();
        for (int i = 0; points != nullptr && i < count; ++i) {
            points[i].x = static_cast<LONG>(std::lround(
                (points[i].x - dc.state.viewportOrigin.x) / sx + dc.state.windowOrigin.x));
            points[i].y = static_cast<LONG>(std::lround(
                (points[i].y - dc.state.viewportOrigin.y) / sy + dc.state.windowOrigin.y));
        }
        return true;
    });
}

int GetDeviceCaps(HDC handle, int index) {
    return WithDc(handle, 0, [index](DeviceContext& dc) {
        // Surface contexts present themselves as printers and report their own size. Window and
        // memory contexts describe the whole screen, whatever size they or their bitmap have.
        const bool printer = dc.kind == DeviceContext::Kind::Surface;
        const SIZE screen = printer ? SIZE{} : ScreenSize();
        const int width = printer ? dc.width : screen.cx;
        const int height = printer ? dc.height : screen.cy;
        switch (index) {
        case TECHNOLOGY: return printer ? int{DT_RASPRINTER} : int{DT_RASDISPLAY};
        case HORZRES:
        case PHYSICALWIDTH: return width;
        case VERTRES:
        case PHYSICALHEIGHT: return height;
        // Pixels to millimetres at 25.4 per inch: 1920 pixels at 96 dpi make 508.
        case HORZSIZE: return static_cast<int>(std::lround(width * 25.4 / dc.dpiX));
        case VERTSIZE: return static_cast<int>(std::lround(height * 25.4 / dc.dpiY));
        case LOGPIXELSX: return static_cast<int>(std::lround(dc.dpiX));
        case LOGPIXELSY: return static_cast<int>(std::lround(dc.dpiY));
        // Fixed answers that do not depend on the selected bitmap, so even the default monochrome
        // one reports 32 bits.
        case BITSPIXEL: return 32;
        case PLANES: return 1;
        case NUMCOLORS: return -1;
        case RASTERCAPS: return 0x1 | 0x8 | 0x80 | 0x200 | 0x800 | 0x2000;
        case SHADEBLENDCAPS: return 0x3;
        default: return 0;
        }
    });
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
    return WithDc(handle, int{RGN_ERROR}, [&](DeviceContext& dc) {
        return ChangeClip(dc, RECT{left, top, right, bottom}, true);
    });
}

// Corners are in logical units, as in IntersectClipRect, and are converted with the mapping in
// force now; later mapping changes do not move the clip.
int ExcludeClipRect(HDC handle, int left, int top, int right, int bottom) {
    return WithDc(handle, int{RGN_ERROR}, [&](DeviceContext& dc) {
        return ChangeClip(dc, RECT{left, top, right, bottom}, false);
    });
}

int SelectClipRgn(HDC handle, HRGN region) {
    auto dc = FindDc(handle);
    if (dc == nullptr) return RGN_ERROR;
    if (dc->state.clip != nullptr) {
        cairo_region_destroy(dc->state.clip);
        dc->state.clip = nullptr;
    }
    dc->ClipChanged();
    // A null region lifts the restriction, leaving the context's whole area as one rectangle;
    // hence SIMPLEREGION rather than the NULLREGION that RegionKind would give.
    if (region == nullptr) return SIMPLEREGION;
    // The region is copied into the context below, so the caller may change or delete its own
    // object afterwards.
    auto object = FindGdi<RegionObject>(region, GdiKind::Region);
    if (object == nullptr) return RGN_ERROR;
    // Regions hold device pixels, as on the platform.
    dc->state.clip = cairo_region_copy(object->region);
    return RegionKind(dc->state.clip);
}

int GetClipBox(HDC handle, RECT* rect) {
    auto dc = FindDc(handle);
    if (dc == nullptr || rect == nullptr) return RGN_ERROR;
    // Includes the system clip. The corners are sorted after conversion, since a flipped axis
    // would leave left greater than right.
    const RECT device = dc->ClipBox();
    // Back to logical units.
    POINT corners[2] = {{device.left, device.top}, {device.right, device.bottom}};
    DPtoLP(handle, corners, 2);
    *rect = RECT{std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
                 std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y)};
    // The kind is taken from the combined clip and not from the box, so a clip with a hole reports
    // COMPLEXREGION although its box is a plain rectangle.
    cairo_region_t* clip = dc->EffectiveClip();
    const int kind = RegionKind(clip);
    cairo_region_destroy(clip);
    return kind;
}

HWND WindowFromDC(HDC handle) {
    auto dc = FindDc(handle);
    return dc != nullptr ? dc->window : nullptr;
}

}  // namespace platform

namespace platform::winsys {

// Opens a window onto part of another context's surface. Offset and size are device pixels of the
// base, and origins add up: a base at (10, 20) with offset (5, 5) gives (15, 25).
HDC CreateDerivedDc(HDC base, POINT offset, SIZE size) {
    auto source = FindDc(base);
    if (source == nullptr) return nullptr;
    auto dc = std::make_shared<DeviceContext>();
    dc->kind = source->kind;
    dc->window = source->window;
    dc->dpiX = source->dpiX;
    dc->dpiY = source->dpiY;
    dc->origin = POINT{source->origin.x + offset.x, source->origin.y + offset.y};
    dc->SetTarget(source->target, size.cx, size.cy);
    // A snapshot of the base's clip, so later clip changes there do not reach this context. It is
    // moved into the new coordinates, where a left edge at 5 becomes 0 for an offset of 5, and
    // then cut to the new size.
    cairo_region_t* clip = source->EffectiveClip();
    cairo_region_translate(clip, -offset.x, -offset.y);
    const cairo_rectangle_int_t box{0, 0, size.cx, size.cy};
    cairo_region_intersect_rectangle(clip, &box);
    // Ownership of the region passes to the new context, whose destructor frees it.
    dc->systemClip = clip;
    // Mapping, colours and selected objects start from the defaults instead of being inherited.
    // The bitmap is the exception, because DrawScope looks for it in memory contexts.
    InitialObjects(dc->state);
    // Draws on the base's bitmap without taking it over.
    dc->state.bitmap = source->state.bitmap;
    return AddDc(dc);
}

}  // namespace platform::winsys
