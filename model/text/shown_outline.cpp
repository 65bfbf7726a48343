// Showing a glyph's outline with its boxes kept in the linear frame.
#include "model/text/shown_outline.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "geometry/math/cubic_segment.h"
#include "geometry/path/path_list.h"
#include "geometry/path/segment_walk.h"
#include "model/text/matrix_bits.h"

namespace {

// Rounding noise at the origin is shown as zero, as the path's own boxes do.
constexpr double kSnapDistance = 1e-5;

double SnapNearZero(double v) {
    return std::fabs(v) < kSnapDistance ? 0.0 : v;
}

// Whether some value from low to high may be snapped to zero.
bool NearZeroWithin(double low, double high) {
    return low < kSnapDistance && high > -kSnapDistance;
}

// Whether no value from low to high can be snapped; false for NaN.
bool AwayFromZero(double low, double high) {
    return low >= kSnapDistance || high <= -kSnapDistance;
}

// A box of the linear frame moved by (tx, ty). Rounding keeps the order of
// values, so the least and the greatest of the moved values are the moved
// least and greatest, as a box of the moved values would have them.
BOX_2D Moved(const BOX_2D& box, double tx, double ty) {
    return BOX_2D{box.x0 + tx, box.y0 + ty, box.x1 + tx, box.y1 + ty};
}

}  // namespace

void SHOWN_OUTLINE::KEPT_BOX::Take(const BOX_2D& other) {
    if (any) {
        GrowBoxByBox(box, other);
    } else {
        box = other;
        any = true;
    }
}

void SHOWN_OUTLINE::Show(CQZ_MivoPathList& list, const MATRIX_3X3& matrix) {
    paths_.resize(list.paths.size());
    for (size_t i = 0; i < list.paths.size(); ++i) ShowPath(*list.paths[i], matrix, paths_[i]);
    if (list.paths.empty()) return;
    list.bounds = list.paths.front()->bounds;
    list.curveBounds = list.paths.front()->curveBounds;
    for (size_t i = 1; i < list.paths.size(); ++i) {
        GrowBoxByBox(list.bounds, list.paths[i]->bounds);
        GrowBoxByBox(list.curveBounds, list.paths[i]->curveBounds);
    }
}

void SHOWN_OUTLINE::ShowPath(BEZIER_PATH& path, const MATRIX_3X3& matrix, PATH_KEPT& kept) {
    std::vector<PATH_NODE*>& nodes = path.nodes;
    if (nodes.empty()) {
        path.bounds = BOX_2D{0, 0, 0, 0};
        kept = PATH_KEPT{};
        return;
    }
    const double tx = matrix.m[2][0], ty = matrix.m[2][1];
    const LINEAR_PART linearPart = LINEAR_PART::Of(matrix);
    if (kept.revision == path.Revision() && kept.linearPart.SameAs(linearPart)) {
        MoveNodes(path, tx, ty, kept);
    } else {
        if (!MapNodes(path, linearPart, tx, ty, kept)) FindShape(kept);
        kept.revision = path.Revision();
        kept.linearPart = linearPart;
    }
    if (kept.nodes.empty()) {
        path.bounds = path.curveBounds = BOX_2D{0, 0, 0, 0};
        return;
    }
    ShowBoxes(path, tx, ty, kept);
}

