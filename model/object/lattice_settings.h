#pragma once
// The settings of an object's lattice: crossing lines cut through its area.
#include <cstdint>

#include "platform/core/flag_enum.h"

// Bits of LATTICE_SETTINGS::directions: which lines cross the area.
enum LATTICE_DIRECTION_FLAGS : int32_t {
    LATTICE_DIRECTION_NONE = 0,
    LATTICE_HORIZONTAL = 1,
    LATTICE_VERTICAL = 2,
};
template <>
inline constexpr bool kIsFlagEnum<LATTICE_DIRECTION_FLAGS> = true;

struct LATTICE_SETTINGS {
    double width = 0.1;     // "w", line width
    double gap = 0.3;       // "g"
    double angle = 30.0;    // "a", degrees
    double rotation = 0.0;  // "r"
    uint8_t inverse = 0;    // "i"
    // "line": "h", "v" or "a"
    LATTICE_DIRECTION_FLAGS directions = LATTICE_HORIZONTAL | LATTICE_VERTICAL;

    // All six fields, doubles exactly.
    bool operator==(const LATTICE_SETTINGS&) const = default;
};
