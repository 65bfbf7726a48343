#pragma once
// CQZ_RunTracer: the tracer of one-colour masks the brush and eraser strokes
// trace their painted stamps with (the object model's CQZ_BitmapTracer): the
// inked runs of each row become unit-high rectangles, runs that repeat in
// the next rows grow taller, and their Clipper union gives the outlines
// (holes included). The main window installs it in the model services at
// start-up (ModelServices().bitmapTracer).
#include "model/services/bitmap_tracer.h"

class CQZ_RunTracer : public CQZ_BitmapTracer {
public:
    // Only 8-bit masks are traced; other depths, empty or oversized rasters
    // and a stride shorter than the width give null.
    CQZ_MivoObjectShape* TraceToShapes(const uint8_t* pixels, int32_t width, int32_t height,
                                       int32_t bitsPerPixel, int32_t stride,
                                       const CQZ_FilePath& file,
                                       const TRACE_BITMAP_SETTINGS& settings) override;
};
