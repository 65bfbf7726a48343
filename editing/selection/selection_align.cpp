// The six aligns and the eight distributes. Both axes share one code path:
// an Axis picks the coordinate, the extent and the rectangle's edges.
#include <algorithm>

#include "editing/selection/selection_set.h"
#include "model/object/object.h"

namespace {

enum class Axis { X, Y };

// Where an align puts each object, or which edges a distribute spaces.
enum class Edge { Start, Centre, End, Gaps };

double RectStart(const BOX_2D& rect, Axis axis) {
    return axis == Axis::X ? rect.x0 : rect.y0;
}

double RectEnd(const BOX_2D& rect, Axis axis) {
    return axis == Axis::X ? rect.x1 : rect.y1;
}

// The object's width (height), inches.
double ExtentOf(CQZ_MivoObject* object, Axis axis) {
    double width = 0.0;
    double height = 0.0;
    object->GetSize(width, height);
    return axis == Axis::X ? width : height;
}

// Moves the object's left (top) to the value, keeping the other coordinate.
void PlaceStart(CQZ_MivoObject* object, Axis axis, double start) {
    double x = 0.0;
    double y = 0.0;
    object->GetPosition(x, y);
    if (axis == Axis::X) {
        object->SetPosition(start, y);
    } else {
        object->SetPosition(x, start);
    }
}

void Align(std::vector<CQZ_MivoObject*>& objects, const BOX_2D& rect, Axis axis, Edge edge) {
    const double low = RectStart(rect, axis);
    const double high = RectEnd(rect, axis);
    for (CQZ_MivoObject* object : objects) {
        const double extent = axis == Axis::X ? object->GetWidth() : object->GetHeight();
        double start = low;
        if (edge == Edge::Centre) {
            start = (high - low) * 0.5 - extent * 0.5 + low;
        } else if (edge == Edge::End) {
            start = high - extent;
        }
        PlaceStart(object, axis, start);
    }
    for (CQZ_MivoObject* object : objects) {
        object->RebuildAllAttachments(REBUILD_STONES_MOVE_ONLY);
    }
}

// The objects in the order they are spread: by the left (top) edge of their
// bounds; objects on one edge keep their list order.
std::vector<CQZ_MivoObject*> SpreadOrder(const std::vector<CQZ_MivoObject*>& objects, Axis axis,
                                         DISTRIBUTE_FLAGS flags) {
    std::vector<CQZ_MivoObject*> order = objects;
    if ((flags & DISTRIBUTE_KEEP_FIRST) != 0 && !order.empty()) {
        order.erase(order.begin());
    }
    std::stable_sort(order.begin(), order.end(), [axis](CQZ_MivoObject* a, CQZ_MivoObject* b) {
        const BOX_2D& ba = a->GetBounds();
        const BOX_2D& bb = b->GetBounds();
        return axis == Axis::X ? ba.x0 < bb.x0 : ba.y0 < bb.y0;
    });
    return order;
}

// Places the sorted objects (three or more) between the rectangle's edges.
void Spread(const std::vector<CQZ_MivoObject*>& order, const BOX_2D& rect, Axis axis, Edge edge) {
    const size_t n = order.size();
    const double low = RectStart(rect, axis);
    const double high = RectEnd(rect, axis);
    std::vector<double> extents(n);
    for (size_t k = 0; k < n; ++k) {
        extents[k] = ExtentOf(order[k], axis);
    }
    const double first = extents.front();
    const double last = extents.back();
    const double steps = static_cast<double>(n - 1);
    if (edge == Edge::Gaps) {
        double total = 0.0;
        for (double extent : extents) total += extent;
        const double gap = (high - low - total) / steps;
        double start = low;
        for (size_t k = 0; k < n; ++k) {
            PlaceStart(order[k], axis, start);
            start += extents[k] + gap;
        }
        return;
    }
    double step = 0.0;
    switch (edge) {
    case Edge::Start: step = (high - last - low) / steps; break;
    case Edge::End: step = (high - (first + low)) / steps; break;
    default: step = (high - last * 0.5 - (first * 0.5 + low)) / steps; break;
    }
    for (size_t k = 0; k < n; ++k) {
        const double offset = static_cast<double>(k) * step;
        double start = low + offset;  // the left (top) edge
        if (edge == Edge::End) {
            start = low + first + offset - extents[k];  // the right (bottom) edge
        } else if (edge == Edge::Centre) {
            start = low + first * 0.5 + offset - extents[k] * 0.5;  // the centre
        }
        PlaceStart(order[k], axis, start);
    }
}

void Distribute(SELECTION_SET& set, const BOX_2D& rect, DISTRIBUTE_FLAGS flags, Axis axis,
                Edge edge) {
    set.BakeParentTransforms(TRANSFORM_NONE);
    const std::vector<CQZ_MivoObject*> order = SpreadOrder(set.objects, axis, flags);
    // Three selected objects are needed; the one kept in place as the frame
    // counts, so that three objects distribute over the one below them.
    const std::size_t kept = (flags & DISTRIBUTE_KEEP_FIRST) != 0 ? 1 : 0;
    if (order.size() + kept <= 2) {
        return;
    }
    Spread(order, rect, axis, edge);
    for (CQZ_MivoObject* object : set.objects) {
        object->RebuildAllAttachments(REBUILD_NONE);  // the stones laid out again
    }
}

}  // namespace

