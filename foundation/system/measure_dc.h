#pragma once
// A memory device context with a font, for measuring and laying out text in
// 96-dpi units whatever the screen's resolution: its mapping mode turns 96
// logical units into an inch of the screen.
#include "platform/fonts/log_font.h"
#include "platform/winsys/gdi/win_types.h"

struct CQZ_MeasureDC {
    platform::HDC dc = nullptr;
    platform::HFONT font = nullptr;
    platform::HGDIOBJ previousFont = nullptr;
    platform::LOGFONTW logFont;
    double horizontalFactor = 1.0;  // 96 / LOGPIXELSX
    double verticalFactor = 1.0;    // 96 / LOGPIXELSY

    // The default GUI font under the face "Arial", at size 12.
    bool Init();
    void Release();
    // Size in 96-dpi units; false (the old font kept) when no font results.
    bool SetFontSize(int size);
    bool SetFontFace(const char16_t* face);
    // Makes the font again from the description (after a caller edited it).
    bool RecreateFont();
    // The positive size in 96-dpi units.
    int GetFontSize() const;

private:
    bool UseFont(const platform::LOGFONTW& description);
};

// Finds and opens the measuring font's faces ahead (safe on a thread of its
// own), so that the first measuring contexts and fonts made of the face do
// not wait for fontconfig's match or the face's tables.
void PrepareMeasureFonts();
