// Installing the tools' shape operations in the model services.
#include "tools/shapeops/shape_services.h"

#include "model/services/model_services.h"

void TOOL_SHAPE_SERVICES::Install() {
    InstallModelService(&MODEL_SERVICES::booleanOperationFactory, &booleanOperations);
    // The program installs the curve tracer at start-up; the mask tracer only
    // stands in where none is.
    if (ModelServices().bitmapTracer == nullptr)
        InstallModelService(&MODEL_SERVICES::bitmapTracer, &tracer);
    InstallModelService(&MODEL_SERVICES::curveFitter, &fitter);
}

void TOOL_SHAPE_SERVICES::Uninstall() {
    const MODEL_SERVICES& current = ModelServices();
    if (current.booleanOperationFactory == &booleanOperations)
        InstallModelService(&MODEL_SERVICES::booleanOperationFactory, nullptr);
    if (current.bitmapTracer == &tracer)
        InstallModelService(&MODEL_SERVICES::bitmapTracer, nullptr);
    if (current.curveFitter == &fitter) InstallModelService(&MODEL_SERVICES::curveFitter, nullptr);
}
