#pragma once
// The default pen library of the design library, which objects ask for the
// pen nearest to their stroke colour when they are switched to pen strokes.
// The design library installs it at start-up; without one no pen is chosen.
#include "foundation/system/color.h"
#include "model/object/pen_record.h"

class CQZ_PenLibrary {
public:
    virtual ~CQZ_PenLibrary() = default;
    // The pen nearest to the colour, or null; the library keeps the pen.
    virtual const CQZ_PenRecord* FindNearestPen(const CQZ_Color& colour) = 0;
};