void SELECTION_SET::AlignLeft(const BOX_2D& rect) {
    BakeParentTransforms(TRANSFORM_NONE);
    Align(objects, rect, Axis::X, Edge::Start);
}

void SELECTION_SET::AlignCenterX(const BOX_2D& rect) {
    BakeParentTransforms(TRANSFORM_NONE);
    Align(objects, rect, Axis::X, Edge::Centre);
}

void SELECTION_SET::AlignRight(const BOX_2D& rect) {
    BakeParentTransforms(TRANSFORM_NONE);
    Align(objects, rect, Axis::X, Edge::End);
}

void SELECTION_SET::AlignTop(const BOX_2D& rect) {
    BakeParentTransforms(TRANSFORM_NONE);
    Align(objects, rect, Axis::Y, Edge::Start);
}

void SELECTION_SET::AlignCenterY(const BOX_2D& rect) {
    BakeParentTransforms(TRANSFORM_NONE);
    Align(objects, rect, Axis::Y, Edge::Centre);
}

void SELECTION_SET::AlignBottom(const BOX_2D& rect) {
    BakeParentTransforms(TRANSFORM_NONE);
    Align(objects, rect, Axis::Y, Edge::End);
}

void SELECTION_SET::DistributeLeft(const BOX_2D& rect, DISTRIBUTE_FLAGS flags) {
    Distribute(*this, rect, flags, Axis::X, Edge::Start);
}

void SELECTION_SET::DistributeCenterX(const BOX_2D& rect, DISTRIBUTE_FLAGS flags) {
    Distribute(*this, rect, flags, Axis::X, Edge::Centre);
}

void SELECTION_SET::DistributeRight(const BOX_2D& rect, DISTRIBUTE_FLAGS flags) {
    Distribute(*this, rect, flags, Axis::X, Edge::End);
}

void SELECTION_SET::DistributeGapsX(const BOX_2D& rect, DISTRIBUTE_FLAGS flags) {
    Distribute(*this, rect, flags, Axis::X, Edge::Gaps);
}

void SELECTION_SET::DistributeTop(const BOX_2D& rect, DISTRIBUTE_FLAGS flags) {
    Distribute(*this, rect, flags, Axis::Y, Edge::Start);
}

void SELECTION_SET::DistributeCenterY(const BOX_2D& rect, DISTRIBUTE_FLAGS flags) {
    Distribute(*this, rect, flags, Axis::Y, Edge::Centre);
}

void SELECTION_SET::DistributeBottom(const BOX_2D& rect, DISTRIBUTE_FLAGS flags) {
    Distribute(*this, rect, flags, Axis::Y, Edge::End);
}

void SELECTION_SET::DistributeGapsY(const BOX_2D& rect, DISTRIBUTE_FLAGS flags) {
    Distribute(*this, rect, flags, Axis::Y, Edge::Gaps);
}
