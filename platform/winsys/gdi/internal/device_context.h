#pragma once
// Internal to the drawing floor. Device contexts behind their handles. A
// context is used by one thread at a time, as on the platform this stands in
// for; only the handle table is locked.
//
// Coordinates: the application draws in logical units; the mapping mode
// turns them into device pixels; the device origin places the device pixels
// on the cairo surface (a window's place in its top-level backing store).
// Every drawing call maps its points to device pixels itself, so cairo only
// ever sees the origin translation and the clip.
#include <cairo.h>

#include <memory>
#include <vector>

#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/internal/graphic_objects.h"

namespace platform::winsys {

struct DcState {
    std::shared_ptr<PenObject> pen;
    std::shared_ptr<BrushObject> brush;
    std::shared_ptr<FontObject> font;
    std::shared_ptr<BitmapObject> bitmap;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    POINT brushOrigin;
    POINT position;
    int mapMode = MM_TEXT;
    POINT windowOrigin;
    SIZE windowExtent{1, 1};
    POINT viewportOrigin;
    SIZE viewportExtent{1, 1};
    COLORREF dcBrushColor = RGB(255, 255, 255);
    COLORREF dcPenColor = RGB(0, 0, 0);
    cairo_region_t* clip = nullptr;  // device pixels; null: no clip region
};

struct DeviceContext {
    ~DeviceContext();
    enum class Kind { Window, Memory, Surface, Screen };
    HDC handle = nullptr;
    Kind kind = Kind::Memory;
    HWND window = nullptr;
    bool paint = false;
    cairo_surface_t* target = nullptr;  // referenced
    POINT origin;                       // device origin on the target
    int width = 1;                      // device size in pixels
    int height = 1;
    double dpiX = 96;
    double dpiY = 96;
    // Where the window system lets the context draw (device pixels); null:
    // the whole device.
    cairo_region_t* systemClip = nullptr;
    DcState state;
    std::vector<DcState> saved;
    cairo_t* cr = nullptr;
    bool clipChanged = true;
    bool drew = false;

    // The cairo context with the origin and the clip applied, at its base
    // state (callers save and restore around their changes).
    cairo_t* Context();
    void ClipChanged() { clipChanged = true; }
    // Bounds of the effective clip in device pixels.
    RECT ClipBox() const;
    // The effective clip (a new region the caller destroys).
    cairo_region_t* EffectiveClip() const;
    void SetTarget(cairo_surface_t* surface, int deviceWidth, int deviceHeight);

    // Logical to device mapping.
    double ScaleX() const;
    double ScaleY() const;
    double ToDeviceX(double x) const;
    double ToDeviceY(double y) const;
    POINT ToDevice(POINT p) const;
    // A logical rectangle as device pixels, normalised.
    RECT ToDevice(const RECT& r) const;
};

HDC AddDc(std::shared_ptr<DeviceContext> dc);
std::shared_ptr<DeviceContext> FindDc(HDC handle);
bool RemoveDc(HDC handle);

// Keeps a memory context's DIB memory and its cairo copy in step around a
// drawing call that touches `deviceBounds` (device pixels) of the target.
class DrawScope {
public:
    DrawScope(DeviceContext& dc, const RECT& deviceBounds);
    ~DrawScope();
    DrawScope(const DrawScope&) = delete;
    DrawScope& operator=(const DrawScope&) = delete;
    cairo_t* cr() const { return cr_; }

private:
    DeviceContext& dc_;
    RECT bounds_;
    cairo_t* cr_;
};

// Cairo source colour from a COLORREF.
void SetSourceColor(cairo_t* cr, COLORREF color);

}  // namespace platform::winsys
