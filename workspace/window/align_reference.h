#pragma once
// The rectangle the distribute commands spread the selection across, by the
// distribution target, in inches.
#include <cstdint>

#include "geometry/math/box_2d.h"

class SELECTION_SET;
struct PROJECT_DOCUMENT;

// The preference "distribute_obj_to".
enum DISTRIBUTE_TARGET : std::int32_t {
    DISTRIBUTE_TO_PAGE = 0,             // the mat, turned with the orientation
    DISTRIBUTE_TO_SELECTION = 1,        // the selection's bounds
    DISTRIBUTE_TO_SELECTION_BELOW = 2,  // the lowest selected object's bounds
};

// Target 2 sorts the selection by paint order first, so that its lowest
// object comes first.
BOX_2D DistributeReference(SELECTION_SET& selection, const PROJECT_DOCUMENT& document,
                           std::int32_t target);
