#pragma once
// How the mat's edges and the rulers count in the document's display unit:
// units per inch, the step between labels and the ticks per unit; and the
// numbers they show with the boxes the numbers are centred in.
#include <cstdint>
#include <vector>

#include "model/document/project_document.h"
#include "platform/winsys/gdi/win_types.h"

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

// One number of a mat edge or a ruler strip and its box in view pixels (a
// ruler's before the scroll).
struct MAT_SCALE_LABEL {
    std::int32_t value = 0;
    platform::RECT box{};
};

struct MAT_EDGE_LABELS {
    std::vector<MAT_SCALE_LABEL> top, bottom, left, right;
};
