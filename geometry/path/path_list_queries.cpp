/*
 * Answers which path, segment or node lies at a point or in a rectangle, by walking the paths in
 * list order. Queries that skip holes depend on each path's role, so they run ClassifyHoles first
 * when needsClassify is set. The node queries take inches and convert to internal units, while the
 * path queries use their coordinates unconverted. NodeIsEligible is the filter the node queries
 * share, and the auxiliary path's handle serves as a fallback for FindNearestSegment and
 * HitTestPoint.
 */
#include <cmath>

#include "geometry/path/path_list.h"
#include "geometry/units.h"

namespace {

constexpr double kOutlineTolerance = 4.0;
constexpr double kWideOutlineTolerance = 5.0;
constexpr double kNoDistance = 999999999.0;
constexpr double kPointSquare = 7.0;  // internal units around the cursor
constexpr double kNodeReach = 3.0;

// The handle a drawing tool attached for dragging: the auxiliary path's
// second node, when it is a handle.
PATH_NODE* AuxiliaryHandle(const BEZIER_PATH* auxiliary) {
    // The size test must come before nodes[1] is read.
    if (auxiliary == nullptr || auxiliary->nodes.size() < 2 || !auxiliary->nodes[1]->IsControl()) {
        return nullptr;
    }
    return auxiliary->nodes[1];
}

}  // namespace

// Areas follow the even-odd rule: a point inside both an outer path and its hole counts 2 and is
// outside, but with LIST_SKIP_HOLES it counts 1 and is inside. A hit on the outline of a path not
// treated as an area answers true at once, whatever the count.
bool CQZ_MivoPathList::ContainsPoint(double x, double y, LIST_QUERY_FLAGS flags) {
    const bool skipHoles = (flags & LIST_SKIP_HOLES) != 0;
    if (skipHoles && needsClassify != 0) {
        ClassifyHoles();
    }
    const double tolerance =
        (flags & LIST_WIDE_OUTLINE) != 0 ? kWideOutlineTolerance : kOutlineTolerance;
    int count = 0;
    for (BEZIER_PATH* path : paths) {
        if (skipHoles && path->role == PATH_ROLE_HOLE) {
            continue;
        }
        bool asArea = path->closed != 0;
        if (asArea && (flags & LIST_AREAS_WHEN_FILLED) != 0) {
            // The object comes from the path's own list, not from this one, because a reference
            // list holds paths borrowed from others.
            CQZ_MivoPathListOwner* object =
                path->ownerList != nullptr ? path->ownerList->owner : nullptr;
            // Preset to filled, so the path still counts as an area if GetFillType fails without
            // writing a type. With no owning object, only the outline is tested.
            int fillType = 1;
            if (object != nullptr) {
                object->GetFillType(fillType);
            }
            asArea = object != nullptr && fillType != 0;
        }
        if (asArea) {
            count += path->ContainsPointPolygon(x, y) ? 1 : 0;
        } else if (path->HitTest(x, y, 1.0, nullptr, tolerance, HIT_NONE)) {
            return true;
        }
    }
    return count % 2 == 1;
}

bool CQZ_MivoPathList::HitTest(double x, double y, double zoom, SEGMENT_HIT* hit, double tolerance,
                               PATH_HIT_FLAGS flags) {
    if ((flags & HIT_SKIP_HOLE) != 0 && needsClassify != 0) {
        ClassifyHoles();
    }
    // The first path hit in list order wins, even if a later one is nearer. Holes are not filtered
    // here; the flags go on to each path.
    for (BEZIER_PATH* path : paths) {
        if (path->HitTest(x, y, zoom, hit, tolerance, flags)) {
            return true;
        }
    }
    return false;
}

