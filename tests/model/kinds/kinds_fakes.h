#pragma once
// Recording stand-ins for the tracer and curve fitter that the freehand
// strokes call, installed for one test at a time.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/kinds/shape.h"
#include "model/services/bitmap_tracer.h"
#include "model/services/curve_fitter.h"

namespace kinds_test {

// Records the raster it is given and answers with the box of its inked
// pixels (every non-zero byte) as a closed rectangle in raster pixels; null
// when nothing is inked.
class RecordingTracer : public CQZ_BitmapTracer {
public:
    RecordingTracer() { SetBitmapTracer(this); }
    ~RecordingTracer() override { SetBitmapTracer(nullptr); }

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
};

// Records the points it is asked to fit and answers with a polyline through
// them.
class RecordingFitter : public CQZ_CurveFitter {
public:
    RecordingFitter() { SetCurveFitter(this); }
    ~RecordingFitter() override { SetCurveFitter(nullptr); }

    BEZIER_PATH* FitCubicBezierPath(const std::vector<PATH_NODE*>& nodes,
                                    double fitTolerance) override {
        tolerance = fitTolerance;
        points.clear();
        auto* path = new BEZIER_PATH;
        for (const PATH_NODE* node : nodes) {
            points.push_back(POINT_2D{node->x, node->y});
            if (path->nodes.empty()) {
                path->MoveTo(node->x, node->y);
            } else {
                path->CurveTo(node->x, node->y, node->x, node->y, node->x, node->y);
            }
        }
        return path;
    }

    double tolerance = 0.0;
    std::vector<POINT_2D> points;
};

}  // namespace kinds_test
