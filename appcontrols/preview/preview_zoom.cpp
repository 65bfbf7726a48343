/*
 * Works out zoom factors, scroll offsets and scrolled sizes purely from the numbers passed in and
 * keeps no state. A zoom step limits the new zoom first and then moves both offsets by that
 * limited value, so the three results belong together.
 */
#include "appcontrols/preview/preview_zoom.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/units.h"

int RescalePreviewScroll(int offset, double oldZoom, double newZoom) {
    // Written as a negation so that a NaN old zoom is caught along with zero and negatives.
    // Otherwise an offset of 100 going from 0.5 to 1.0 becomes 200.
    if (!(oldZoom > 0.0) || !std::isfinite(newZoom)) return offset;
    return static_cast<int>(std::floor(offset / oldZoom * newZoom));
}

PREVIEW_ZOOM_STEP StepPreviewZoom(int kind, double step, double zoom, int scrollX, int scrollY) {
    double next = zoom;
    if (kind == PREVIEW_ZOOM_IN) {
        next = zoom + step;
    } else if (kind == PREVIEW_ZOOM_OUT) {
        // From 0.15 a step of 0.1 stops at 0.1. Zooming in has no upper limit here.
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
    // A 400 x 300 view and 800 x 200 content give 0.5 and 1.5; the smaller wins, and the reduction
    // makes it 0.48.
    if (contentWidth > 0.0) fit = std::min(fit, availableWidth / contentWidth);
    if (contentHeight > 0.0) fit = std::min(fit, availableHeight / contentHeight);
    if (reduce) fit -= kPreviewFitReduction;
    // Nothing to measure, or a view smaller than the margins: the natural size
    // or the smallest zoom, never a zoom that draws nothing or everything.
    if (!std::isfinite(fit)) return 1.0;
    // A fit may go down to 0.01, below the limit for zooming out, so very large content can still
    // fit.
    return std::max(fit, kPreviewMinimumZoom / 10.0);
}

PREVIEW_CONTENT_SIZE ScrolledPreviewSize(int sheetWidth, int sheetHeight, double zoom, int marginX,
                                         int marginY, double offsetX, double offsetY,
                                         int viewWidth, int viewHeight) {
    const double u = INTERNAL_UNITS_PER_INCH;
    const auto floorOf = [](double value) { return static_cast<int>(std::floor(value)); };
    const int width = floorOf(sheetWidth * zoom + 2 * marginX + zoom * u * offsetX);
    const int height = floorOf(sheetHeight * zoom + 2 * marginY + zoom * u * offsetY);
    return {std::max(width, floorOf(zoom * u * offsetX) + viewWidth),
            std::max(height, floorOf(zoom * u * offsetY) + viewHeight)};
}
