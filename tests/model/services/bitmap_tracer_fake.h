#pragma once
// A recording bitmap tracer that installs itself for its life, as the
// brush and eraser strokes call it.
#include <gtest/gtest.h>

#include <cstdint>

#include "model/kinds/shape.h"
#include "model/services/bitmap_tracer.h"
#include "tests/model/services/scoped_model_services.h"

namespace service_fakes {

// Records the raster it is given and answers with the box of its inked
// pixels (every non-zero byte) as a closed rectangle in raster pixels; null
// when nothing is inked.
class RecordingTracer : public CQZ_BitmapTracer {
public:
    RecordingTracer() : installed_(&MODEL_SERVICES::bitmapTracer, this) {}

    CQZ_MivoObjectShape* TraceToShapes(const uint8_t* pixels, int32_t rasterWidth,
                                       int32_t rasterHeight, int32_t bitsPerPixel,
                                       int32_t rasterStride, const CQZ_FilePath& /*file*/,
                                       const TRACE_BITMAP_SETTINGS& settings) override {
        ++calls;
        width = rasterWidth;
        height = rasterHeight;
        bits = bitsPerPixel;
        stride = rasterStride;
        anyByteIsInk = settings.anyByteIsInk;
        BOX_2D ink{1e300, 1e300, -1e300, -1e300};
        inked = 0;
        for (int32_t y = 0; y < rasterHeight; ++y) {
            for (int32_t x = 0; x < rasterWidth; ++x) {
                if (pixels[static_cast<size_t>(y) * rasterStride + x] != 0) {
                    ++inked;
                    GrowBox(ink, x, y);
                }
            }
        }
        if (inked == 0) return nullptr;
        auto* shape = new CQZ_MivoObjectShape;
        shape->outline.AddRectangle(BOX_2D{ink.x0, ink.y0, ink.x1 + 1.0, ink.y1 + 1.0});
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        return shape;
    }

    int calls = 0;
    int32_t width = 0, height = 0, bits = 0, stride = 0;
    bool anyByteIsInk = false;
    long long inked = 0;

private:
    ScopedModelServices installed_;
};

}  // namespace service_fakes
