#pragma once
// Graphic objects: pens, brushes and fonts, the stock objects, and the calls
// common to every object (select into a device context, delete, describe).
// Fonts come from fontconfig and FreeType, sized in pixels (points meet the
// screen's resolution through LOGPIXELSY); a face name that is not installed
// resolves through fontconfig's aliases.
#include <initializer_list>
#include <string_view>

#include "platform/fonts/log_font.h"
#include "platform/winsys/gdi/win_types.h"

namespace platform {

enum : int {
    WHITE_BRUSH = 0,
    LTGRAY_BRUSH = 1,
    GRAY_BRUSH = 2,
    DKGRAY_BRUSH = 3,
    BLACK_BRUSH = 4,
    NULL_BRUSH = 5,
    HOLLOW_BRUSH = 5,
    WHITE_PEN = 6,
    BLACK_PEN = 7,
    NULL_PEN = 8,
    OEM_FIXED_FONT = 10,
    ANSI_FIXED_FONT = 11,
    ANSI_VAR_FONT = 12,
    SYSTEM_FONT = 13,
    DEVICE_DEFAULT_FONT = 14,
    SYSTEM_FIXED_FONT = 16,
    DEFAULT_GUI_FONT = 17,
    DC_BRUSH = 18,
    DC_PEN = 19,
};

// Object types (GetObjectType).
enum : DWORD {
    OBJ_PEN = 1,
    OBJ_BRUSH = 2,
    OBJ_DC = 3,
    OBJ_FONT = 6,
    OBJ_BITMAP = 7,
    OBJ_REGION = 8,
    OBJ_MEMDC = 10,
};

enum : UINT {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,
    PS_INSIDEFRAME = 6,
};

struct LOGPEN {
    UINT lopnStyle = PS_SOLID;
    POINT lopnWidth;
    COLORREF lopnColor = 0;
};

enum : UINT {
    BS_SOLID = 0,
    BS_NULL = 1,
    BS_HOLLOW = 1,
    BS_HATCHED = 2,
    BS_PATTERN = 3,
};

enum : int {
    HS_HORIZONTAL = 0,
    HS_VERTICAL = 1,
    HS_FDIAGONAL = 2,
    HS_BDIAGONAL = 3,
    HS_CROSS = 4,
    HS_DIAGCROSS = 5,
};

struct LOGBRUSH {
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    ULONG_PTR lbHatch = 0;
};

// LOGFONTW and its constants come from the shared font layer.

HGDIOBJ GetStockObject(int index);

HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
// The bitmap is copied: the brush keeps its pattern after the bitmap goes.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
HFONT CreateFontIndirectW(const LOGFONTW* font);
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily,
                  const char16_t* faceName);

// Stock objects are never deleted (the call still answers true). An object
// still selected into a device context stays usable there until replaced.
BOOL DeleteObject(HGDIOBJ object);
// Copies the object's description (LOGPEN, LOGBRUSH, LOGFONTW, BITMAP or
// DIBSECTION, HRGN: nothing) and answers the bytes copied; with a null
// buffer answers the size needed.
int GetObjectW(HGDIOBJ object, int size, void* buffer);
DWORD GetObjectType(HGDIOBJ object);

namespace winsys {

// The desktop's dialog font in place of the standard one behind
// DEFAULT_GUI_FONT (a display back end that follows the desktop's settings
// sets it); a context that selected the old one keeps it until it selects
// again. Telling the windows is the window system's part.
void SetDialogFont(const LOGFONTW& font);
// The standard dialog font again.
void ResetDialogFont();
// Finds the faces of these stock fonts and makes their stock objects ahead,
// so that their first use does not wait for fontconfig's matches and the
// fonts' measuring; safe on a thread of its own.
void PrepareStockFonts(std::initializer_list<int> indexes);
// Loads the glyphs of `text` in the font (their shapes and advances), which
// every context measuring or drawing with the font shares; safe on a thread
// of its own.
void PrepareFontGlyphs(HGDIOBJ font, std::u16string_view text);

}  // namespace winsys

}  // namespace platform
