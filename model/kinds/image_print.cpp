// Drawing an image for print. Printing runs on a worker thread, so the turn
// of a rotated page goes into the drawing matrix; the object is never changed.
#include <cairo.h>

#include "model/kinds/image.h"
#include "model/kinds/picture_surface.h"
#include "model/object/object_matrix.h"

namespace {

constexpr double kUnits = 96.0;  // internal units per inch

}  // namespace

MATRIX_3X3 PrintPlacementMatrix(const MATRIX_3X3& placement, const BOX_2D& bounds,
                                const CQZ_ImagePrintSettings& settings) {
    MATRIX_3X3 matrix = placement;
    if (settings.rotate) {
        // Turned by -90 degrees about the centre of the bounds, then placed at
        // left = page height - top - height, top = left (inches).
        const double width = bounds.x1 - bounds.x0;
        const double height = bounds.y1 - bounds.y0;
        const double cx = (bounds.x0 + bounds.x1) / 2.0;
        const double cy = (bounds.y0 + bounds.y1) / 2.0;
        const MATRIX_3X3 turn{{{0.0, 1.0, 0.0}, {-1.0, 0.0, 0.0}, {0.0, 0.0, 1.0}}};
        const double newLeft = settings.pageHeight * kUnits - bounds.y0 - height;
        const double newTop = bounds.x0;
        matrix = MatrixProduct(matrix, TranslationMatrix(-cx, -cy));
        matrix = MatrixProduct(matrix, turn);
        matrix = MatrixProduct(matrix, TranslationMatrix(cx, cy));
        matrix = MatrixProduct(
            matrix, TranslationMatrix(newLeft - (cx - height / 2.0), newTop - (cy - width / 2.0)));
    }
    MATRIX_3X3 toPrinter = MATRIX_3X3::Identity();
    toPrinter.m[0][0] = settings.dpiX / kUnits;
    toPrinter.m[1][1] = settings.dpiY / kUnits;
    toPrinter.m[2][0] = -settings.originX;
    toPrinter.m[2][1] = -settings.originY;
    return MatrixProduct(matrix, toPrinter);
}

MATRIX_3X3 CQZ_MivoObjectImage::GetPrintMatrix(const CQZ_ImagePrintSettings& settings) const {
    return PrintPlacementMatrix(imageMatrix, bounds, settings);
}

bool CQZ_MivoObjectImage::DrawForPrint(cairo_t* context,
                                       const CQZ_ImagePrintSettings& settings) const {
    if (!context || !displayCopy.HasPixels()) return false;
    // Display pixels to picture pixels, then the print matrix.
    MATRIX_3X3 scale = MATRIX_3X3::Identity();
    scale.m[0][0] = pictureWidth / displayCopy.width;
    scale.m[1][1] = pictureHeight / displayCopy.height;
    const MATRIX_3X3 m = MatrixProduct(scale, GetPrintMatrix(settings));
    cairo_surface_t* surface = NewPictureSurface(displayCopy);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    if (ok) {
        cairo_save(context);
        cairo_matrix_t matrix;
        cairo_matrix_init(&matrix, m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[2][0],
                          m.m[2][1]);
        cairo_transform(context, &matrix);
        cairo_set_source_surface(context, surface, 0, 0);
        // A reduced copy is smoothed all the same, as on the mat.
        if (!smoothed && displayCopy.width == pictureWidth)
            cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_NEAREST);
        cairo_paint(context);
        cairo_restore(context);
    }
    cairo_surface_destroy(surface);
    return ok;
}
