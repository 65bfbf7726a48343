// The outline that the rest of the system sees: the cut outline assembled
// from the attachments and the style, counts and node queries on the
// effective outline, and the edits that close, reverse and clean the own
// outline.
#include <algorithm>

#include "geometry/math/cubic_segment.h"
#include "geometry/math/nearest_point.h"
#include "geometry/units.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "model/object/line_fill_settings_record.h"

namespace {

NODE_QUERY_FLAGS NodeFlagsForStyle(int32_t style, NODE_QUERY_FLAGS flags) {
    return style == STYLE_BLACKOUT || style == STYLE_SHADOW_BLACKOUT ? flags | NODES_SKIP_HOLES
                                                                     : flags;
}

// Returns the number of nodes when the node is not in the path, which InsertNodeOnSegment uses as
// its membership test.
std::size_t IndexOfNode(const BEZIER_PATH& path, const PATH_NODE* node) {
    return static_cast<std::size_t>(std::find(path.nodes.begin(), path.nodes.end(), node) -
                                    path.nodes.begin());
}

POINT_2D NodePoint(const PATH_NODE* node) {
    return POINT_2D{node->x, node->y};
}

// Sets the shown and the stored position together, so both describe the same point.
void PlaceNode(PATH_NODE* node, const POINT_2D& point) {
    node->x = node->storedX = point.x;
    node->y = node->storedY = point.y;
}

// The point of the line from node to next nearest to the click.
void InsertOnLine(BEZIER_PATH& path, const POINT_2D& click, PATH_NODE* node, PATH_NODE* next) {
    const double dx = next->x - node->x;
    const double dy = next->y - node->y;
    const double squared = dx * dx + dy * dy;
    // Projects the click onto the line as a fraction of its length. From (0, 0) to (10, 0), a
    // click at (4, 3) gives t = 0.4 and a node at (4, 0). A line without length takes t = 0
    // instead of dividing by zero.
    double t =
        squared > 0.0 ? ((click.x - node->x) * dx + (click.y - node->y) * dy) / squared : 0.0;
    // A click beyond either end lands on that end.
    t = std::clamp(t, 0.0, 1.0);
    path.InsertNode(IndexOfNode(path, node) + 1,
                    new PATH_NODE(node->x + t * dx, node->y + t * dy, NODE_ANCHOR));
}

// Splits the cubic at the point nearest to the click: the handles take the
// outer handles of the halves, and the inner handles and the split point
// are new nodes after the first handle.
void InsertOnCubic(BEZIER_PATH& path, const POINT_2D& click, PATH_NODE* node, PATH_NODE* next) {
    // The caller has checked that a control node follows, so handle1 is not null. The second
    // handle may be missing, and then the path is left as it is.
    PATH_NODE* handle1 = node->Next();
    PATH_NODE* handle2 = handle1->Next();
    if (handle2 == nullptr) return;
    const CUBIC_SEGMENT curve{NodePoint(node), NodePoint(handle1), NodePoint(handle2),
                              NodePoint(next), 0.0};
    POINT_2D nearest{0.0, 0.0};
    double t = 0.0;
    NearestPointOnCubic(curve, click, nearest, &t);
    CUBIC_SEGMENT first{};
    CUBIC_SEGMENT second{};
    SplitCubicBezierAt(curve, first, second, t);
    PlaceNode(handle1, first.P1);
    PlaceNode(handle2, second.P2);
    // PlaceNode wrote the stored positions directly on the nodes, so the path has to be told.
    path.MarkStoredChanged();
    std::size_t at = IndexOfNode(path, handle1) + 1;
    // Counting up the index keeps the curve's order: node, handle1, first.P2, the split point,
    // second.P1, handle2, next. Four nodes become seven, and the split point is the anchor shared
    // by both halves.
    for (const auto& [point, kind] :
         {std::pair{first.P2, NODE_CONTROL}, std::pair{first.P3, NODE_ANCHOR},
          std::pair{second.P1, NODE_CONTROL}}) {
        path.InsertNode(at++, new PATH_NODE(point.x, point.y, kind));
    }
}

}  // namespace

void CQZ_MivoObject::ReversePaths() {
    for (BEZIER_PATH* path : outline.paths) path->Reverse();
    // One call counts as one change however many paths it turns, and an empty outline counts none.
    if (!outline.paths.empty()) CountChange();
}

