#pragma once
// The lengths of a DXF drawing's units: the $INSUNITS codes, and the unit a
// drawing that names none is drawn in.
#include <cstdint>
#include <map>
#include <string>

// $INSUNITS codes the importer and the Import DXF dialog name.
inline constexpr std::int32_t kDxfInches = 1;
inline constexpr std::int32_t kDxfMillimetres = 4;

// Internal units (1/96 inch) per drawing unit of an $INSUNITS code; 0 for
// codes without a length (0 unitless, and codes no drawing program writes).
double DxfUnitsLength(std::int32_t units);

// Internal units per drawing unit of an $INSUNITS code; 1 for codes without
// a length.
double DxfUnitsFactor(std::int32_t units);

// The $INSUNITS code a drawing with these header variables is drawn in: its
// own when it has a length, else inches or millimetres as $MEASUREMENT says
// (0 English, 1 metric). A drawing that says neither (R12 knows neither
// variable) counts as metric, the default of $MEASUREMENT.
std::int32_t DxfDrawingUnits(const std::map<std::string, std::string>& variables);
