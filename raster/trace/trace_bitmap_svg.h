#pragma once
// CQZ_TraceBitmap: the tracer for operations that want an SVG file rather
// than shapes. The picture is thresholded by brightness in memory, traced
// with Potrace and written as one black SVG path, the bitmap's rows taken
// bottom up and turned back by the group's transform.
#include <cstdint>
#include <string>

#include "raster/trace/trace_params.h"

class CQZ_Image;
class CQZ_FilePath;
struct potrace_path_s;
struct potrace_curve_s;

class CQZ_TraceBitmap {
public:
    CQZ_TraceBitmap() = default;
    virtual ~CQZ_TraceBitmap() = default;

    // 0 done (the SVG file written whole), 1 no pixels, unusable settings or
    // the file could not be written (an earlier file at svgPath is then kept),
    // -1 the decomposition failed or Potrace cannot be loaded (then error
    // says why). Foreground: red + green + blue at most
    // 3 x 255 x blackLevel (8-bit pictures by palette colour or grey).
    virtual int Trace(const CQZ_Image& image, const CQZ_FilePath& svgPath, TRACE_PARAMS& params);

    double svgUnit = 0.0;
    double outputFactor = 72.0;
    int32_t currentPixel[2] = {0, 0};
    double currentPoint[2] = {0.0, 0.0};
    char lastSvgCommand = 0;
    // Why the last trace could not run when Potrace could not be loaded;
    // empty otherwise.
    std::string error;

    // The whole SVG text of a traced tree over a width x height bitmap.
    std::string WriteTraceSvgFlipped(const potrace_path_s* tree, int width, int height);

private:
    void WriteTree(const potrace_path_s* first, std::string& out);
    void WriteCurve(const potrace_curve_s& curve, bool hole, std::string& out);
    void Point(double x, double y, double& outX, double& outY);
};
