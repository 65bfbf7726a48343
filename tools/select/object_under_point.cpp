// The selection tool's search for the object under the pointer.
#include "tools/select/object_under_point.h"

#include "editing/selection/selection_set.h"
#include "geometry/path/path_list.h"
#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/object/pick_flags.h"
#include "shapeops/object_picking.h"

namespace {

bool IsGroup(const CQZ_MivoObject* object) {
    return object->type == OBJECT_TYPE_GROUP;
}

}  // namespace

CQZ_MivoObject* FindObjectUnderPoint(PAGE_DATA* page, SELECTION_SET* selection, double x, double y,
                                     OBJECT_SEARCH search) {
    if (page == nullptr) return nullptr;
    const bool press = search == SEARCH_PRESS;
    if (selection != nullptr) {
        const LIST_QUERY_FLAGS mode =
            press ? LIST_WIDE_OUTLINE | LIST_AREAS_WHEN_FILLED : LIST_WIDE_OUTLINE;
        for (CQZ_MivoObject* object : selection->GetObjects()) {
            if (object != nullptr && object->HitTestOutline(x, y, mode)) return object;
        }
    }
    if (page->root != nullptr) {
        auto& children = page->root->children;
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            CQZ_MivoObject* child = *it;
            if (child == nullptr) continue;
            // A press counts the closed outlines of a top-level shape as
            // areas only when filled; inside a layer, and for groups, the
            // outline is hit as it is.
            const bool areas =
                press && child->type != OBJECT_TYPE_FOLDER && !IsGroup(child);
            const FIND_AT_POINT_FLAGS flags =
                areas ? FIND_AT_POINT_OUTLINE | FIND_AT_POINT_FILLED : FIND_AT_POINT_OUTLINE;
            if (CQZ_MivoObject* found = FindObjectAtPoint(x, y, child, flags)) return found;
        }
    }
    if (selection != nullptr) {
        const double ux = x * INTERNAL_UNITS_PER_INCH, uy = y * INTERNAL_UNITS_PER_INCH;
        for (CQZ_MivoObject* object : selection->GetObjects()) {
            if (object == nullptr) continue;
            const BOX_2D& box = object->GetBounds();
            if (ux >= box.x0 && ux <= box.x1 && uy >= box.y0 && uy <= box.y1) return object;
        }
    }
    return nullptr;
}
