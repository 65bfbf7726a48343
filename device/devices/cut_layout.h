#pragma once
// How the copies and the long-mat panels of a job are walked, and the window
// test of the clipped cut.
#include <cstdint>
#include <vector>

#include "device/devices/device_origin.h"

// Copy axes of the cutter settings: 4 runs columns along y, 2 along x; any
// other value cuts every copy at the same place.
enum : std::int32_t { COPY_AXIS_X = 2, COPY_AXIS_Y = 4 };

// The copy offsets in the order the copies are cut: rows run back and forth.
std::vector<DEVICE_POINT> CopyOffsets(std::int32_t rows, std::int32_t columns,
                                      std::int32_t copyAxis, DEVICE_POINT step);

// Panels of the given step that cover a job of that length along the feed;
// at least one.
std::int32_t PanelCount(double length, double step);

// The clipping window: first y, far x, second y, near x.
struct CUT_WINDOW {
    std::int32_t y1 = 0;
    std::int32_t farX = 0;
    std::int32_t y2 = 0;
    std::int32_t nearX = 0;
};

// Axis mode 2 runs y from y1 up to y2; every other mode from y2 up to y1.
bool IsPointInArea(std::int32_t x, std::int32_t y, const CUT_WINDOW& window, std::int32_t axisMode);
