#pragma once
// The default pen library of the design library, which objects ask for the
// pen nearest to their stroke colour when they are switched to pen strokes.
// The design library installs it at start-up; without one no pen is chosen.
#include <string>

#include "foundation/system/color.h"
#include "model/object/pen_record.h"

class CQZ_PenLibrary {
public:
    virtual ~CQZ_PenLibrary() = default;
    // The pen nearest to the colour, or null; the library keeps the pen.
    virtual const CQZ_PenRecord* FindNearestPen(const CQZ_Color& colour) = 0;
    // In the first pen set of that exact name, the pen of that name whose
    // colour equals the given one (model and components); null when there is
    // no such set or pen. A library without named sets finds none.
    virtual const CQZ_PenRecord* FindPen(const std::u16string& /*setName*/,
                                         const CQZ_Color& /*colour*/,
                                         const std::u16string& /*penName*/) {
        return nullptr;
    }
};
