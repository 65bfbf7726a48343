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

    // Counts the leading non-zero lengths; an odd count is made even by
    // repeating the last length, so that every dash has its gap.
    void Normalize() {
        count = 0;
        while (count < kDashPatternMaxLengths && lengths[count] != 0.0) ++count;
        if (count % 2 != 0) {
            lengths[count] = lengths[count - 1];
            ++count;
        }
    }

    // Same flag, same count and the same lengths in use.
    bool IsSame(const DASH_PATTERN& other) const {
        if (custom != other.custom || count != other.count) return false;
        for (int i = 0; i < count && i < kDashPatternMaxLengths; ++i) {
            if (lengths[i] != other.lengths[i]) return false;
        }
        return true;
    }
};
