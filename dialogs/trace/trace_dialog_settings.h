#pragma once
// How the Trace Image dialog turns its boxes and lists into trace settings
// and back: the resample list, Smooth and Detail, the contrast box of each
// mode, the colour-count check, the remembered mode and the layout of each
// mode. Kept apart from the window code so the rules are plain functions.
#include <cstdint>
#include <string>

#include "raster/trace/trace_params.h"

enum TRACE_MODE : int32_t {
    TRACE_MODE_MONOCHROME = 0,
    TRACE_MODE_COLOR_LAYERS = 1,
    TRACE_MODE_SINGLE_COLOR = 2,
};

// Resample list position -> percentage: "x 2.0" resamples to 150 %, "x 3.0"
// to 200 %, "x 4.0" to 300 %; positions outside the list give 100.
int32_t ResamplePercentAt(int position);
// The list position of a percentage; -1 for one the list does not hold.
int ResamplePositionOf(int32_t percent);

// Smooth 0..100 <-> the corner threshold (Smooth / 100 x 1.333).
double AlphaMaxFromSmooth(int smooth);
// The smaller of 100 and alphaMax / 1.333 x 100, to the nearest integer.
int SmoothFromAlphaMax(double alphaMax);
// Detail 0..100 <-> the speckle size (100 - Detail).
int32_t TurdSizeFromDetail(int detail);
int DetailFromTurdSize(int32_t turdSize);
// blackLevel x 255 to the nearest integer, clamped to 0..255.
int ContrastFromBlackLevel(double blackLevel);

// Entries of the number boxes compare as unsigned: a negative entry fails.
// Smooth and Detail: at most 100.
bool IsPercentEntry(int value);
// The colour count of Color layers mode: 2..255.
bool IsColorCountEntry(int value);

// The preference "trace_m": "m" 0, "c" 1, "cs" 2, anything else 0.
int32_t TraceModeFromPreference(const std::string& text);
std::string TraceModePreference(int32_t mode);

// What each mode shows of the contrast row, the edit tools, the alpha box,
// the colour button and the palette.
struct TRACE_MODE_LAYOUT {
    int contrastValue;       // the slider and box 1146
    uint32_t labelStringId;  // "Contrast (0-255):" or "Max Colors (2-256):"
    int spinMinimum;
    int spinMaximum;
    bool showResetMask;    // 2344
    bool offerDrawMask;    // "Draw Mask" in the Edit Mode list
    bool showUseAlpha;     // 1996
    bool showColorButton;  // 1999
    bool hidePickReadout;  // 2000 and 1997
    bool showPalette;      // 2001 and its scroll bar 2003
};

inline constexpr uint32_t kContrastLabelString = 353;
inline constexpr uint32_t kMaxColorsLabelString = 354;

TRACE_MODE_LAYOUT TraceModeLayout(const TRACE_PARAMS& params);

// The texts Restore Settings puts back into the boxes, from the snapshot
// taken when the dialog opened.
struct TRACE_RESTORED_BOXES {
    int contrastBox;
    uint32_t labelStringId;
    int spinMinimum;
    int spinMaximum;
    int smooth;
    int detail;
};

TRACE_RESTORED_BOXES RestoredBoxes(const TRACE_PARAMS& snapshot);
