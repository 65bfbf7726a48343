// The graphic object table, pens, brushes, fonts and the stock objects.
#include "platform/winsys/gdi/gdi_objects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/handle_table.h"
#include "platform/fonts/system_fonts.h"
#include "platform/text/utf.h"
#include "platform/winsys/gdi/gdi_regions.h"
#include "platform/winsys/gdi/internal/gdi_font_faces.h"
#include "platform/winsys/gdi/internal/graphic_objects.h"
#include "platform/winsys/gdi/sys_colors.h"

namespace platform {

namespace winsys {

namespace {

// The table is made on first use and never freed, so handles can still be looked up while other
// static objects are being destroyed at exit.
HandleTable<GdiObject>& Table() {
    static auto* table = new HandleTable<GdiObject>(0x20010);
    return *table;
}

// One more than the highest stock index, DC_PEN at 19. It sizes the arrays in PlaceStock, so a
// stock object with a higher index needs a larger count here.
constexpr int kStockCount = 20;

// The name is copied without a length check, so `face` must be shorter than LF_FACESIZE.
LOGFONTW StockFont(LONG height, LONG weight, const char16_t* face) {
    LOGFONTW font;
    font.lfHeight = height;
    font.lfWeight = weight;
    std::u16string_view name(face);
    std::copy(name.begin(), name.end(), font.lfFaceName);
    return font;
}

// The description of a stock font; none for the other stock objects.
std::optional<LOGFONTW> StockFontOf(int index) {
    // Negative heights follow the LOGFONT convention: they give the em size, not the height of the
    // character cell. PrepareStockFonts also uses the empty answer to tell the stock fonts from
    // the pens and brushes.
    switch (index) {
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return StockFont(-13, FW_NORMAL, u"monospace");
    case SYSTEM_FONT: return StockFont(-13, FW_BOLD, u"System");
    case ANSI_VAR_FONT:
    case DEVICE_DEFAULT_FONT: return StockFont(-11, FW_NORMAL, u"MS Sans Serif");
    case DEFAULT_GUI_FONT: return StockFont(-11, FW_NORMAL, u"MS Shell Dlg");
    default: return std::nullopt;
    }
}

// Builds a fresh object on each call and does not register it; PlaceStock or ReplaceStock gives it
// its handle. Indexes 9 and 15 have no stock object and end in the default case with null.
std::shared_ptr<GdiObject> MakeStock(int index) {
    auto pen = [](UINT style, COLORREF color) {
        auto object = std::make_shared<PenObject>();
        object->pen = LOGPEN{style, POINT{1, 0}, color};
        return std::shared_ptr<GdiObject>(object);
    };
    auto brush = [](UINT style, COLORREF color) {
        auto object = std::make_shared<BrushObject>();
        object->brush = LOGBRUSH{style, color, 0};
        return std::shared_ptr<GdiObject>(object);
    };
    switch (index) {
    case WHITE_BRUSH: return brush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH: return brush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH: return brush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH: return brush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH: return brush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH: return brush(BS_NULL, 0);
    // The white here is what GetObjectW reports. Painting takes the colour from the device context
    // instead, as it does for DC_PEN below.
    case DC_BRUSH: return brush(BS_SOLID, RGB(255, 255, 255));
    case WHITE_PEN: return pen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN: return pen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN: return pen(PS_NULL, 0);
    case DC_PEN: return pen(PS_SOLID, RGB(0, 0, 0));
    default: {
        const std::optional<LOGFONTW> font = StockFontOf(index);
        return font ? MakeFont(*font) : nullptr;
    }
    }
}

// Each stock object is made when it is first asked for (a stock font's face
// is found and opened then, for that font alone), by `make`.
HGDIOBJ PlaceStock(int index, const std::function<std::shared_ptr<GdiObject>()>& make) {
    // One flag for each index lets different stock objects be made independently, while threads
    // asking for the same one wait for the first to finish. If `make` answers null, the handle
    // stays null for good. `make` must not ask for its own index again, as it would wait for
    // itself.
    static HGDIOBJ handles[kStockCount] = {};
    static std::once_flag made[kStockCount];
    std::call_once(made[index], [index, &make] {
        if (std::shared_ptr<GdiObject> object = make()) {
            // The mark is set before the object gets a handle, so no other thread can find it
            // unmarked and remove it.
            object->stock = true;
            handles[index] = AddGdiObject(object);
        }
    });
    return handles[index];
}

// The range check belongs here because PlaceStock uses the index on its arrays unchecked.
HGDIOBJ StockHandle(int index) {
    if (index < 0 || index >= kStockCount) return nullptr;
    return PlaceStock(index, [index] { return MakeStock(index); });
}

// Swaps the object behind a stock handle while the handle value stays the same, so code that kept
// the handle finds the new object at its next lookup. Shared pointers taken earlier still hold the
// old one.
void ReplaceStock(int index, std::shared_ptr<GdiObject> object) {
    if (object == nullptr || index < 0 || index >= kStockCount) return;
    // RemoveGdiObject looks at the mark on the object itself, so the replacement needs its own or
    // it could be deleted.
    object->stock = true;
    // A stock object not made yet is not made only to be replaced.
    bool placed = false;
    // The lambda runs inside this call or not at all, so capturing locals by reference holds. If
    // it ran, the new object is already in the table and there is nothing to replace.
    const HGDIOBJ handle = PlaceStock(index, [&placed, &object] {
        placed = true;
        return object;
    });
    if (placed) return;
    // The old object goes outside the table's lock.
    std::shared_ptr<GdiObject> old = Table().Replace(handle, std::move(object));
}

// All the system colour brushes are made together at the first call, even if the index turns out
// to be out of range; that is checked only at the end and answers null.
HGDIOBJ SystemColorBrush(int index) {
    static HGDIOBJ handles[kSystemColorCount] = {};
    static std::once_flag once;
    std::call_once(once, [] {
        for (int i = 0; i < kSystemColorCount; ++i) {
            auto brush = std::make_shared<BrushObject>();
            brush->brush = LOGBRUSH{BS_SOLID, GetSysColor(i), 0};
            // The index is kept next to the colour so that Current() can read the colour again.
            // The value stored above is only the one at the time of making.
            brush->systemColor = i;
            brush->stock = true;
            handles[i] = AddGdiObject(brush);
        }
    });
    return index >= 0 && index < kSystemColorCount ? handles[index] : nullptr;
}

// Copies as much as fits: a 16-byte description with room for 10 bytes gives 10. A null buffer
// answers the full size, whatever `available` says.
int Copy(const void* source, int size, int available, void* buffer) {
    if (buffer == nullptr) return size;
    const int count = std::min(size, available);
    // A negative size from the caller would turn into a huge count in the cast below.
    if (count <= 0) return 0;
    std::memcpy(buffer, source, static_cast<std::size_t>(count));
    return count;
}

}  // namespace

// Answers the description with a system brush's colour looked up now, so that these brushes follow
// a change of the system colours without being made again. A negative systemColor marks an
// ordinary brush, whose own colour stands.
LOGBRUSH BrushObject::Current() const {
    LOGBRUSH current = brush;
    if (systemColor >= 0) current.lbColor = GetSysColor(systemColor);
    return current;
}

// Drops the reference that MakeFont got from cairo. The scaled font itself lives on while
// something else still holds a reference to it.
FontObject::~FontObject() {
    if (scaled != nullptr) cairo_scaled_font_destroy(scaled);
}

RegionObject::~RegionObject() {
    if (region != nullptr) cairo_region_destroy(region);
}

HGDIOBJ AddGdiObject(std::shared_ptr<GdiObject> object) {
    return Table().Add(std::move(object));
}

// The shared pointer keeps the object alive for the caller even if another thread deletes the
// handle meanwhile.
std::shared_ptr<GdiObject> FindGdiObject(HGDIOBJ handle) {
    return Table().Find(handle);
}

// Takes the handle out of the table; the object itself goes when its last shared pointer does.
// False means that the handle was not in the table.
bool RemoveGdiObject(HGDIOBJ handle) {
    // Stock objects stay: deleting one is answered true and changes nothing.
    if (!Table().Contains(handle)) return false;
    Table().Remove(handle, [](const GdiObject& object) { return object.stock; });
    return true;
}

std::shared_ptr<BrushObject> FindBrush(HBRUSH brush) {
    // Small values are not handles but a system colour index plus one, as window classes give
    // their background: 6 means colour index 5. The offset keeps 0 free to mean no brush.
    const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(brush);
    if (value >= 1 && value <= kSystemColorCount) {
        return FindGdi<BrushObject>(SystemColorBrush(static_cast<int>(value) - 1), GdiKind::Brush);
    }
    return FindGdi<BrushObject>(brush, GdiKind::Brush);
}

cairo_font_options_t* FontOptions() {
    // Made once and shared by every font made here, so callers must neither change nor destroy it.
    // Metrics hinting rounds the advances to whole pixels.
    static cairo_font_options_t* options = [] {
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_ON);
        return o;
    }();
    return options;
}

// Finds the face, measures it and opens it at its pixel size. The result has no handle yet;
// CreateFontIndirectW or the stock functions register it.
std::shared_ptr<FontObject> MakeFont(const LOGFONTW& logFont) {
    auto font = std::make_shared<FontObject>();
    font->logFont = logFont;
    // A caller may fill the whole array without a terminator. The name is cut to LF_FACESIZE - 1
    // characters before the font layer reads it.
    font->logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    cairo_font_face_t* face = LogFontFace(font->logFont);
    const TEXT_METRICS metrics = LogFontMetrics(font->logFont);
    const double em = metrics.emPixels;
    // A width asks for the average character width: the em stretches across.
    double emX = em;
    // With an em of 16 and an average width of 8, a requested width of 12 gives 16 * 12 / 8 = 24
    // across and still 16 down. Width 0 keeps the natural proportions, and the second test avoids
    // dividing by zero.
    if (logFont.lfWidth > 0 && metrics.tmAveCharWidth > 0) {
        emX = em * logFont.lfWidth / metrics.tmAveCharWidth;
    }
    cairo_matrix_t matrix, identity;
    cairo_matrix_init_identity(&identity);
    // The size is all in the font matrix. The identity as the second matrix makes one font unit
    // one pixel, so the context's own scale plays no part here.
    cairo_matrix_init_scale(&matrix, emX, em);
    font->scaled = cairo_scaled_font_create(face, &matrix, &identity, FontOptions());
    // The scaled font holds its own reference to the face, so this one can go.
    cairo_font_face_destroy(face);
    font->emSize = em;
    font->ascent = metrics.tmAscent;
    font->descent = metrics.tmDescent;
    font->internalLeading = metrics.tmInternalLeading;
    font->externalLeading = metrics.tmExternalLeading;
    // The measured widths belong to the unstretched font and are scaled by the same ratio: 8 * 24
    // / 16 gives the 12 asked for above.
    font->averageWidth = static_cast<int>(std::lround(metrics.tmAveCharWidth * emX / em));
    font->maxWidth = static_cast<int>(std::lround(metrics.tmMaxCharWidth * emX / em));
    return font;
}

void SetDialogFont(const LOGFONTW& font) {
    ReplaceStock(DEFAULT_GUI_FONT, MakeFont(font));
}

void ResetDialogFont() {
    // Builds the standard font anew, since the first object may have been replaced or never made.
    ReplaceStock(DEFAULT_GUI_FONT, MakeStock(DEFAULT_GUI_FONT));
}

void PrepareStockFonts(std::initializer_list<int> indexes) {
    for (int index : indexes) {
        FONT_FACE_LOCATION location;
        // The location found is not used; the match is run ahead only so that a later one is
        // quick. Indexes that are no fonts skip this step but still get their stock object made
        // below.
        if (const std::optional<LOGFONTW> font = StockFontOf(index)) MatchLogFont(*font, location);
        // And the stock object itself (its font opened and measured).
        StockHandle(index);
    }
}

// Measures the text and throws the result away: to answer, cairo must load the glyphs, and it
// keeps them in the scaled font. The shared pointer holds the font during the work, even if its
// handle is deleted. A handle that is no font does nothing.
void PrepareFontGlyphs(HGDIOBJ font, std::u16string_view text) {
    const std::shared_ptr<FontObject> made = FindGdi<FontObject>(font, GdiKind::Font);
    if (made == nullptr || made->scaled == nullptr) return;
    const std::string utf8 = Utf16ToUtf8(text);
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(made->scaled, utf8.c_str(), &extents);
}

}  // namespace winsys

