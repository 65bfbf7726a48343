#pragma once
// CQZ_MivoObjectUtilsStencilBridge: the stencil bridge of the shape
// operations. A rectangle of the bridge width centred on a segment is cut
// out of every added shape it touches (negative), or joined with the shapes
// of the first source it touches into one shape (not negative).
#include <vector>

#include "model/object/pick_flags.h"

class CQZ_MivoObject;
struct PAGE_DATA;

class CQZ_MivoObjectUtilsStencilBridge {
public:
    // The object becomes a source (hidden and locked leaves, texts and
    // images are left out when the bridge is applied).
    void AddObject(CQZ_MivoObject* object, LEAVES_FLAGS flags);
    // Start and end in inches, width in inches; the number of objects
    // changed (0 changes nothing).
    int Apply(PAGE_DATA* page, double x0, double y0, double x1, double y1, double width,
              bool negative);

    std::vector<CQZ_MivoObject*> sources;
};
