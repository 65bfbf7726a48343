#pragma once
// The description of an installed font as the GDI functions take it
// (LOGFONTW with the Windows field names and numbers), the stock system font,
// and the screen resolution at which the program's fonts are measured. The
// window system's GDI and the text model share these, so a font described
// in one is the same font in the other.
#include <cstdint>
#include <string_view>

namespace platform {

// Every font is laid out as on a 96 dpi screen.
constexpr std::int32_t SCREEN_PIXELS_PER_INCH = 96;

constexpr std::size_t LF_FACESIZE = 32;  // face name units, terminator included

// Weights (lfWeight).
enum : std::int32_t {
    FW_DONTCARE = 0,
    FW_THIN = 100,
    FW_LIGHT = 300,
    FW_NORMAL = 400,
    FW_MEDIUM = 500,
    FW_SEMIBOLD = 600,
    FW_BOLD = 700,
    FW_HEAVY = 900,
};

// Character sets (lfCharSet).
enum : std::uint8_t {
    ANSI_CHARSET = 0,
    DEFAULT_CHARSET = 1,
    SYMBOL_CHARSET = 2,
};

// Pitch and family (lfPitchAndFamily).
enum : std::uint8_t {
    DEFAULT_PITCH = 0,
    FIXED_PITCH = 1,
    VARIABLE_PITCH = 2,
    FF_DONTCARE = 0x00,
    FF_ROMAN = 0x10,
    FF_SWISS = 0x20,
    FF_MODERN = 0x30,
};

// Precision and quality values that the enumeration reports for outline fonts.
enum : std::uint8_t {
    OUT_DEFAULT_PRECIS = 0,
    OUT_STROKE_PRECIS = 3,
    OUT_TT_PRECIS = 4,
    OUT_OUTLINE_PRECIS = 8,
    CLIP_DEFAULT_PRECIS = 0,
    CLIP_STROKE_PRECIS = 2,
    DEFAULT_QUALITY = 0,
    DRAFT_QUALITY = 1,
    NONANTIALIASED_QUALITY = 3,
    ANTIALIASED_QUALITY = 4,
    CLEARTYPE_QUALITY = 5,
};

// Every field starts at 0 (a weight of 0 is drawn at normal weight).
struct LOGFONTW {
    std::int32_t lfHeight = 0;  // < 0: em height, > 0: cell height, 0: default (pixels)
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    char16_t lfFaceName[LF_FACESIZE] = {};
};

// Puts at most LF_FACESIZE - 1 units of the name into the face name and
// terminates it; the other fields stay.
void SetLogFontFaceName(LOGFONTW& font, std::u16string_view name);
std::u16string_view LogFontFaceName(const LOGFONTW& font);

// The description of the stock system font (GetStockObject(SYSTEM_FONT)).
LOGFONTW StockSystemLogFont();

// a * b / c rounded half away from zero; -1 when c is 0 or the result does
// not fit 32 bits (the GDI helper's contract).
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

}  // namespace platform
