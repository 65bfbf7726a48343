#pragma once
// CQZ_MivoObjectUtilsKnife: the knife of the shape operations. Every outline
// path of the added objects (groups member by member) is split where it
// crosses the cut segment, curves split at the exact crossing, and the
// pieces are sorted by the side of the cut line they lie on into two new
// shapes that take the object's place; a piece whose ends meet stays closed.
#include <vector>

#include "model/object/pick_flags.h"

class CQZ_MivoObject;

class CQZ_MivoObjectUtilsKnife {
public:
    // The object (or, for a container, its leaves) becomes a source; hidden
    // and locked leaves are left out when the knife runs.
    void AddObject(CQZ_MivoObject* object, LEAVES_FLAGS flags);
    // Cuts along (x0, y0) to (x1, y1) in inches; the number of crossings cut
    // (0 when the segment crosses no outline, and nothing changes then).
    int Cut(double x0, double y0, double x1, double y1);

    std::vector<CQZ_MivoObject*> sources;
};
