#include "cutter/models/output_rotation.h"

#include <cmath>

#include "geometry/units.h"

namespace {

OUTPUT_ROTATION g_outputRotation;

constexpr double kOutputRadiansPerDegree = 0.017453292519943295;

MATRIX_3X3 OutputTranslation(double x, double y) {
    MATRIX_3X3 matrix = MATRIX_3X3::Identity();
    matrix.m[2][0] = x;
    matrix.m[2][1] = y;
    return matrix;
}

}  // namespace

double SetOutputRotation(std::int32_t angle, double width, double height) {
    g_outputRotation.angle = angle;
    g_outputRotation.pageWidth = width;
    g_outputRotation.pageHeight = height;
    if (angle == 0) {
        g_outputRotation.matrix = MATRIX_3X3::Identity();
        return 1.0;
    }
    const double r = angle * kOutputRadiansPerDegree;
    const MATRIX_3X3 rotation{{{std::cos(r), -std::sin(r), 0.0},
                               {std::sin(r), std::cos(r), 0.0},
                               {0.0, 0.0, 1.0}}};
    const double halfWidth = INTERNAL_UNITS_PER_INCH * width / 2;
    const double halfHeight = INTERNAL_UNITS_PER_INCH * height / 2;
    MATRIX_3X3 product;
    MultiplyMatrices3x3(OutputTranslation(-halfWidth, -halfHeight), rotation, product);
    MultiplyMatrices3x3(product, OutputTranslation(halfWidth, halfHeight), g_outputRotation.matrix);
    return 0.0;
}

const OUTPUT_ROTATION& GetOutputRotation() {
    return g_outputRotation;
}