using namespace winsys;

HGDIOBJ GetStockObject(int index) {
    return StockHandle(index);
}

HBRUSH GetSysColorBrush(int index) {
    return static_cast<HBRUSH>(SystemColorBrush(index));
}

HPEN CreatePen(int style, int width, COLORREF color) {
    // A negative style becomes a very large unsigned number, which CreatePenIndirect refuses with
    // its upper limit.
    LOGPEN pen{static_cast<UINT>(style), POINT{width, 0}, color};
    return CreatePenIndirect(&pen);
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
    if (pen == nullptr || pen->lopnStyle > PS_INSIDEFRAME) return nullptr;
    auto object = std::make_shared<PenObject>();
    object->pen = *pen;
    // A negative width is stored as 0, which PenDeviceWidth later draws as one pixel.
    object->pen.lopnWidth.x = std::max<LONG>(pen->lopnWidth.x, 0);
    return static_cast<HPEN>(AddGdiObject(object));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    LOGBRUSH brush{BS_SOLID, color, 0};
    return CreateBrushIndirect(&brush);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    LOGBRUSH brush{BS_HATCHED, color, static_cast<ULONG_PTR>(hatch)};
    return CreateBrushIndirect(&brush);
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    // The bitmap's handle travels as an integer in lbHatch, where CreateBrushIndirect turns it
    // back and looks it up.
    LOGBRUSH brush{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(bitmap)};
    return CreateBrushIndirect(&brush);
}

