#pragma once
// Text on a device context with the selected font: single runs at a point,
// formatted text in a rectangle, and measuring.
#include "platform/winsys/gdi/win_types.h"

namespace platform {

struct TEXTMETRICW {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    LONG tmOverhang = 0;
    LONG tmDigitizedAspectX = 96;
    LONG tmDigitizedAspectY = 96;
    char16_t tmFirstChar = 0x20;
    char16_t tmLastChar = 0xFFFC;
    char16_t tmDefaultChar = 0x1F;
    char16_t tmBreakChar = 0x20;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
};

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
BOOL GetTextExtentPoint32W(HDC dc, const char16_t* text, int count, SIZE* size);
// Draws at (x, y) as the text alignment says (top-left by default), on the
// background colour when the background mode is OPAQUE.
BOOL TextOutW(HDC dc, int x, int y, const char16_t* text, int count);

enum : UINT {
    ETO_OPAQUE = 0x0002,
    ETO_CLIPPED = 0x0004,
};
// ETO_OPAQUE fills `rect` with the background colour; ETO_CLIPPED clips to
// it; `dx` (may be null) gives the advance after each character.
BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, const char16_t* text,
                 UINT count, const int* dx);

enum : UINT {
    DT_TOP = 0x00000000,
    DT_LEFT = 0x00000000,
    DT_CENTER = 0x00000001,
    DT_RIGHT = 0x00000002,
    DT_VCENTER = 0x00000004,
    DT_BOTTOM = 0x00000008,
    DT_WORDBREAK = 0x00000010,
    DT_SINGLELINE = 0x00000020,
    DT_EXPANDTABS = 0x00000040,
    DT_NOCLIP = 0x00000100,
    DT_EXTERNALLEADING = 0x00000200,
    DT_CALCRECT = 0x00000400,
    DT_NOPREFIX = 0x00000800,
    DT_EDITCONTROL = 0x00002000,
    DT_PATH_ELLIPSIS = 0x00004000,
    DT_END_ELLIPSIS = 0x00008000,
    DT_MODIFYSTRING = 0x00010000,
    DT_WORD_ELLIPSIS = 0x00040000,
    DT_HIDEPREFIX = 0x00100000,
};
// Lines break at line feeds (not with DT_SINGLELINE) and, with
// DT_WORDBREAK, between words that do not fit. '&' underlines the next
// character ("&&" is one '&') unless DT_NOPREFIX. DT_CALCRECT only measures:
// the rectangle's right and bottom become those of the text. Answers the
// height of the text (for DT_VCENTER and DT_BOTTOM: from the top of the
// rectangle to the bottom of the text). Lines are the font's height apart,
// plus its external leading with DT_EXTERNALLEADING. A count of -1 means up
// to the NUL.
int DrawTextW(HDC dc, const char16_t* text, int count, RECT* rect, UINT format);

}  // namespace platform
