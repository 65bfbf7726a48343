// Tracing a one-byte-per-pixel picture into the paths of one shape.
#include "raster/trace/trace_bitmap4.h"

#include <cmath>

#include "geometry/path/bezier_path.h"
#include "model/kinds/picture.h"
#include "model/kinds/shape.h"
#include "raster/trace/double_line_remover.h"
#include "raster/trace/potrace_run.h"

int CQZ_TraceBitmap4::TraceImage(const CQZ_Image& image, TRACE_PARAMS& params) {
    // A picture without pixels takes the null path: TRACE_DONE, with result left as it was.
    if (!image.HasPixels()) return TraceToShapes(nullptr, 0, 0, 0, 0, params);
    const std::size_t rowBytes = image.RowBytes();
    // The tracer counts in int. The row length needs its own check: 600 million pixels of 4 bytes
    // fit as a width but not as 2.4 billion bytes.
    if (image.width > uint32_t(INT32_MAX) || image.height > uint32_t(INT32_MAX) ||
        rowBytes > std::size_t(INT32_MAX)) {
        return TRACE_NO_BITMAP;
    }
    return TraceToShapes(image.pixels.data(), int(image.width), int(image.height),
                         image.bitsPerPixel, int(rowBytes), params);
}

int CQZ_TraceBitmap4::TraceToShapes(const uint8_t* pixels, int width, int height, int bitsPerPixel,
                                    int stride, TRACE_PARAMS& params) {
    error.clear();
    // Comes before the settings check, so null pixels count as done even with unusable settings.
    if (pixels == nullptr) return TRACE_DONE;
    if (!trace::UsablePotraceSettings(params)) return TRACE_NO_BITMAP;
    // Must be set before the curves are converted, because TakePoint reads it for its scale.
    outputFactor = params.outputFactor;
    trace::BitmapPtr bitmap =
        trace::MakeTraceBitmap(pixels, width, height, bitsPerPixel, stride, params);
    if (!bitmap) return TRACE_NO_BITMAP;

    // Held by a plain pointer until it is stored in result, so any return added in between has to
    // delete it.
    auto* shape = new CQZ_MivoObjectShape;
    // An empty bitmap has nothing to decompose.
    if (bitmap->w > 0 && bitmap->h > 0) {
        trace::StatePtr state = trace::RunPotrace(*bitmap, params, &error);
        if (!state) {
            delete shape;
            return TRACE_DECOMPOSE_FAILED;
        }
        // The curves belong to state, so they are converted while it is still alive.
        ConvertCurveTree(state->plist, *shape);
    }
    if (!shape->outline.paths.empty()) shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    if (params.doubleLineTolerance > 0) {
        if (CQZ_DoubleLineRemover* remover = GetDoubleLineRemover()) {
            remover->RemoveDoubleLines(shape, double(params.doubleLineTolerance));
        }
    }
    // The old value is overwritten, not deleted; whoever traces again must have taken it first.
    result = shape;
    return TRACE_DONE;
}

void CQZ_TraceBitmap4::TakePoint(double x, double y, double& outX, double& outY) {
    const double scale = outputFactor / 72.0;
    currentPixel[0] = int32_t(std::floor(x + 0.5));
    currentPixel[1] = int32_t(std::floor(y + 0.5));
    outX = scale * x;
    outY = scale * y;
    currentPoint[0] = outX;
    currentPoint[1] = outY;
}

// One closed path of the shape from one Potrace curve.
void CQZ_TraceBitmap4::AddTracedCurve(const potrace_curve_s& curve, CQZ_MivoObject& shape) {
    if (curve.n <= 0) return;  // a path the fitting did not reach
    auto* path = new BEZIER_PATH;
    double x = 0.0, y = 0.0;
    // Potrace stores only the end point of each segment. The curve is closed, so the end of the
    // last segment is the start of the first.
    const potrace_dpoint_t& start = curve.c[curve.n - 1][2];
    TakePoint(start.x, start.y, x, y);
    path->MoveTo(x, y);
    for (int i = 0; i < curve.n; ++i) {
        const potrace_dpoint_t* c = curve.c[i];
        // A corner is two straight lines, through the vertex c[1] to the end c[2]; its c[0] holds
        // nothing usable. Four corner segments therefore give one MoveTo and eight LineTo.
        if (curve.tag[i] == POTRACE_CORNER) {
            TakePoint(c[1].x, c[1].y, x, y);
            path->LineTo(x, y);
            TakePoint(c[2].x, c[2].y, x, y);
            path->LineTo(x, y);
        } else {
            double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
            TakePoint(c[0].x, c[0].y, x1, y1);
            TakePoint(c[1].x, c[1].y, x2, y2);
            TakePoint(c[2].x, c[2].y, x, y);
            path->CurveTo(x1, y1, x2, y2, x, y);
        }
    }
    path->Close();
    shape.outline.AddPath(path);
}

// In Potrace's tree the children of an outer path are its holes, and the children of a hole are
// islands, which are outer paths again. Each call handles two levels: a ring with a dot inside
// adds the ring's outside and its hole here, then the dot through the recursion.
void CQZ_TraceBitmap4::ConvertCurveTree(const potrace_path_s* first, CQZ_MivoObject& shape) {
    // Each path of the list, its holes after it, then the holes' islands.
    // The nesting depth is bounded by the picture's size.
    for (const potrace_path_t* p = first; p != nullptr; p = p->sibling) {
        AddTracedCurve(p->curve, shape);
        for (const potrace_path_t* hole = p->childlist; hole != nullptr; hole = hole->sibling) {
            AddTracedCurve(hole->curve, shape);
        }
        for (const potrace_path_t* hole = p->childlist; hole != nullptr; hole = hole->sibling) {
            if (hole->childlist != nullptr) ConvertCurveTree(hole->childlist, shape);
        }
    }
}