// The other brush functions end here, so the checks are in one place. Null is answered for a null
// description, a pattern whose bitmap is not found and a style above BS_PATTERN.
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    if (brush == nullptr) return nullptr;
    auto object = std::make_shared<BrushObject>();
    // For a pattern brush this also keeps the caller's bitmap handle in lbHatch. GetObjectW
    // reports it, but painting uses only the copy in `pattern`, so the handle may go stale.
    object->brush = *brush;
    if (brush->lbStyle == BS_PATTERN) {
        auto source =
            FindGdi<BitmapObject>(reinterpret_cast<HGDIOBJ>(brush->lbHatch), GdiKind::Bitmap);
        if (source == nullptr) return nullptr;
        // The brush keeps its own copy of the pattern.
        auto copy = MakeColourBitmap(source->width, source->height);
        cairo_surface_t* pixels = CopyBitmapPixels(*source);
        cairo_t* cr = cairo_create(copy->surface);
        cairo_set_source_surface(cr, pixels, 0, 0);
        // SOURCE writes the pixels over whatever the new bitmap holds instead of blending with it.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(pixels);
        object->pattern = copy;
    } else if (brush->lbStyle > BS_PATTERN) {
        return nullptr;
    }
    return static_cast<HBRUSH>(AddGdiObject(object));
}

