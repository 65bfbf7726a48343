#pragma once
// A custom stroke (dash pattern) as the design library keeps it in its stroke
// sets. Objects point to a shared record and never own it.
#include <cstdint>

inline constexpr int kDashPatternMaxLengths = 10;

struct DASH_PATTERN {
    // Dash and gap lengths in internal units, alternating; a first length of
    // 0 means no dashing.
    double lengths[kDashPatternMaxLengths] = {};
    int32_t custom = 0;  // made by the user
    int32_t count = 0;   // lengths in use
};
