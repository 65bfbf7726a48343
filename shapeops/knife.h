#pragma once
// CQZ_MivoObjectUtilsKnife: the knife of the shape operations. Every outline
// path of the added objects that crosses the cut segment is split there into
// open runs (curves split at the exact crossing), and the runs on the two
// sides of the cut are gathered into two shapes in a new folder named like
// the object, which takes its place; nothing is closed along the cut. A group
// with a cut member becomes a folder; a text with a cut glyph becomes a
// folder of glyph outlines first. Hidden and locked objects are not cut; an
// object that no path of which crosses the segment is left as it was.
#include <vector>

#include "model/object/pick_flags.h"

class CQZ_MivoObject;
struct POINT_2D;

class CQZ_MivoObjectUtilsKnife {
public:
    void AddObject(CQZ_MivoObject* object, LEAVES_FLAGS flags);
    // Cuts along (x0, y0) to (x1, y1) in inches; the number of paths cut
    // (0 when the segment crosses no outline, and nothing changes then).
    // Objects replaced by folders are deleted: the undo keeps its own copy.
    int Cut(double x0, double y0, double x1, double y1);
    // The paths of the object (and what it holds) cut along s-e in internal
    // units; with testOnly, 1 as soon as one path would be cut, and nothing
    // changes.
    int CutObject(CQZ_MivoObject* object, const POINT_2D& s, const POINT_2D& e, bool testOnly);

    std::vector<CQZ_MivoObject*> sources;
    int total = 0;
};

// The group's place taken by a new folder with its name, visibility and lock
// and all its children; the group is deleted. The folder, or null when the
// group has no parent.
CQZ_MivoObject* ReplaceGroupByFolder(CQZ_MivoObject* group);
