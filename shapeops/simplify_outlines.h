#pragma once
// Outline re-fitting: each outline below the objects handed in is rebuilt
// through the Livarot engine (a polyline, then as few cubics as stay within
// the tolerance, in internal units) and written back into its object. The
// Simplify dialog re-fits at its threshold; the shape operations re-fit their
// polygon results at 0.1.
#include <vector>

class CQZ_MivoObject;
class CQZ_MivoObjectLivarot;
class CQZ_UndoAction_Mivo;

// One target and its re-fitted copy.
struct LIVAROT_SHAPE_PAIR {
    CQZ_MivoObject* target;
    CQZ_MivoObjectLivarot* copy;
};

// The work of one or more re-fit runs; the copies and pairs are the set's
// own and go with ClearLivarotCopies or FreeLivarotShapes (or the set).
struct LIVAROT_SHAPE_SET {
    LIVAROT_SHAPE_SET() = default;
    ~LIVAROT_SHAPE_SET();
    LIVAROT_SHAPE_SET(const LIVAROT_SHAPE_SET&) = delete;
    LIVAROT_SHAPE_SET& operator=(const LIVAROT_SHAPE_SET&) = delete;

    std::vector<CQZ_MivoObject*> targets;
    std::vector<CQZ_MivoObjectLivarot*> copies;
    std::vector<LIVAROT_SHAPE_PAIR*> pairs;
};

// Re-fits every target below the objects and writes the new outlines into
// the targets. With an action, the run is recorded in it (the caller hands
// it to the workspace).
void BuildLivarotShapes(LIVAROT_SHAPE_SET& set, const std::vector<CQZ_MivoObject*>& objects,
                        double tolerance, CQZ_UndoAction_Mivo* action);
void ClearLivarotCopies(LIVAROT_SHAPE_SET& set);
void FreeLivarotShapes(LIVAROT_SHAPE_SET& set);
// The childless objects below the object (a text on a path: its glyphs
// only, not the path it follows); path objects are not targets.
void CollectLivarotTargets(CQZ_MivoObject* object, LIVAROT_SHAPE_SET& set);
// A new copy owned by the caller whose outline is the object's (stored
// positions; holes of a blackout style left out) re-fitted at the tolerance
// (0 or less counts as 0.01); null for a null object. With cornerTurn above
// zero (radians), vertices where the outline turns by more stay corners.
CQZ_MivoObjectLivarot* MakeLivarotCopy(CQZ_MivoObject* object, double tolerance,
                                       double cornerTurn = 0.0);

// BuildLivarotShapes without an undo action, for results that no document
// holds yet: polygons whose sharp corners (turns of more than
// kRefitCornerDegrees) stay where they are, so that a result keeps the area
// it was computed with; the curves between them are fitted.
inline constexpr double kRefitCornerDegrees = 10.0;
void RefitObjectOutlines(const std::vector<CQZ_MivoObject*>& objects, double tolerance);

// The on-curve nodes of the objects' outlines, children included.
int CountOutlineAnchors(const std::vector<CQZ_MivoObject*>& objects);
