#pragma once
// The bitmap tracer of the raster subsystem, which the brush and eraser
// strokes use to turn their painted stamps into an outline. The raster
// subsystem installs it at start-up; without one a stamped stroke gives no
// traced result.
#include <cstdint>

#include "foundation/files/file_path.h"

class CQZ_MivoObjectShape;

// The tracer's settings as the object model sets them; the tracer's other
// settings keep its defaults.
struct TRACE_BITMAP_SETTINGS {
    double resolution = 72.0;  // dots per inch; at 72 one pixel is one internal unit
    bool removeDoubleLines = false;
    bool anyByteIsInk = false;  // 8-bit rasters: every non-zero byte is ink, not those below 128
};

class CQZ_BitmapTracer {
public:
    virtual ~CQZ_BitmapTracer() = default;
    // Traces the raster into one new shape owned by the caller, whose paths
    // are the traced curves (holes by nesting depth) in raster pixels scaled
    // by resolution / 72; null when nothing is found.
    virtual CQZ_MivoObjectShape* TraceToShapes(const uint8_t* pixels, int32_t width, int32_t height,
                                               int32_t bitsPerPixel, int32_t stride,
                                               const CQZ_FilePath& file,
                                               const TRACE_BITMAP_SETTINGS& settings) = 0;
};
