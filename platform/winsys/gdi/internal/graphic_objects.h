#pragma once
// Internal to the drawing floor. The graphic objects behind the handles. The
// object table has a lock of its own; an object found in it is held by a shared
// pointer, so a context keeps its pen, brush, font and bitmap alive after their
// handles are deleted.
#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/winsys/gdi/gdi_bitmaps.h"
#include "platform/winsys/gdi/gdi_objects.h"

namespace platform::winsys {

enum class GdiKind { Pen, Brush, Font, Bitmap, Region, Icon };

struct GdiObject {
    explicit GdiObject(GdiKind k) : kind(k) {}
    virtual ~GdiObject() = default;
    GdiKind kind;
    HGDIOBJ handle = nullptr;
    bool stock = false;
};

struct PenObject : GdiObject {
    PenObject() : GdiObject(GdiKind::Pen) {}
    LOGPEN pen;
};

struct BitmapObject;

struct BrushObject : GdiObject {
    BrushObject() : GdiObject(GdiKind::Brush) {}
    LOGBRUSH brush;
    std::shared_ptr<BitmapObject> pattern;  // BS_PATTERN
    int systemColor = -1;                   // a system colour's brush
    // The brush as it draws now: a system colour's brush has the colour of
    // the moment.
    LOGBRUSH Current() const;
};

struct FontObject : GdiObject {
    FontObject() : GdiObject(GdiKind::Font) {}
    ~FontObject() override;
    LOGFONTW logFont;
    cairo_scaled_font_t* scaled = nullptr;  // at the em size, identity device matrix
    double emSize = 0;
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int averageWidth = 0;
    int maxWidth = 0;
};

// Zeroed memory of DIB sections that costs nothing until it is touched:
// large sections map fresh pages of their own (the allocator would reuse
// freed memory and clear all of it), small ones come from calloc.
struct DibBitsFree {
    std::size_t mappedBytes = 0;  // 0: from calloc
    void operator()(std::uint8_t* p) const;
};

struct BitmapObject : GdiObject {
    BitmapObject() : GdiObject(GdiKind::Bitmap) {}
    ~BitmapObject() override;
    int width = 1;
    int height = 1;
    int bitsPerPixel = 32;
    // Memory pixels a unit along each side (scaled DIB sections): `width`
    // and `height` count units, the memory and the surface scale x as many
    // pixels, and the surface's device scale makes GDI draw at that density.
    int scale = 1;
    // DIB sections: the caller-visible memory and its layout.
    bool dib = false;
    bool topDown = true;
    int stride = 0;
    std::unique_ptr<std::uint8_t[], DibBitsFree> bits;
    // The RGB24 cairo surface: over `bits` for 32-bit top-down sections,
    // else a copy kept in step (`shadow`).
    cairo_surface_t* surface = nullptr;
    bool shadow = false;
    HDC selectedInto = nullptr;

    // Copies the part of the DIB memory inside `rect` (pixels) into the
    // surface, or back. Nothing for bitmaps without a copy.
    void PullFromMemory(const RECT& rect);
    void PushToMemory(const RECT& rect);
};

struct RegionObject : GdiObject {
    RegionObject() : GdiObject(GdiKind::Region) {}
    ~RegionObject() override;
    cairo_region_t* region = nullptr;
};

struct IconObject : GdiObject {
    IconObject() : GdiObject(GdiKind::Icon) {}
    ~IconObject() override;
    cairo_surface_t* image = nullptr;  // ARGB32, premultiplied
    POINT hotSpot;
    bool isIcon = true;
    int standardCursor = 0;
};

HGDIOBJ AddGdiObject(std::shared_ptr<GdiObject> object);
std::shared_ptr<GdiObject> FindGdiObject(HGDIOBJ handle);
template <class T>
std::shared_ptr<T> FindGdi(HGDIOBJ handle, GdiKind kind) {
    auto object = FindGdiObject(handle);
    return object != nullptr && object->kind == kind ? std::static_pointer_cast<T>(object)
                                                     : nullptr;
}
bool RemoveGdiObject(HGDIOBJ handle);

// Brushes given as a system colour index + 1 are the system colour brushes.
std::shared_ptr<BrushObject> FindBrush(HBRUSH brush);

// A font for a description (shared by CreateFontIndirectW and the stock fonts).
std::shared_ptr<FontObject> MakeFont(const LOGFONTW& logFont);
std::shared_ptr<BitmapObject> MakeColourBitmap(int width, int height);
// A copy of a bitmap's pixels as a new ARGB32 surface (for icons, patterns).
cairo_surface_t* CopyBitmapPixels(const BitmapObject& bitmap);

cairo_font_options_t* FontOptions();

}  // namespace platform::winsys
