// The services that later subsystems install for the object model.
#include "model/services/bitmap_tracer.h"
#include "model/services/curve_fitter.h"

namespace {

CQZ_BitmapTracer* g_bitmapTracer = nullptr;
CQZ_CurveFitter* g_curveFitter = nullptr;

}  // namespace

void SetBitmapTracer(CQZ_BitmapTracer* tracer) {
    g_bitmapTracer = tracer;
}

CQZ_BitmapTracer* GetBitmapTracer() {
    return g_bitmapTracer;
}

void SetCurveFitter(CQZ_CurveFitter* fitter) {
    g_curveFitter = fitter;
}

CQZ_CurveFitter* GetCurveFitter() {
    return g_curveFitter;
}
