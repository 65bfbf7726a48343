#pragma once
// How the mat's edges and the rulers count in the document's display unit:
// units per inch, the step between labels and the ticks per unit.
#include <cstdint>

#include "model/document/project_document.h"

struct MAT_DISPLAY_UNITS {
    double unitsPerInch = 1.0;   // 1 for inches, 2.54 for centimetres and millimetres
    std::int32_t labelStep = 1;  // millimetres label each centimetre 10, 20, 30 ...
    std::int32_t ticksPerUnit = 4;
};

// Inches without a document.
inline MAT_DISPLAY_UNITS MatDisplayUnits(const PROJECT_DOCUMENT* document, double zoom) {
    const std::int32_t units = document != nullptr ? document->displayUnits : UNITS_INCHES;
    if (units != UNITS_MILLIMETRES && units != UNITS_CENTIMETRES) return {};
    return {2.54, units == UNITS_MILLIMETRES ? 10 : 1, zoom >= 2.0 ? 10 : 5};
}
