// Convex and concave hulls of objects' outlines.
#include "shapeops/object_hull.h"

#include "geometry/math/concave_hull.h"
#include "geometry/math/convex_hull.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/object/path_list_flags.h"
#include "model/object/transform_flags.h"
#include "platform/core/pointer_vector.h"

namespace {

// Outlines smaller than this (bounds width times height, square internal
// units) are sampled finely.
constexpr double kSmallHullArea = 100.0;
constexpr double kSmallHullStep = 2.0;
constexpr double kHullStep = 5.0;

bool SkippedForHull(CQZ_MivoObject* object, LEAVES_FLAGS flags) {
    return ((flags & LEAVES_SKIP_LOCKED) != 0 && object->locked) ||
           ((flags & LEAVES_SKIP_HIDDEN) != 0 && !object->IsVisible());
}

}  // namespace

CQZ_MivoObjectUtilsHull::~CQZ_MivoObjectUtilsHull() {
    // The list holds pointers to points that belong to this object, so they have to be deleted one
    // by one.
    DeleteAllPointers(points);
}

void CQZ_MivoObjectUtilsHull::AddObject(CQZ_MivoObject* object, LEAVES_FLAGS flags) {
    // An object that yields no leaf, such as a hidden one or an empty folder, is not recorded as a
    // source.
    if (CollectLeaves(object, flags) > 0) sources.push_back(object);
}

int CQZ_MivoObjectUtilsHull::CollectLeaves(CQZ_MivoObject* object, LEAVES_FLAGS flags) {
    // The test is repeated at every level, and a skipped folder takes everything below it out as
    // well.
    if (object == nullptr || SkippedForHull(object, flags)) return 0;
    // Only folders are opened. A group counts as one leaf, and its children are reached later by
    // CollectHullPoints.
    if (object->type == OBJECT_TYPE_FOLDER) {
        int count = 0;
        for (CQZ_MivoObject* child : object->children) count += CollectLeaves(child, flags);
        return count;
    }
    leaves.push_back(object);
    return 1;
}

void CQZ_MivoObjectUtilsHull::CollectHullPoints(CQZ_MivoObject* object) {
    if (object == nullptr) return;
    // Children and the object's own outline both contribute, and all leaves feed the same point
    // list, so the result is one hull around everything together.
    for (CQZ_MivoObject* child : object->children) CollectHullPoints(child);
    CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_ALL);
    if (list == nullptr || list->paths.empty()) return;
    const BOX_2D& box = list->bounds;
    const double area = (box.x1 - box.x0) * (box.y1 - box.y0);
    // The bounds of the whole list decide, not those of each path. A 5 by 5 outline has area 25
    // and is sampled at step 2, while a 10 by 10 one reaches 100, which is no longer below the
    // limit, and gets step 5.
    const double step = area < kSmallHullArea ? kSmallHullStep : kHullStep;
    std::vector<POINT_2D> polyline;
    for (BEZIER_PATH* path : list->paths) {
        if (path == nullptr) continue;
        polyline.clear();
        path->FlattenInto(polyline, step, 1.0, true);
        for (const POINT_2D& p : polyline) AppendNewPoint(points, p.x, p.y);
    }
}

CQZ_MivoObjectShape* CQZ_MivoObjectUtilsHull::ConvexHull() {
    return MakeHullShape(false);
}

CQZ_MivoObjectShape* CQZ_MivoObjectUtilsHull::ConcaveHull() {
    return MakeHullShape(true);
}

CQZ_MivoObjectShape* CQZ_MivoObjectUtilsHull::MakeHullShape(bool concave) {
    for (CQZ_MivoObject* leaf : leaves) CollectHullPoints(leaf);
    // Null means that no outline gave a point, for instance when there are no leaves. Past this
    // check the result is a shape, though one without a path if the hull comes out empty.
    if (points.empty()) return nullptr;
    POINT_LIST hull;
    if (concave) {
        // The concave hull sorts its input in place: it works on a copy, so
        // the collected points keep their order for the next run.
        POINT_LIST input;
        AppendPointCopies(input, points);
        ComputeConcaveHull(DefaultConcaveHullParams(), input, concavity, hull);
        // The copies are only needed during the computation; the hull points are a separate list,
        // freed at the end.
        DeleteAllPointers(input);
    } else {
        ComputeIntegerConvexHull(points, hull);
    }
    auto* shape = new CQZ_MivoObjectShape;
    // The hull repeats its first point at the end; the path closes itself.
    std::size_t count = hull.size();
    // A square arrives as five points and is drawn with four nodes, the last side coming from
    // Close. The count > 1 test keeps the point of a one-point hull, where front and back are the
    // same element.
    if (count > 1 && hull.front()->x == hull.back()->x && hull.front()->y == hull.back()->y) {
        --count;
    }
    if (count > 0) {
        auto* path = new BEZIER_PATH;
        path->MoveTo(hull[0]->x, hull[0]->y);
        for (std::size_t i = 1; i < count; ++i) path->LineTo(hull[i]->x, hull[i]->y);
        path->Close();
        shape->outline.AddPath(path);
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    }
    // The path was built from the coordinates, not from these point objects, so they can be
    // deleted here.
    DeleteAllPointers(hull);
    return shape;
}
