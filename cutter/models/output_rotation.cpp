#include "cutter/models/output_rotation.h"

namespace {
OUTPUT_ROTATION g_outputRotation;
}

void SetOutputRotation(double angle, double matWidth, double matHeight) {
    g_outputRotation = {angle, matWidth, matHeight};
}

const OUTPUT_ROTATION& GetOutputRotation() {
    return g_outputRotation;
}
