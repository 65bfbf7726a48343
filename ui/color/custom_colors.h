#pragma once
// The sixteen custom colours of the colour picker, kept for the whole run in
// one process-wide array and stored in the small XML file "ColorPicker.dat"
// of the program's settings. Also the RGB to HSV conversion that file and the
// picker share.
//
// File form: <custom> holding up to 16 <c> elements whose "m" names the
// model: "rgb" with r, g, b; "cmyk" with c, mg (magenta), y, k; "hsv" with
// h (0..360), s, v. Files of older writers carried magenta in a second "m"
// attribute; they are read too.
#include "foundation/files/file_path.h"
#include "foundation/system/color.h"

inline constexpr int kCustomColorCount = 16;

// Slot i belongs to custom colour box i + 1; all zero (CMYK white) at start.
extern CQZ_Color CUSTOM_COLOR_SLOTS[kCustomColorCount];

// Resets RGB of every slot to 1.0, then reads the file; false when it is
// missing or not well-formed (the slots stay as reset).
bool LoadCustomColors(const CQZ_FilePath& path);
// Writes every slot; true, as a failure to write is not reported.
bool SaveCustomColors(const CQZ_FilePath& path);

struct HSV_VALUE {
    double hue = 0;
    double saturation = 0;
    double value = 0;
};
// Components in 0..1; hue in 0..360.
HSV_VALUE ConvertRgbToHsv(double red, double green, double blue);
