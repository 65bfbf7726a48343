#pragma once
// The interface through which a path list reaches the object that owns it.

#include "foundation/system/color.h"

// What a path list asks of the design object that owns it. The object model
// implements it; the geometry library only calls through it.
class CQZ_MivoPathListOwner {
public:
    virtual ~CQZ_MivoPathListOwner() = default;

    // Copies the outline's boxes into the object's own bounds and refreshes
    // what depends on them.
    virtual void UpdateBounds() = 0;
    // Re-lays out the children of a parent group path along it; nothing for
    // other objects.
    virtual void UpdateGroupPathLayout() = 0;
    // Writes the stroke colour; 0 on success.
    virtual int GetStrokeColor(CQZ_Color& color) = 0;
    // Writes the fill type (0 none, 1 colour, 2 pattern, 3 gradient); 0 on
    // success.
    virtual int GetFillType(int& fillType) = 0;
};
