#include "model/render/preview_fit.h"

#include "geometry/units.h"

PREVIEW_FIT FitIntoRect(CQZ_MivoObject& object, const platform::RECT& rectangle) {
    PREVIEW_FIT fit{};
    object.GetSize(fit.width, fit.height);
    object.GetPosition(fit.left, fit.top);
    if (fit.width == 0.0) fit.width = 1.0;
    if (fit.height == 0.0) fit.height = 1.0;
    fit.rectWidth = (rectangle.right - rectangle.left) / INTERNAL_UNITS_PER_INCH;
    fit.rectHeight = (rectangle.bottom - rectangle.top) / INTERNAL_UNITS_PER_INCH;
    fit.fitWidth = fit.rectWidth;
    fit.fitHeight = fit.height / fit.width * fit.rectWidth;
    if (fit.fitHeight > fit.rectHeight) {
        fit.fitHeight = fit.rectHeight;
        fit.fitWidth = fit.width / fit.height * fit.rectHeight;
    }
    return fit;
}
