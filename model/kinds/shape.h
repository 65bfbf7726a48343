#pragma once
// A shape: an object that is its outline.
#include "model/object/object.h"

class CQZ_MivoObjectShape : public CQZ_MivoObject {
public:
    CQZ_MivoObjectShape() { type = OBJECT_TYPE_SHAPE; }

protected:
    // What every kind's copy takes of this object: the id (CLONE_KEEP_ID),
    // the outline with the transform and bounds (CLONE_OUTLINE; otherwise the
    // copy's identity transform is applied), and with property flag 0x10 the
    // names.
    void CopyOutlineAndNamesTo(CQZ_MivoObject& copy, int flags, int propertyFlags) const;
};

// Of two scale factors, the one farther from 1: objects that must stay
// round (stones, pierce marks) scale both axes by it.
double UniformScaleFactor(double sx, double sy);
