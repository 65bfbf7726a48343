#pragma once
// CQZ_TraceBitmap4: turns a one-byte-per-pixel picture (a black and white
// picture or a mask) into the outline of one new shape. Potrace decomposes
// the bitmap and fits the curves; outer contours, holes and islands inside
// holes all become paths of that one shape, and its even-odd filling makes
// the holes (outer and hole paths differ only by direction).
#include <cstdint>
#include <string>

#include "raster/trace/trace_params.h"

class CQZ_Image;
class CQZ_MivoObject;
struct potrace_path_s;
struct potrace_curve_s;

// Statuses of TraceToShapes.
enum TRACE_STATUS : int {
    TRACE_DONE = 0,
    TRACE_NO_BITMAP = 2,          // the bitmap cannot be made (or the settings are unusable)
    TRACE_DECOMPOSE_FAILED = -1,  // or Potrace cannot be loaded (error says why)
};

class CQZ_TraceBitmap4 {
public:
    CQZ_TraceBitmap4() = default;
    virtual ~CQZ_TraceBitmap4() = default;

    // TraceToShapes with the picture's pixels, size, depth and row bytes.
    virtual int TraceImage(const CQZ_Image& image, TRACE_PARAMS& params);
    // 0 done (result set, possibly to an empty shape), 2 the bitmap cannot be
    // made (bad size, stride or region, or a non-finite or out-of-range
    // setting), -1 the decomposition failed or Potrace cannot be loaded (then
    // error says why). A null pixel pointer returns 0 and traces nothing.
    // result is replaced only on 0 with a trace; the caller takes each result
    // over before the next trace.
    virtual int TraceToShapes(const uint8_t* pixels, int width, int height, int bitsPerPixel,
                              int stride, TRACE_PARAMS& params);

    double svgUnit = 0.0;
    double outputFactor = 72.0;
    int32_t currentPixel[2] = {0, 0};
    double currentPoint[2] = {0.0, 0.0};
    char lastSvgCommand = 0;
    CQZ_MivoObject* result = nullptr;
    // Why the last trace could not run when Potrace could not be loaded;
    // empty otherwise.
    std::string error;

protected:
    // Adds the sibling list starting at first, each path's holes after it and
    // then the holes' islands, as closed paths of shape.
    void ConvertCurveTree(const potrace_path_s* first, CQZ_MivoObject& shape);
    // Scales a traced point by outputFactor / 72 and remembers it.
    void TakePoint(double x, double y, double& outX, double& outY);
    void AddTracedCurve(const potrace_curve_s& curve, CQZ_MivoObject& shape);
};
