#pragma once
// A shape: the everyday object for drawn and imported outlines, whose
// appearance, outline and drawing are entirely the object base's.
#include "model/object/object.h"

class CQZ_MivoObjectShape : public CQZ_MivoObject {
public:
    CQZ_MivoObjectShape() { type = OBJECT_TYPE_SHAPE; }
    // A copy of a shape is a shape (Clone makes its copies through this).
    CQZ_MivoObject* CreateInstance() override { return new CQZ_MivoObjectShape; }

protected:
    // What every kind's copy takes of this object: the id (CLONE_KEEP_ID),
    // the outline with the transform and bounds (CLONE_OUTLINE; otherwise the
    // copy's identity transform is applied), and with COPY_NAMES the names.
    void CopyOutlineAndNamesTo(CQZ_MivoObject& copy, CLONE_FLAGS flags,
                               COPY_FLAGS propertyFlags) const;
};

// Of two scale factors, the one farther from 1: objects that must stay
// round (stones, pierce marks) scale both axes by it.
double UniformScaleFactor(double sx, double sy);
