// The model's bitmap tracer on the Potrace tracer.
#include "raster/trace/potrace_bitmap_tracer.h"

#include "model/kinds/shape.h"
#include "model/services/model_services.h"
#include "raster/trace/trace_bitmap4.h"

// The caller owns the returned shape. The file path is not used; the trace works from the pixels
// alone. A resolution that is zero, negative or not finite ends in null, as the tracer refuses it
// as an output factor.
CQZ_MivoObjectShape* CQZ_PotraceBitmapTracer::TraceToShapes(const uint8_t* pixels, int32_t width,
                                                            int32_t height, int32_t bitsPerPixel,
                                                            int32_t stride, const CQZ_FilePath&,
                                                            const TRACE_BITMAP_SETTINGS& settings) {
    TRACE_PARAMS params;
    InitTraceParams(params);
    params.regionLeft = 0;
    params.regionTop = 0;
    params.regionRight = width;
    params.regionBottom = height;
    params.previewOnly = 0;
    params.outputFactor = settings.resolution;
    params.binaryInput = settings.anyByteIsInk ? 1 : 0;
    params.doubleLineTolerance = settings.removeDoubleLines ? 1 : 0;
    CQZ_TraceBitmap4 tracer;
    // The status alone is not enough: null pixels give TRACE_DONE without setting result.
    if (tracer.TraceToShapes(pixels, width, height, bitsPerPixel, stride, params) != TRACE_DONE ||
        tracer.result == nullptr) {
        return nullptr;
    }
    // The cast holds because TraceToShapes only ever stores a new CQZ_MivoObjectShape in result.
    auto* shape = static_cast<CQZ_MivoObjectShape*>(tracer.result);
    if (shape->outline.paths.empty()) {
        // The tracer does not free its result, so an empty shape, as from a picture without ink,
        // is deleted here.
        delete shape;
        return nullptr;
    }
    return shape;
}

void InstallPotraceBitmapTracer() {
    static CQZ_PotraceBitmapTracer tracer;
    InstallModelService(&MODEL_SERVICES::bitmapTracer, &tracer);
}