bool CQZ_MivoPathList::FindNearestSegment(double x, double y, SEGMENT_HIT* hit, double tolerance,
                                          LIST_QUERY_FLAGS flags, double* distance) {
    const bool skipHoles = (flags & LIST_SKIP_HOLES) != 0;
    if (skipHoles && needsClassify != 0) {
        ClassifyHoles();
    }
    double best = kNoDistance;
    int found = 0;
    for (BEZIER_PATH* path : paths) {
        if (skipHoles && path->role == PATH_ROLE_HOLE) {
            continue;
        }
        // Each path fills a local hit, so a farther path cannot overwrite the caller's nearer
        // result.
        SEGMENT_HIT pathHit{};
        double pathDistance = kNoDistance;
        if (!path->FindNearestSegment(x, y, &pathHit, tolerance, &pathDistance)) {
            continue;
        }
        ++found;
        if (pathDistance < best) {
            if (hit != nullptr) {
                *hit = pathHit;
            }
            if (distance != nullptr) {
                *distance = pathDistance;
            }
            best = pathDistance;
        }
        // The search stops at the first path within tolerance. With tolerance 5 and distances 12,
        // 4 and 1, the second path is answered and the third is never tried.
        if (pathDistance <= tolerance) {
            return true;
        }
    }
    // Reached only when no path came within tolerance, so a handle that does is preferred to a
    // more distant segment.
    if (const PATH_NODE* handle = AuxiliaryHandle(auxiliaryPath)) {
        const double d = Distance(handle->Position(), POINT_2D{x, y});
        if (d <= tolerance && d < best) {
            if (hit != nullptr) {
                hit->kind = 1;
                hit->x = handle->x;
                hit->y = handle->y;
            }
            if (distance != nullptr) {
                *distance = d;
            }
            return true;
        }
    }
    // Nothing was found, and hit and distance keep the caller's values. Otherwise the nearest
    // segment is answered even beyond the tolerance, so true alone does not mean it is close.
    if (found == 0) {
        return false;
    }
    if (distance != nullptr) {
        *distance = best;
    }
    return true;
}

bool CQZ_MivoPathList::NodeIsEligible(const BEZIER_PATH& path, size_t index,
                                      NODE_QUERY_FLAGS flags) const {
    const PATH_NODE* node = path.nodes[index];
    if (index == 0 && path.closed != 0) {
        return false;  // the last node stands on it
    }
    // On a closed path this drops both ends, since index 0 has already gone: of five nodes, 1 to 3
    // remain.
    if ((flags & NODES_SKIP_LAST) != 0 && index + 1 == path.nodes.size()) {
        return false;
    }
    if (node->visible == 0) {
        return false;
    }
    // This branch always returns, so NODES_SHOWN_HANDLES has no effect together with
    // NODES_SKIP_SELECTED.
    if ((flags & NODES_SKIP_SELECTED) != 0) {
        if (node->selected != 0) {
            return false;
        }
        return !((flags & NODES_SKIP_HANDLES) != 0 && node->IsControl());
    }
    if ((flags & NODES_SKIP_HANDLES) != 0) {
        return !node->IsControl();
    }
    if ((flags & NODES_SHOWN_HANDLES) != 0 && node->IsControl()) {
        return node->handleShown != 0;
    }
    return true;
}

// Appends to out and nodePaths without clearing them, and returns the full size of out: three
// earlier entries plus two new ones give 5. Both vectors must start at equal length for their
// indexes to match. Nodes exactly on an edge count as inside.
int CQZ_MivoPathList::QueryNodesInRect(double x, double y, double width, double height,
                                       std::vector<PATH_NODE*>& out, NODE_QUERY_FLAGS flags,
                                       std::vector<BEZIER_PATH*>* nodePaths) {
    const bool skipHoles = (flags & NODES_SKIP_HOLES) != 0;
    if (skipHoles && needsClassify != 0) {
        ClassifyHoles();
    }
    const double left = x * INTERNAL_UNITS_PER_INCH;
    const double top = y * INTERNAL_UNITS_PER_INCH;
    const double right = left + width * INTERNAL_UNITS_PER_INCH;
    const double bottom = top + height * INTERNAL_UNITS_PER_INCH;
    for (BEZIER_PATH* path : paths) {
        if (skipHoles && path->role == PATH_ROLE_HOLE) {
            continue;
        }
        for (size_t i = 0; i < path->nodes.size(); ++i) {
            PATH_NODE* node = path->nodes[i];
            if (NodeIsEligible(*path, i, flags) && left <= node->x && node->x <= right &&
                top <= node->y && node->y <= bottom) {
                out.push_back(node);
                if (nodePaths != nullptr) nodePaths->push_back(path);
            }
        }
    }
    return static_cast<int>(out.size());
}