HFONT CreateFontIndirectW(const LOGFONTW* font) {
    if (font == nullptr) return nullptr;
    return static_cast<HFONT>(AddGdiObject(MakeFont(*font)));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily,
                  const char16_t* faceName) {
    LOGFONTW font;
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    font.lfItalic = static_cast<BYTE>(italic);
    font.lfUnderline = static_cast<BYTE>(underline);
    font.lfStrikeOut = static_cast<BYTE>(strikeOut);
    font.lfCharSet = static_cast<BYTE>(charSet);
    font.lfOutPrecision = static_cast<BYTE>(outPrecision);
    font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    font.lfQuality = static_cast<BYTE>(quality);
    font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // A null name leaves the face name as LOGFONTW initialises it.
    if (faceName != nullptr) {
        SetLogFontFaceName(font, faceName);
    }
    return CreateFontIndirectW(&font);
}

BOOL DeleteObject(HGDIOBJ object) {
    return RemoveGdiObject(object);
}

DWORD GetObjectType(HGDIOBJ object) {
    auto found = FindGdiObject(object);
    if (found == nullptr) return 0;
    switch (found->kind) {
    case GdiKind::Pen: return OBJ_PEN;
    case GdiKind::Brush: return OBJ_BRUSH;
    case GdiKind::Font: return OBJ_FONT;
    case GdiKind::Bitmap: return OBJ_BITMAP;
    case GdiKind::Region: return OBJ_REGION;
    // Icons live in the same table but have no type number, so they answer 0 like an unknown
    // handle.
    case GdiKind::Icon: return 0;
    }
    return 0;
}

