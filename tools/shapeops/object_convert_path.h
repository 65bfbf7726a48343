#pragma once
// CQZ_MivoObjectUtilsPath: Object to Path. Every added object is rebuilt as
// plain outlines in its place: a shape as a plain shape holding its drawn
// outline (a blackout's holes left out), a text as a group of its glyph
// outlines, a text on a path as its text's outlines (the path is dropped);
// groups and folders keep their place and have their children converted;
// images stay as they are.
#include <vector>

#include "shapeops/object_utils_base.h"

class CQZ_MivoObjectUtilsPath : public CQZ_MivoObjectUtilsBase {
public:
    // Bakes the transform of each source's top-level owner into its
    // outlines, then converts every source; true when an object was
    // replaced.
    bool CollectOwners();
    // Converts one object (and what it holds); true when it was replaced.
    bool ConvertObjectToPaths(CQZ_MivoObject* object);

    // The objects made in place of converted ones.
    std::vector<CQZ_MivoObject*> replacedObjects;
};
