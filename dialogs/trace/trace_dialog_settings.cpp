/*
 * Converts between trace settings and the numbers the dialog's boxes show, and picks what each
 * trace mode displays. TraceModeLayout and RestoredBoxes build on the small converters, so a black
 * level gives the same contrast value by either path. The functions keep no state; results depend
 * on their arguments alone.
 */
#include "dialogs/trace/trace_dialog_settings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kResamplePercents[] = {100, 150, 200, 300};
constexpr double kSmoothScale = 1.333;

}  // namespace

int32_t ResamplePercentAt(int position) {
    if (position < 0 || position > 3) return 100;
    return kResamplePercents[position];
}

int ResamplePositionOf(int32_t percent) {
    for (int i = 0; i < 4; ++i) {
        if (kResamplePercents[i] == percent) return i;
    }
    return -1;
}

double AlphaMaxFromSmooth(int smooth) {
    return smooth / 100.0 * kSmoothScale;
}

int SmoothFromAlphaMax(double alphaMax) {
    // Rounded and limited while still a double, since casting NaN or an out-of-range double to int
    // is undefined. An alphaMax of 1.0 gives 75.02, rounded to 75; 2.0 gives about 150 and is cut
    // to 100.
    const double smooth = std::round(alphaMax / kSmoothScale * 100.0);
    if (!(smooth < 100.0)) return 100;  // NaN too
    return static_cast<int>(std::max(smooth, 0.0));
}

int32_t TurdSizeFromDetail(int detail) {
    // Not clamped here. Detail 98 becomes 2, and DetailFromTurdSize turns 2 back into 98.
    return 100 - detail;
}

int DetailFromTurdSize(int32_t turdSize) {
    return 100 - turdSize;
}

int ContrastFromBlackLevel(double blackLevel) {
    const double contrast = std::round(blackLevel * 255.0);
    // The negated test sends NaN to 0 as well. A level of 0.5 makes 127.5, which std::round takes
    // up to 128.
    if (!(contrast > 0.0)) return 0;
    return static_cast<int>(std::min(contrast, 255.0));
}

bool IsPercentEntry(int value) {
    // The cast turns -1 into 4294967295, so one comparison rejects both ends.
    return static_cast<unsigned>(value) <= 100u;
}

bool IsColorCountEntry(int value) {
    return static_cast<unsigned>(value) >= 2u && static_cast<unsigned>(value) <= 255u;
}

int32_t TraceModeFromPreference(const std::string& text) {
    if (text == "c") return TRACE_MODE_COLOR_LAYERS;
    if (text == "cs") return TRACE_MODE_SINGLE_COLOR;
    return TRACE_MODE_MONOCHROME;
}

std::string TraceModePreference(int32_t mode) {
    if (mode == TRACE_MODE_COLOR_LAYERS) return "c";
    if (mode == TRACE_MODE_SINGLE_COLOR) return "cs";
    return "m";
}

TRACE_MODE_LAYOUT TraceModeLayout(const TRACE_PARAMS& params) {
    // Zeroed first, so each case sets only the flags it turns on.
    TRACE_MODE_LAYOUT layout{};
    switch (params.mode) {
    case TRACE_MODE_COLOR_LAYERS:
        layout.contrastValue = params.maxColors;
        layout.labelStringId = kMaxColorsLabelString;
        layout.spinMinimum = 2;
        layout.spinMaximum = 255;
        layout.showPalette = true;
        break;
    case TRACE_MODE_SINGLE_COLOR:
        layout.contrastValue = static_cast<int>(params.colorTolerance);
        layout.labelStringId = kContrastLabelString;
        layout.spinMinimum = 0;
        layout.spinMaximum = 100;
        layout.showResetMask = true;
        layout.offerDrawMask = true;
        layout.showColorButton = true;
        layout.hidePickReadout = true;
        break;
    // An unknown mode number also lands here, in line with TraceModePreference, which writes "m"
    // for it.
    default:
        layout.contrastValue = ContrastFromBlackLevel(params.blackLevel);
        layout.labelStringId = kContrastLabelString;
        layout.spinMinimum = 0;
        layout.spinMaximum = 255;
        layout.showResetMask = true;
        layout.offerDrawMask = true;
        layout.showUseAlpha = true;
        break;
    }
    return layout;
}

TRACE_RESTORED_BOXES RestoredBoxes(const TRACE_PARAMS& snapshot) {
    TRACE_RESTORED_BOXES boxes{};
    if (snapshot.mode == TRACE_MODE_COLOR_LAYERS) {
        boxes.contrastBox = snapshot.maxColors;
        boxes.labelStringId = kMaxColorsLabelString;
        boxes.spinMinimum = 2;
        boxes.spinMaximum = 255;
    } else {
        boxes.contrastBox = ContrastFromBlackLevel(snapshot.blackLevel);
        boxes.labelStringId = kContrastLabelString;
        // Restore Settings gives the contrast box the limits 0..100 in
        // every mode but Color layers, as the dialog always has.
        boxes.spinMinimum = 0;
        boxes.spinMaximum = 100;
    }
    boxes.smooth = SmoothFromAlphaMax(snapshot.alphaMax);
    boxes.detail = DetailFromTurdSize(snapshot.turdSize);
    return boxes;
}
