/*
 * Works out where each copy goes, how many panels cover a length, and whether a point lies in a
 * clipping window. These are separate calculations without shared state, and out-of-range results
 * are held at a limit instead of wrapping.
 */
#include "device/devices/cut_layout.h"

#include <cmath>
#include <limits>

std::vector<DEVICE_POINT> CopyOffsets(std::int32_t rows, std::int32_t columns,
                                      std::int32_t copyAxis, DEVICE_POINT step) {
    std::vector<DEVICE_POINT> offsets;
    if (rows <= 0 || columns <= 0) return offsets;
    // 64-bit while walking, so that many copies of a wide job do not wrap.
    std::int64_t x = 0, y = 0, stepX = step.x, stepY = step.y;
    const auto Device = [](std::int64_t value) {
        constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
        // Only the stored offset is limited; the running position stays exact, so walking back
        // gives correct offsets again.
        return static_cast<std::int32_t>(value < -limit ? -limit : value > limit ? limit : value);
    };
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t column = 0; column < columns; ++column) {
            offsets.push_back({Device(x), Device(y)});
            if (copyAxis == COPY_AXIS_Y) y += stepY;
            if (copyAxis == COPY_AXIS_X) x += stepX;
        }
        // The column loop has stepped once past the row's end. Taking that step back and turning
        // the direction starts the next row beside the last copy: 2 rows of 3 along y with step
        // (10, 5) give (0,0), (0,5), (0,10), (10,10), (10,5), (10,0).
        if (copyAxis == COPY_AXIS_Y) {
            y -= stepY;
            x += stepX;
            stepY = -stepY;
        } else if (copyAxis == COPY_AXIS_X) {
            x -= stepX;
            y += stepY;
            stepX = -stepX;
        }
    }
    return offsets;
}

std::int32_t PanelCount(double length, double step) {
    // A step under one device unit (or a broken length) makes one panel
    // rather than a division by zero.
    if (!(step >= 1) || !(length > 0) || !std::isfinite(length)) return 1;
    const double whole = std::trunc(length / step);
    // Stops early enough that neither the cast nor the increment below can overflow.
    if (whole >= std::numeric_limits<std::int32_t>::max() - 1) {
        return std::numeric_limits<std::int32_t>::max();
    }
    auto count = static_cast<std::int32_t>(whole);
    const auto roundedLength = static_cast<std::int64_t>(std::llround(length));
    const auto roundedStep = static_cast<std::int64_t>(std::llround(step));
    // The remainder is taken from rounded values, so a sliver adds no panel: with step 100, a
    // length of 250 gives 3 panels but 200.3 gives 2.
    if (roundedLength % roundedStep != 0) ++count;
    // A length of 0.3 with step 1 rounds to nothing and would otherwise give 0 panels.
    return count > 0 ? count : 1;
}

bool IsPointInArea(std::int32_t x, std::int32_t y, const CUT_WINDOW& window,
                   std::int32_t axisMode) {
    // Points on an edge count as inside, here and in the y tests.
    if (x < window.nearX || x > window.farX) return false;
    if (axisMode == 2) return window.y1 <= y && y <= window.y2;
    return window.y2 <= y && y <= window.y1;
}
