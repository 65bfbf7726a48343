#pragma once
// Colours the object model makes from RGB values: the RGB form as the master,
// CMYK left at 0 and fully opaque, as stop colours, page colours and the
// default style's black are held.
#include <cstdint>

#include "foundation/system/color.h"

inline CQZ_Color MakeRgbColor(double red, double green, double blue) {
    return CQZ_Color{red, green, blue, 0.0, 0.0, 0.0, 0.0, 1.0, COLOR_MODEL_RGB};
}

// From a colour value 0x00BBGGRR (red in the low byte).
inline CQZ_Color ColorFromColorRef(uint32_t colorref) {
    return MakeRgbColor((colorref & 0xFFu) / 255.0, ((colorref >> 8) & 0xFFu) / 255.0,
                        ((colorref >> 16) & 0xFFu) / 255.0);
}
