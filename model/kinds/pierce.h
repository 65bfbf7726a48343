#pragma once
// A pierce object: the pierce points placed along an object's outline, one
// pierce path per source path.
#include "model/kinds/shape.h"

class CQZ_MivoObjectPierce : public CQZ_MivoObjectShape {
public:
    CQZ_MivoObjectPierce() { type = OBJECT_TYPE_PIERCE; }

    // === Pierce operations ===========================================================
    // Scales both axes by the factor farther from 1.
    virtual void ScaleUniform(double sx, double sy);
    // === End of pierce operations ====================================================

    CQZ_MivoObject* Clone(CLONE_FLAGS flags, COPY_FLAGS propertyFlags) override;
    // A cross at every pierce point, in the caller's fill colour (black
    // without one), or in cut view coloured by cut/draw type.
    bool Render(DRAW_SURFACE* surface, RENDER_FLAGS flags, const CQZ_Color* fillArg,
                const CQZ_Color* strokeArg) override;

    double interval = 0.05;            // between pierce points, inches
    CQZ_MivoObject* source = nullptr;  // not owned
};

// Fills the pierce object's outline with the source's outline walked at the
// interval (inches). False for a missing source or interval, and for an
// interval that is not a positive number (it would never move on).
bool BuildPierceMarks(CQZ_MivoObjectPierce* pierce, CQZ_MivoObject* source, const double* interval);

// A new pierce object for the source, owned by the caller; null on failure.
CQZ_MivoObjectPierce* CreatePierceObject(const double* interval, CQZ_MivoObject* source);