// Each kind fills its own description and Copy() cuts it to the caller's size. Regions and icons
// answer 0.
int GetObjectW(HGDIOBJ object, int size, void* buffer) {
    auto found = FindGdiObject(object);
    if (found == nullptr) {
        // A value that is not in the table can still be a system colour index plus one, which
        // FindBrush understands.
        auto brush = FindBrush(static_cast<HBRUSH>(object));
        if (brush == nullptr) return 0;
        found = brush;
    }
    switch (found->kind) {
    case GdiKind::Pen:
        return Copy(&static_cast<PenObject&>(*found).pen, sizeof(LOGPEN), size, buffer);
    case GdiKind::Brush: {
        const LOGBRUSH brush = static_cast<BrushObject&>(*found).Current();
        return Copy(&brush, sizeof(LOGBRUSH), size, buffer);
    }
    case GdiKind::Font:
        return Copy(&static_cast<FontObject&>(*found).logFont, sizeof(LOGFONTW), size, buffer);
    case GdiKind::Bitmap: {
        const auto& bitmap = static_cast<BitmapObject&>(*found);
        DIBSECTION section;
        section.dsBm.bmWidth = bitmap.width;
        section.dsBm.bmHeight = bitmap.height;
        section.dsBm.bmBitsPixel = static_cast<WORD>(bitmap.bitsPerPixel);
        // Rows of a plain bitmap are reported rounded up to 16 bits: 17 pixels at 1 bit give (17 +
        // 15) / 16 * 2 = 4 bytes. A DIB reports the stride it really has.
        section.dsBm.bmWidthBytes =
            bitmap.dib ? bitmap.stride : ((bitmap.width * bitmap.bitsPerPixel + 15) / 16) * 2;
        // This points into the bitmap's own memory, so it is valid only while the bitmap exists,
        // and the caller must not free it.
        section.dsBm.bmBits = bitmap.dib ? bitmap.bits.get() : nullptr;
        // Only a DIB with room for the whole DIBSECTION gets one; otherwise the BITMAP part alone
        // is answered. A null buffer with size 0 therefore gets the size of BITMAP even for a DIB.
        if (!bitmap.dib || size < static_cast<int>(sizeof(DIBSECTION))) {
            return Copy(&section.dsBm, sizeof(BITMAP), size, buffer);
        }
        section.dsBmih.biWidth = bitmap.width;
        // A negative height tells the caller that the rows run from the top down.
        section.dsBmih.biHeight = bitmap.topDown ? -bitmap.height : bitmap.height;
        section.dsBmih.biBitCount = static_cast<WORD>(bitmap.bitsPerPixel);
        section.dsBmih.biSizeImage =
            static_cast<DWORD>(bitmap.stride * bitmap.height * bitmap.scale);
        return Copy(&section, sizeof(DIBSECTION), size, buffer);
    }
    case GdiKind::Region:
    case GdiKind::Icon: return 0;
    }
    return 0;
}

}  // namespace platform
