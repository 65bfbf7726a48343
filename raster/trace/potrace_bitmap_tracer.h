#pragma once
// The object model's bitmap tracer over CQZ_TraceBitmap4: masks and black
// and white pictures traced with Potrace's curves.
#include "model/services/bitmap_tracer.h"

class CQZ_PotraceBitmapTracer : public CQZ_BitmapTracer {
public:
    // The whole raster with the default settings, resolution as the output
    // factor, anyByteIsInk as binaryInput and, with removeDoubleLines, a
    // double-line tolerance of one unit. Null when nothing is traced or the
    // raster is unusable.
    CQZ_MivoObjectShape* TraceToShapes(const uint8_t* pixels, int32_t width, int32_t height,
                                       int32_t bitsPerPixel, int32_t stride,
                                       const CQZ_FilePath& file,
                                       const TRACE_BITMAP_SETTINGS& settings) override;
};

// Installs one process-wide instance as ModelServices().bitmapTracer.
void InstallPotraceBitmapTracer();
