#pragma once
// Truncation toward zero saturated to the 32-bit range, so that far-off or
// non-finite coordinates cannot overflow the conversion (NaN gives 0).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

inline std::int32_t SaturatedTruncate(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::trunc(v), lo, hi));
}
