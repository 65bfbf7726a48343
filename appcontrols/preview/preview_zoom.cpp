#include "appcontrols/preview/preview_zoom.h"

#include <algorithm>
#include <cmath>
#include <limits>

int RescalePreviewScroll(int offset, double oldZoom, double newZoom) {
    if (!(oldZoom > 0.0) || !std::isfinite(newZoom)) return offset;
    return static_cast<int>(std::floor(offset / oldZoom * newZoom));
}

PREVIEW_ZOOM_STEP StepPreviewZoom(int kind, double step, double zoom, int scrollX, int scrollY) {
    double next = zoom;
    if (kind == PREVIEW_ZOOM_IN) {
        next = zoom + step;
    } else if (kind == PREVIEW_ZOOM_OUT) {
        next = std::max(zoom - step, kPreviewMinimumZoom);
    } else {
        return {zoom, scrollX, scrollY};
    }
    return {next, RescalePreviewScroll(scrollX, zoom, next),
            RescalePreviewScroll(scrollY, zoom, next)};
}

double FitPreviewZoom(double availableWidth, double availableHeight, double contentWidth,
                      double contentHeight, bool reduce) {
    double fit = std::numeric_limits<double>::infinity();
    if (contentWidth > 0.0) fit = std::min(fit, availableWidth / contentWidth);
    if (contentHeight > 0.0) fit = std::min(fit, availableHeight / contentHeight);
    if (reduce) fit -= kPreviewFitReduction;
    // Nothing to measure, or a view smaller than the margins: the natural size
    // or the smallest zoom, never a zoom that draws nothing or everything.
    if (!std::isfinite(fit)) return 1.0;
    return std::max(fit, kPreviewMinimumZoom / 10.0);
}
