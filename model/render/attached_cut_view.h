#pragma once
// The cut-view lines of the objects drawn in another's place (stones and
// pierce points): red for cut, blue over a translucent pen halo for draw,
// green for score and for every other type. Widths are device pixels at the
// process-wide view zoom.
#include <cstdint>

#include "model/object/object.h"

struct ATTACHED_CUT_VIEW {
    double haloPixels;   // width of the halo under draw lines
    double otherPixels;  // width of types other than cut, draw and score; 0 keeps the context's
};

// Sets the line for the object's cut/draw type; for the draw type, unless
// the flags forbid the halo, first strokes the current path as the halo and
// keeps it.
void SetAttachedCutViewLine(DRAW_SURFACE* surface, CQZ_MivoObject& object, RENDER_FLAGS flags,
                            const ATTACHED_CUT_VIEW& widths);
