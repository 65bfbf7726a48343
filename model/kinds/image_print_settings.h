#pragma once
// What printing an image with registration marks needs of the print settings:
// the printing code fills it from its own settings.
#include "geometry/math/box_2d.h"
#include "geometry/math/matrix.h"

struct CQZ_ImagePrintSettings {
    bool rotate = false;      // the page is printed turned
    double pageHeight = 6.0;  // printable height, inches
    double dpiX = 96.0;       // printer dots per inch
    double dpiY = 96.0;
    double originX = 0.0;  // print origin offset, printer pixels
    double originY = 0.0;
};

// Internal units to printer pixels for a picture placed by matrix: a turned
// page turns the object by -90 degrees about the centre of its bounds and
// puts it at (page height - top - height, left); images and pattern tiles
// print through it.
MATRIX_3X3 PrintPlacementMatrix(const MATRIX_3X3& matrix, const BOX_2D& bounds,
                                const CQZ_ImagePrintSettings& settings);
