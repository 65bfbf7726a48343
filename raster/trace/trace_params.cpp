// Defaults of the trace settings.
#include "raster/trace/trace_params.h"

#include <cstring>

// Fills a settings record with its starting values, writing field by field, so the region and
// previewOnly keep whatever the record held before; a caller with an uninitialised record must set
// them itself.
void InitTraceParams(TRACE_PARAMS& params) {
    params.pickedColor = 0;
    params.useAlpha = 0;
    params.colorTolerance = 5.0;
    params.sourceOpacity = 50;
    params.showNodes = 1;
    params.mode = 0;
    params.turnPolicy = 4;
    params.resamplePercent = 1;
    params.highPassRadius = 1;
    params.highPass = 0;
    params.despeckle = 1;
    params.doubleLineTolerance = 0;
    // Kept as a fraction: scaled back by 255 it is a grey level of 241.
    params.blackLevel = 241.0 / 255.0;
    params.alphaMax = 1.0;
    params.turdSize = 2;
    params.optTolerance = 0.2;
    params.optiCurve = 1;
    params.blackout = 1;
    params.breakApart = 0;
    params.outputFactor = 72.0;
    params.maxColors = 5;
    params.cumulativeColors = 1;
    params.dropLastColor = 1;
    params.binaryInput = 0;
    params.addImageLayer = 0;
    std::memset(params.colorEnabled, 1, sizeof params.colorEnabled);
}
