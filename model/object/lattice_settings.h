#pragma once
// The settings of an object's lattice: crossing lines cut through its area.
#include <cstdint>

// Bits of LATTICE_SETTINGS::directions.
enum : int32_t {
    LATTICE_HORIZONTAL = 1,
    LATTICE_VERTICAL = 2,
};

struct LATTICE_SETTINGS {
    double width = 0.1;                                          // "w", line width
    double gap = 0.3;                                            // "g"
    double angle = 30.0;                                         // "a", degrees
    double rotation = 0.0;                                       // "r"
    uint8_t inverse = 0;                                         // "i"
    int32_t directions = LATTICE_HORIZONTAL | LATTICE_VERTICAL;  // "line": "h", "v" or "a"
};
