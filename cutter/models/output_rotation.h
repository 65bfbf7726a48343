#pragma once
// The process-wide output rotation: the angle (degrees) the cut screen turns
// the output by about the centre of the area it is sent on, that area (user
// units) and the matrix that does it. The cut screen sets it before the
// commands of a job are built; the command builders read it when they turn
// paths into device commands.
#include <cstdint>

#include "geometry/math/matrix.h"

struct OUTPUT_ROTATION {
    std::int32_t angle = 0;  // 0, 90, 180 or 270 in use; 0 means none
    double pageWidth = 0.0;
    double pageHeight = 0.0;
    // For row vectors (x, y, 1) in internal units.
    MATRIX_3X3 matrix = MATRIX_3X3::Identity();
};

// Stores the angle and the area and builds the matrix: the area's centre is
// moved to the origin, turned by the angle and moved back. 1.0 when the
// angle is 0 (the identity), 0.0 when a rotation is set.
double SetOutputRotation(std::int32_t angle, double width, double height);
const OUTPUT_ROTATION& GetOutputRotation();