PATH_NODE* CQZ_MivoPathList::HitTestPoint(double x, double y, NODE_QUERY_FLAGS flags,
                                          double* distance, BEZIER_PATH** nodePath) {
    // Converted to inches because QueryNodesInRect multiplies back to internal units. The square
    // reaches 7 units each way, so a node at offset (7, 7) is still found, at a distance of about
    // 9.9.
    const double c = kPointSquare / INTERNAL_UNITS_PER_INCH;
    const POINT_2D p{x * INTERNAL_UNITS_PER_INCH, y * INTERNAL_UNITS_PER_INCH};
    std::vector<PATH_NODE*> found;
    std::vector<BEZIER_PATH*> foundPaths;
    QueryNodesInRect(x - c, y - c, 2.0 * c, 2.0 * c, found, flags, &foundPaths);
    if (nodePath != nullptr) {
        *nodePath = nullptr;
    }
    if (!found.empty()) {
        size_t nearest = 0;
        double best = 0.0;
        for (size_t i = 0; i < found.size(); ++i) {
            const double d = Distance(found[i]->Position(), p);
            // The first node seeds best; on a tie the earlier node stays.
            if (i == 0 || d < best) {
                nearest = i;
                best = d;
            }
        }
        if (distance != nullptr) {
            *distance = best;
        }
        if (nodePath != nullptr) {
            *nodePath = foundPaths[nearest];
        }
        return found[nearest];
    }
    if (auxiliaryPath == nullptr || (flags & POINT_NO_AUXILIARY) != 0) {
        return nullptr;
    }
    // Only the last node of the first path decides. An empty list, or a first path without a last
    // node, does not hold the handle back.
    if ((flags & POINT_AUXILIARY_IF_SELECTED) != 0 && !paths.empty()) {
        const PATH_NODE* last = paths.front()->LastNode();
        if (last != nullptr && last->selected == 0) {
            return nullptr;
        }
    }
    // No reach is applied to this handle, so a caller that needs it near the cursor has to look at
    // distance, which is in internal units.
    PATH_NODE* handle = AuxiliaryHandle(auxiliaryPath);
    if (handle != nullptr && distance != nullptr) {
        *distance = Distance(handle->Position(), p);
    }
    if (handle != nullptr && nodePath != nullptr) {
        *nodePath = auxiliaryPath;
    }
    return handle;
}

PATH_NODE* CQZ_MivoPathList::FindNodeAt(double x, double y, NODE_QUERY_FLAGS flags,
                                        BEZIER_PATH** nodePath) {
    if ((flags & NODES_SKIP_HOLES) != 0 && needsClassify != 0) {
        ClassifyHoles();
    }
    if (nodePath != nullptr) {
        *nodePath = nullptr;
    }
    const double px = x * INTERNAL_UNITS_PER_INCH;
    const double py = y * INTERNAL_UNITS_PER_INCH;
    // Returns the first eligible node within 3 internal units on both axes, not the nearest: one
    // 2.9 away in an earlier path wins over one 0.5 away in a later path. The auxiliary path is
    // not consulted.
    for (BEZIER_PATH* path : paths) {
        if ((flags & NODES_SKIP_HOLES) != 0 && path->role == PATH_ROLE_HOLE) {
            continue;
        }
        for (size_t i = 0; i < path->nodes.size(); ++i) {
            PATH_NODE* node = path->nodes[i];
            if (NodeIsEligible(*path, i, flags) && std::fabs(px - node->x) <= kNodeReach &&
                std::fabs(py - node->y) <= kNodeReach) {
                if (nodePath != nullptr) {
                    *nodePath = path;
                }
                return node;
            }
        }
    }
    return nullptr;
}
