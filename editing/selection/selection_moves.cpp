// The selection's bounds, position and size, and the moves: to a point and
// by the nudge step.
#include <algorithm>

#include "editing/selection/layout_refresh.h"
#include "editing/selection/selection_set.h"
#include "geometry/units.h"
#include "model/object/object.h"

namespace {

// Measures the selection by joining its objects' boxes, and moves it by giving each object the
// same offset. GetBounds works in internal units; the getters built on it divide by kUnits and
// hand out inches. MoveTo turns a target point into an offset from the current top-left, while the
// nudges bring their offset with them. Both paths translate the objects first and refresh the
// layouts afterwards.
constexpr double kUnits = INTERNAL_UNITS_PER_INCH;

// Only four exact zeros count as empty; a box without width elsewhere, such as a vertical line's,
// still joins the union.
bool IsEmptyBox(const BOX_2D& box) {
    return box.x0 == 0.0 && box.y0 == 0.0 && box.x1 == 0.0 && box.y1 == 0.0;
}

}  // namespace

void SELECTION_SET::GetBounds(BOX_2D& out, SELECTION_BOUNDS_FLAGS flags) {
    out = BOX_2D{0.0, 0.0, 0.0, 0.0};
    // The first box must replace the zeros in out, because min against them would stretch a union
    // from 2 to 5 back to 0.
    bool first = true;
    for (CQZ_MivoObject* object : objects) {
        const BOX_2D& box = object->GetBounds();
        if (IsEmptyBox(box)) {
            continue;
        }
        if (first) {
            out = box;
            first = false;
            if ((flags & SELECTION_BOUNDS_FIRST_ONLY) != 0) {
                return;
            }
            continue;
        }
        out.x0 = std::min(out.x0, box.x0);
        out.y0 = std::min(out.y0, box.y0);
        out.x1 = std::max(out.x1, box.x1);
        out.y1 = std::max(out.y1, box.y1);
    }
}

void SELECTION_SET::GetPosition(double& x, double& y) {
    BOX_2D box;
    GetBounds(box, SELECTION_BOUNDS_ALL);
    x = box.x0 / kUnits;
    y = box.y0 / kUnits;
}

void SELECTION_SET::GetSize(double& width, double& height) {
    BOX_2D box;
    GetBounds(box, SELECTION_BOUNDS_ALL);
    width = box.x1 / kUnits - box.x0 / kUnits;
    height = box.y1 / kUnits - box.y0 / kUnits;
}

void SELECTION_SET::GetCenter(double& x, double& y) {
    BOX_2D box;
    GetBounds(box, SELECTION_BOUNDS_ALL);
    // Bounds from 2 to 6 inches give (6 - 2) * 0.5 + 2 = 4.
    x = (box.x1 / kUnits - box.x0 / kUnits) * 0.5 + box.x0 / kUnits;
    y = (box.y1 / kUnits - box.y0 / kUnits) * 0.5 + box.y0 / kUnits;
}

bool SELECTION_SET::MoveTo(double x, double y) {
    if (!transformInProgress) {
        BakeParentTransforms(TRANSFORM_NONE);
    }
    double left = 0.0;
    double top = 0.0;
    // Read after the bake, so the offset rests on the bounds the bake leaves. With left at 2 and x
    // at 5 every object shifts by 3, which keeps their spacing.
    GetPosition(left, top);
    const double dx = x - left;
    const double dy = y - top;
    for (CQZ_MivoObject* object : objects) {
        object->Translate(dx, dy, kCommitWithoutParents);
    }
    RefreshLayouts(objects);
    return true;
}

void SELECTION_SET::SetX(double x) {
    double left = 0.0;
    double top = 0.0;
    GetPosition(left, top);
    MoveTo(x, top);
}

void SELECTION_SET::SetY(double y) {
    double left = 0.0;
    double top = 0.0;
    GetPosition(left, top);
    MoveTo(left, y);
}

void SELECTION_SET::NudgeBy(double dx, double dy) {
    // Unlike MoveTo, a nudge bakes the owners even during a drag.
    BakeParentTransforms(TRANSFORM_NONE);
    for (CQZ_MivoObject* object : objects) {
        object->Translate(dx, dy, kCommitWithoutParents);
    }
    RefreshLayouts(objects);
    for (CQZ_MivoObject* object : objects) {
        object->RebuildAllAttachments(REBUILD_STONES_MOVE_ONLY);  // the stones move along, not laid out again
    }
}

void SELECTION_SET::NudgeLeft(double step) {
    NudgeBy(-step, 0.0);
}

void SELECTION_SET::NudgeRight(double step) {
    NudgeBy(step, 0.0);
}

// y grows downwards, so up is the negative step.
void SELECTION_SET::NudgeUp(double step) {
    NudgeBy(0.0, -step);
}

void SELECTION_SET::NudgeDown(double step) {
    NudgeBy(0.0, step);
}
