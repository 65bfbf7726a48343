#pragma once
// The document model's fixed scale: geometry is held in internal units, 96 to
// the inch. Positions given in inches are multiplied by this.
inline constexpr double INTERNAL_UNITS_PER_INCH = 96.0;
