#pragma once
// CUT_POINT: one point of a command's point list, in device units.
#include <cstdint>

// Marks the first point of a pass of a multi-pass outline.
constexpr std::uint32_t CUT_POINT_PASS_MARK = 1;

struct CUT_POINT {
    double x = 0;
    double y = 0;
    std::uint32_t flags = 0;
    std::int32_t pass = 0;
};
