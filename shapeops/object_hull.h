#pragma once
// CQZ_MivoObjectUtilsHull: one closed polygon around the outlines of its
// leaves, the convex hull or a concave hull that follows the outline more
// closely. Automatic nesting packs parts by such hulls rather than by their
// exact outlines: it adds one part, picks the hull and takes the shape.
//
// The points accumulate: every run collects the leaves' points again into
// the same list (a second run gives the same hull from twice the points).
#include <cstdint>
#include <vector>

#include "geometry/math/point_list.h"
#include "model/object/pick_flags.h"

class CQZ_MivoObject;
class CQZ_MivoObjectShape;

class CQZ_MivoObjectUtilsHull {
public:
    CQZ_MivoObjectUtilsHull() = default;
    CQZ_MivoObjectUtilsHull(const CQZ_MivoObjectUtilsHull&) = delete;
    CQZ_MivoObjectUtilsHull& operator=(const CQZ_MivoObjectUtilsHull&) = delete;
    ~CQZ_MivoObjectUtilsHull();

    // The object's leaves are gathered (a folder is opened); an object that
    // yields a leaf becomes a source. Hidden or locked leaves are left out
    // as the flags ask.
    void AddObject(CQZ_MivoObject* object, LEAVES_FLAGS flags);
    // A new shape owned by the caller, or null when the leaves give no
    // point. One or two points (or a set the hull refuses) give a shape
    // without a path.
    CQZ_MivoObjectShape* ConvexHull();
    CQZ_MivoObjectShape* ConcaveHull();
    // Appends the points of the object's outline, its children's first,
    // sampled every 2 internal units for outlines covering less than 100
    // square units and every 5 otherwise.
    void CollectHullPoints(CQZ_MivoObject* object);

    std::vector<CQZ_MivoObject*> sources;
    std::vector<CQZ_MivoObject*> leaves;
    std::int32_t concavity = 20;  // smaller follows the outline more closely
    POINT_LIST points;            // owned

private:
    int CollectLeaves(CQZ_MivoObject* object, LEAVES_FLAGS flags);
    // The leaves' points, the hull through `build`, and the shape.
    CQZ_MivoObjectShape* MakeHullShape(bool concave);
};
