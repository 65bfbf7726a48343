#pragma once
// The settings of one trace. The main window keeps one record while it runs
// and the trace dialog edits it; other callers start from InitTraceParams and
// set the region before every trace.
#include <cstdint>

struct TRACE_PARAMS {
    int32_t pickedColor;
    uint8_t useAlpha;
    double colorTolerance;
    int32_t sourceOpacity;
    uint8_t showNodes;
    int32_t mode;  // the trace mode, 0 to 2
    // 0 black, 1 white, 2 left, 3 right, 4 minority, 5 majority, 6 random.
    int32_t turnPolicy;
    // The rectangle to trace in pixels; (0, 0, width, height) is the whole
    // picture.
    int32_t regionLeft;
    int32_t regionTop;
    int32_t regionRight;
    int32_t regionBottom;
    int32_t resamplePercent;
    int32_t highPassRadius;
    uint8_t highPass;
    uint8_t despeckle;
    // Above 0: near-duplicate paths of the result are removed with this
    // tolerance.
    int32_t doubleLineTolerance;
    double blackLevel;  // brightness threshold as a fraction of 255
    double alphaMax;    // corner threshold
    int32_t turdSize;   // paths enclosing at most this many pixels are dropped
    double optTolerance;
    uint8_t optiCurve;
    uint8_t blackout;
    uint8_t breakApart;
    double outputFactor;  // traced coordinates are multiplied by outputFactor / 72
    int32_t maxColors;
    uint8_t cumulativeColors;
    uint8_t dropLastColor;
    // The input is a mask: only the background value (0 for 8-bit input,
    // 255 otherwise) is background.
    uint8_t binaryInput;
    uint8_t addImageLayer;
    uint8_t previewOnly;
    uint8_t colorEnabled[256];
};

// The defaults of every field but the region and previewOnly, which the
// caller sets.
void InitTraceParams(TRACE_PARAMS& params);