void SHOWN_OUTLINE::ShowBoxes(BEZIER_PATH& path, double tx, double ty, const PATH_KEPT& kept) {
    // Mostly nothing comes near zero: the kept boxes moved whole are what the
    // steps would build, since rounding keeps the order of values and equal
    // nonzero values have the same bits.
    const SHOWN_BOXES whole{Moved(kept.whole.nodes, tx, ty), Moved(kept.whole.curves, tx, ty)};
    if (kept.finite && AwayFromZero(whole.nodes.x0, whole.nodes.x1) &&
        AwayFromZero(whole.nodes.y0, whole.nodes.y1) &&
        AwayFromZero(whole.curves.x0, whole.curves.x1) &&
        AwayFromZero(whole.curves.y0, whole.curves.y1)) {
#ifndef NDEBUG
        CheckBoxesAgree(path, whole, StepBoxes(tx, ty, kept));
#endif
        path.bounds = whole.nodes;
        path.curveBounds = whole.curves;
        return;
    }
    if (kept.lines.any) {
        const BOX_2D moved = Moved(kept.lines.box, tx, ty);
        // Only line ends within the snapping distance of zero change, and
        // the moved box holds every line end.
        if (NearZeroWithin(moved.x0, moved.x1) || NearZeroWithin(moved.y0, moved.y1)) {
            for (std::uint32_t end : kept.lineEnds) {
                PATH_NODE& node = *path.nodes[kept.first + end];
                node.x = SnapNearZero(node.x);
                node.y = SnapNearZero(node.y);
            }
        }
    }
    const SHOWN_BOXES steps = StepBoxes(tx, ty, kept);
    path.bounds = steps.nodes;
    path.curveBounds = steps.curves;
}

SHOWN_OUTLINE::SHOWN_BOXES SHOWN_OUTLINE::StepBoxes(double tx, double ty, const PATH_KEPT& kept) {
    BOX_2D lines{0, 0, 0, 0};
    if (kept.lines.any) {
        // Snapping keeps the order of values too: the snapped moved line
        // ends' box is the snapped moved box.
        const BOX_2D moved = Moved(kept.lines.box, tx, ty);
        lines = BOX_2D{SnapNearZero(moved.x0), SnapNearZero(moved.y0), SnapNearZero(moved.x1),
                       SnapNearZero(moved.y1)};
    }
    BOX_2D curves{0, 0, 0, 0};
    if (kept.curves.any) {
        const BOX_2D moved = Moved(kept.curves.box, tx, ty);
        curves = BOX_2D{SnapNearZero(moved.x0), SnapNearZero(moved.y0), moved.x1, moved.y1};
    }
    // The first anchor is never a line end, so it shows unsnapped.
    const POINT_2D first = kept.nodes.front().at;
    return Assemble(Moved(kept.others.box, tx, ty),
                    BOX_2D{first.x + tx, first.y + ty, first.x + tx, first.y + ty},
                    kept.lines.any ? &lines : nullptr, kept.curves.any ? &curves : nullptr);
}

SHOWN_OUTLINE::SHOWN_BOXES SHOWN_OUTLINE::Assemble(const BOX_2D& others, const BOX_2D& first,
                                                   const BOX_2D* lines, const BOX_2D* curves) {
    SHOWN_BOXES boxes{others, first};
    if (lines) {
        GrowBoxByBox(boxes.nodes, *lines);
        GrowBoxByBox(boxes.curves, *lines);
    }
    if (curves) GrowBoxByBox(boxes.curves, *curves);
    return boxes;
}

void SHOWN_OUTLINE::CheckBoxesAgree(const BEZIER_PATH& path, const SHOWN_BOXES& whole,
                                    const SHOWN_BOXES& steps) {
    const bool agree =
        SameBoxBits(whole.nodes, steps.nodes) && SameBoxBits(whole.curves, steps.curves);
    if (agree) return;
    std::fprintf(stderr, "shown outline: path %p moved whole shows other boxes than built\n",
                 static_cast<const void*>(&path));
    std::abort();
}

