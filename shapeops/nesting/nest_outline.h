#pragma once
// A design object's outline as Clipper integer polygons for the nesting: the
// effective outline flattened in steps of 0.4 path units at ten integer
// units per path unit. Closed paths become closed polygons (the closing
// point left implicit), the others open polylines. A blackout style keeps
// only its outer paths.
#include <polyclipping/clipper.hpp>

class CQZ_MivoObject;

// Appends to both lists; nothing for a null object or one without outline.
void ObjectToNestPaths(CQZ_MivoObject* object, ClipperLib::Paths& closed, ClipperLib::Paths& open);

// The area the outlines of the object and everything below it enclose, each
// object's closed paths by the even-odd rule (outer contours in Clipper's
// positive orientation, holes the other way): what a part's hull must hold.
ClipperLib::Paths NestOutlineArea(CQZ_MivoObject* object);