void CQZ_MivoObject::CloseOpenPaths() {
    bool closedOne = false;
    for (BEZIER_PATH* path : outline.paths) {
        if (path->closed == 0) {
            path->Close();
            closedOne = true;
        }
    }
    if (closedOne) CountChange();
}

void CQZ_MivoObject::RemoveInnerPaths() {
    outline.RemoveHoles();
}

void CQZ_MivoObject::BuildOutline(CQZ_MivoPathListReference& list) {
    // Cleared before the check, so an object that cannot be cut gives an empty list and not the
    // paths of an earlier call.
    list.Clear();
    if (!CanBeCut()) return;
    // The first attachment that exists answers for the object.
    if (Rare().rhinestoneObject) {
        Rare().rhinestoneObject->BuildOutline(list);
        return;
    }
    const OBJECT_RARE_FIELDS& rare = Rare();
    if (rare.latticeObject) {
        rare.latticeObject->BuildOutline(list);
        return;
    }
    if (rare.lineFillObject) {
        rare.lineFillObject->BuildOutline(list);
        // The line fill ends the search unless its settings carry a keep flag other than zero;
        // then the steps below run as well.
        if (!rare.lineFillSettings || rare.lineFillSettings->GetKeepFlag() == 0) return;
    }
    if (rare.pierceObject) {
        rare.pierceObject->BuildOutline(list);
        return;
    }
    // The branches that skip holes go by the paths' roles, so these are worked out first.
    GetPathList(PATH_LIST_STYLE)->ClassifyHoles();
    // A shadow hands over what its style object builds, while a shadow blackout takes that
    // object's paths directly and without holes. Either style without a style object ends in the
    // last branch with the own outline, holes included.
    if (style == STYLE_SHADOW && Rare().styleObject) {
        Rare().styleObject->BuildOutline(list);
    } else if (style == STYLE_SHADOW_BLACKOUT && Rare().styleObject) {
        Rare().styleObject->outline.AddPathsTo(&list, LIST_SKIP_HOLES);
    } else if (style == STYLE_BLACKOUT) {
        outline.AddPathsTo(&list, LIST_SKIP_HOLES);
    } else {
        outline.AddPathsTo(&list, LIST_NONE);
    }
}

int CQZ_MivoObject::CountOutlineNodes() {
    return GetPathList(PATH_LIST_STYLE)->CountNodes();
}

int CQZ_MivoObject::CountOutlineAnchorPoints() {
    return GetPathList(PATH_LIST_STYLE)->CountAnchorPoints();
}

// For the two blackout styles the nodes of holes are left out of the search, in the same way that
// BuildOutline leaves the holes out.
PATH_NODE* CQZ_MivoObject::FindNodeAt(double x, double y, NODE_QUERY_FLAGS flags) {
    return GetPathList(PATH_LIST_STYLE)->FindNodeAt(x, y, NodeFlagsForStyle(style, flags));
}

PATH_NODE* CQZ_MivoObject::FindNodesNear(double x, double y, NODE_QUERY_FLAGS flags,
                                         double* distance) {
    return GetPathList(PATH_LIST_STYLE)
        ->HitTestPoint(x, y, NodeFlagsForStyle(style, flags), distance);
}

void CQZ_MivoObject::ClearHandleMarks() {
    for (BEZIER_PATH* path : GetPathList(PATH_LIST_STYLE)->paths) {
        for (PATH_NODE* node : path->nodes) node->handleShown = 0;
    }
}

// Takes the click in inches. The node must belong to the path; next is checked only for null, so
// the caller has to pass the node that ends the segment. Returns false without touching the path
// when a check fails.
bool InsertNodeOnSegment(BEZIER_PATH* path, double x, double y, PATH_NODE* node, PATH_NODE* next) {
    if (node == nullptr || next == nullptr || path == nullptr ||
        IndexOfNode(*path, node) == path->nodes.size())
        return false;
    const POINT_2D click{x * INTERNAL_UNITS_PER_INCH, y * INTERNAL_UNITS_PER_INCH};
    // A control node after the start means a curve, anything else a line. A start without a
    // following node is a line too, and the new node then goes to the end of the list.
    if (node->Next() == nullptr || !node->Next()->IsControl()) {
        InsertOnLine(*path, click, node, next);
    } else {
        InsertOnCubic(*path, click, node, next);
    }
    return true;
}