bool SHOWN_OUTLINE::MapNodes(BEZIER_PATH& path, const LINEAR_PART& linearPart, double tx, double ty,
                             PATH_KEPT& kept) {
    const std::vector<PATH_NODE*>& nodes = path.nodes;
    const size_t first = FirstAnchorIndex(nodes);
    const size_t count = nodes.size() - first;
    bool same = kept.nodes.size() == count;
    kept.first = first;
    kept.nodes.resize(count);
    PATH_NODE* const* shown = nodes.data() + first;
    LINEAR_NODE* linear = kept.nodes.data();
    for (size_t i = 0; i < count; ++i) {
        PATH_NODE& node = *shown[i];
        const POINT_2D at = linearPart.Map(node);
        const auto kind = static_cast<PATH_NODE_KIND>(node.kind);
        if (!same || !SameBits(linear[i].at.x, at.x) || !SameBits(linear[i].at.y, at.y) ||
            linear[i].kind != kind) {
            same = false;
            linear[i] = LINEAR_NODE{at, kind};
        }
        // As the path shows a node: its mapped pair plus the translation.
        node.x = at.x + tx;
        node.y = at.y + ty;
    }
    return same;
}

void SHOWN_OUTLINE::MoveNodes(BEZIER_PATH& path, double tx, double ty, const PATH_KEPT& kept) {
#ifndef NDEBUG
    CheckKeptAgrees(path, kept);
#endif
    PATH_NODE* const* shown = path.nodes.data() + kept.first;
    const LINEAR_NODE* linear = kept.nodes.data();
    const size_t count = kept.nodes.size();
    for (size_t i = 0; i < count; ++i) {
        shown[i]->x = linear[i].at.x + tx;
        shown[i]->y = linear[i].at.y + ty;
    }
}

void SHOWN_OUTLINE::CheckKeptAgrees(const BEZIER_PATH& path, const PATH_KEPT& kept) {
    const std::vector<PATH_NODE*>& nodes = path.nodes;
    const size_t first = FirstAnchorIndex(nodes);
    bool agrees = first == kept.first && nodes.size() - first == kept.nodes.size();
    for (size_t i = 0; agrees && i < kept.nodes.size(); ++i) {
        const PATH_NODE& node = *nodes[first + i];
        const POINT_2D at = kept.linearPart.Map(node);
        agrees = SameBits(kept.nodes[i].at.x, at.x) && SameBits(kept.nodes[i].at.y, at.y) &&
                 kept.nodes[i].kind == node.kind;
    }
    if (agrees) return;
    // A writer of the stored nodes did not mark the path changed.
    std::fprintf(stderr, "shown outline: path %p changed without a new revision (%llu)\n",
                 static_cast<const void*>(&path), static_cast<unsigned long long>(path.Revision()));
    std::abort();
}

void SHOWN_OUTLINE::FindShape(PATH_KEPT& kept) {
    const std::vector<LINEAR_NODE>& nodes = kept.nodes;
    kept.lineEnds.clear();
    kept.others = kept.lines = kept.curves = KEPT_BOX{};
    if (nodes.empty()) return;
    auto point = [&nodes](size_t i) { return nodes[i].at; };
    auto pointBox = [&nodes](size_t i) {
        return BOX_2D{nodes[i].at.x, nodes[i].at.y, nodes[i].at.x, nodes[i].at.y};
    };
    kept.others.Take(pointBox(0));
    for (size_t i = 0; i + 1 < nodes.size();) {
        if (nodes[i + 1].kind != NODE_CONTROL) {
            kept.lineEnds.push_back(static_cast<std::uint32_t>(i + 1));
            kept.lines.Take(pointBox(i + 1));
            ++i;
            continue;
        }
        if (i + 3 >= nodes.size()) break;
        for (size_t k = i + 1; k <= i + 3; ++k) kept.others.Take(pointBox(k));
        BOX_2D extent;
        GetCubicBounds(CUBIC_SEGMENT{point(i), point(i + 1), point(i + 2), point(i + 3), 0.0},
                       extent);
        kept.curves.Take(extent);
        i += 3;
    }
    kept.whole = Assemble(kept.others.box, pointBox(0), kept.lines.any ? &kept.lines.box : nullptr,
                          kept.curves.any ? &kept.curves.box : nullptr);
    kept.finite = true;
    for (const LINEAR_NODE& node : nodes) {
        kept.finite = kept.finite && std::isfinite(node.at.x) && std::isfinite(node.at.y);
    }
}
