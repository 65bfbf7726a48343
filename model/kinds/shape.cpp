// What the shape kinds share when they are copied and scaled.
#include "model/kinds/shape.h"

#include <cmath>

// Gives a copy the id, geometry and names its flags ask for, and picks the single factor by which
// round objects scale.
void CQZ_MivoObjectShape::CopyOutlineAndNamesTo(CQZ_MivoObject& copy, CLONE_FLAGS flags,
                                                COPY_FLAGS propertyFlags) const {
    if ((flags & CLONE_KEEP_ID) != 0) {
        copy.id = id;
    }
    if ((flags & CLONE_OUTLINE) != 0) {
        copy.outline.CopyFrom(&outline, CLONE_NONE);
        copy.bounds = bounds;
        copy.outlineBounds = outlineBounds;
        copy.SetTransform(transform, TRANSFORM_COMMIT);
    } else {
        copy.ApplyIdentityPathTransform(TRANSFORM_NONE);
    }
    if ((propertyFlags & COPY_NAMES) != 0) {
        copy.name = name;
        copy.StoreAltName(GlyphFields().altName);
    }
}

double UniformScaleFactor(double sx, double sy) {
    // Distance is a plain difference, and sx wins a tie: (1.5, 0.5) gives 1.5, but (1.1, 0.5)
    // gives 0.5.
    return std::fabs(sx - 1.0) >= std::fabs(sy - 1.0) ? sx : sy;
}
