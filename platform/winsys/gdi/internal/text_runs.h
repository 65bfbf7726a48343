#pragma once
// Internal to the drawing floor. Text runs shared by the text calls: measuring
// in the font's logical units and drawing one run in device pixels.
#include <string>
#include <string_view>

#include "platform/winsys/gdi/internal/device_context.h"

namespace platform::winsys {

// Advance width of the text in the font's units (whole pixels at 96 dpi).
double TextAdvance(const FontObject& font, std::u16string_view text);

struct TextRun {
    std::u16string_view text;
    double x = 0;             // device pixels, left end of the run
    double baseline = 0;      // device pixels
    const int* dx = nullptr;  // logical advances per character, may be null
    int underlineFrom = -1;   // one character to underline (a prefix), or -1
    bool opaque = false;      // fill the run's cell with the background colour
};

// Draws the run with the context's font and text colour; `clip` (device
// pixels, may be null) limits it further. Answers the run's device width.
double DrawTextRun(DeviceContext& dc, const TextRun& run, const RECT* clip);

}  // namespace platform::winsys
