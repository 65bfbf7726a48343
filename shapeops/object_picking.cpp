// Picking objects, nodes and segments under the pointer.
#include "shapeops/object_picking.h"

#include "geometry/path/path_list.h"
#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/group/group.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/object/style_types.h"
#include "model/services/selection_set.h"
#include "model/text/group_text.h"

namespace {

// Passed as both the x and the y tolerance of the bounds test in FindObjectAtPoint.
constexpr double kPickBoundsTolerance = 1.0;  // internal units around the bounds
constexpr double kPickNodeAtOnce = 3.0;       // a node this near wins at once
constexpr double kPickSegmentReach = 4.0;     // segments are searched this far
constexpr double kPickObjectReach = 7.0;      // the page's search for the object under the point
// Starting distance for the searches, far above every reach here, so that the first real hit
// compares as nearer.
constexpr double kPickNoHit = 99999.0;

bool IsPickPrintAndCutGroup(CQZ_MivoObject* object) {
    const auto* group = dynamic_cast<const CQZ_MivoObjectGroup*>(object);
    return group != nullptr && group->IsPcGroup();
}

bool IsPickTextOnPath(CQZ_MivoObject* object) {
    if (object == nullptr || object->type != OBJECT_TYPE_TEXT) return false;
    const auto* text = dynamic_cast<const CQZ_MivoObjectGroupText*>(object);
    return text != nullptr && text->textKind == TEXT_KIND_PATH;
}

// A group of a text on a path and its path stands for the path.
CQZ_MivoObject* ResolvePickTextOnPath(CQZ_MivoObject* object) {
    // Exactly two children are required, and the text may be either of them. Everything else comes
    // back unchanged, null included, so callers test the result for null.
    if (object == nullptr || object->children.size() != 2) return object;
    if (IsPickTextOnPath(object->children[0])) return object->children[1];
    if (IsPickTextOnPath(object->children[1])) return object->children[0];
    return object;
}

bool IsPickBlackout(const CQZ_MivoObject* object) {
    return object->style == STYLE_BLACKOUT || object->style == STYLE_SHADOW_BLACKOUT;
}

}  // namespace

// Copying the pointer as it stands would leave it aimed at the other record's segmentData.
// FindNearestPathSegment copies out of a candidate that dies at the end of each loop turn, so the
// pointer is set to this record's own data instead.
NEAREST_PATH_HIT& NEAREST_PATH_HIT::operator=(const NEAREST_PATH_HIT& other) {
    distance = other.distance;
    node = other.node;
    object = other.object;
    segmentData = other.segmentData;
    segment = other.segment != nullptr ? &segmentData : nullptr;
    return *this;
}

CQZ_MivoObject* FindObjectAtPoint(double x, double y, CQZ_MivoObject* object,
                                  FIND_AT_POINT_FLAGS flags) {
    // Tested before the folder branch, so a hidden or locked folder takes its whole subtree out of
    // the search.
    if (object == nullptr || !object->IsVisible() || object->locked) return nullptr;
    if (object->type == OBJECT_TYPE_FOLDER) {
        // Children are stored from the bottom up, hence the reverse walk; the first hit ends it.
        for (auto it = object->children.rbegin(); it != object->children.rend(); ++it) {
            if (CQZ_MivoObject* found = FindObjectAtPoint(x, y, *it, flags)) return found;
        }
        return nullptr;
    }
    if (!object->HitTestPoint(x, y, kPickBoundsTolerance, kPickBoundsTolerance)) return nullptr;
    if ((flags & FIND_AT_POINT_OUTLINE) == 0) return object;
    LIST_QUERY_FLAGS mode = (flags & FIND_AT_POINT_WIDE) != 0 ? LIST_WIDE_OUTLINE : LIST_NONE;
    // A group whose IsPcGroup holds never gets LIST_AREAS_WHEN_FILLED, even when the caller asks
    // for FIND_AT_POINT_FILLED.
    if ((flags & FIND_AT_POINT_FILLED) != 0 && !IsPickPrintAndCutGroup(object)) {
        mode |= LIST_AREAS_WHEN_FILLED;
    }
    // A miss gives null, which lets the enclosing folder go on to the next object below.
    return object->HitTestOutline(x, y, mode) ? object : nullptr;
}

bool FindNearestPointOnPath(double x, double y, CQZ_MivoObject* object, NEAREST_PATH_HIT& hit) {
    // Cleared before the first test, so every false return leaves an empty record.
    FreeNearestSegmentResult(hit);
    if (object == nullptr || object->locked) return false;
    CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_STYLE);
    if (list == nullptr) return false;
    const bool blackout = IsPickBlackout(object);

    double nodeDistance = kPickNoHit;
    PATH_NODE* node = list->HitTestPoint(
        x, y, blackout ? NODES_SHOWN_HANDLES | NODES_SKIP_HOLES : NODES_SHOWN_HANDLES,
        &nodeDistance);
    if (node != nullptr && nodeDistance <= kPickNodeAtOnce) {
        hit.distance = nodeDistance;
        hit.node = node;
        hit.object = object;
        return true;
    }
    // The node search above takes the point as received, while the outline's segment search needs
    // it in internal units: at 96 an inch, x = 2 goes in as 192.
    SEGMENT_HIT segment{};
    double segmentDistance = kPickNoHit;
    // The outline's search answers its nearest segment at any distance.
    const bool foundSegment =
        list->FindNearestSegment(x * INTERNAL_UNITS_PER_INCH, y * INTERNAL_UNITS_PER_INCH,
                                 &segment, kPickSegmentReach,
                                 blackout ? LIST_SKIP_HOLES : LIST_NONE, &segmentDistance) &&
        segmentDistance <= kPickSegmentReach;
    // A node within 4 units beats even a closer segment: node at 3.5 and segment at 0.5 gives the
    // node. With the node at 6, a segment at 2 wins, but one at 5 was already rejected by the
    // reach, so the node is taken.
    const bool nodeWins = node != nullptr && (!foundSegment || segmentDistance >= nodeDistance ||
                                              nodeDistance <= kPickSegmentReach);
    if (nodeWins) {
        hit.distance = nodeDistance;
        hit.node = node;
    } else if (foundSegment) {
        hit.distance = segmentDistance;
        // The local segment ends with this call, so it is copied into the record before the
        // pointer is set.
        hit.segmentData = segment;
        hit.segment = &hit.segmentData;
    } else {
        return false;
    }
    hit.object = object;
    return true;
}

bool FindNearestPathSegment(PAGE_DATA* page, double x, double y, NEAREST_PATH_HIT& hit) {
    FreeNearestSegmentResult(hit);
    if (page == nullptr) return false;
    // Object bounds are in internal units; the unscaled x and y are still what
    // FindNearestPointOnPath expects.
    const double px = x * INTERNAL_UNITS_PER_INCH, py = y * INTERNAL_UNITS_PER_INCH;
    double best = kPickNoHit;
    bool found = false;
    if (page->selection != nullptr) {
        for (CQZ_MivoObject* selected : page->selection->GetObjects()) {
            CQZ_MivoObject* object = ResolvePickTextOnPath(selected);
            if (object == nullptr) continue;
            const BOX_2D& b = object->GetBounds();
            // No margin is added: a point 2 units right of x1 skips this object, though its
            // outline may be within reach.
            if (px < b.x0 || px > b.x1 || py < b.y0 || py > b.y1) continue;
            NEAREST_PATH_HIT candidate;
            // The strict comparison keeps the earlier selected object when two are equally near.
            if (FindNearestPointOnPath(x, y, object, candidate) && candidate.distance < best) {
                best = candidate.distance;
                hit = candidate;
                found = true;
            }
        }
    }
    // A hit in the selection ends the search, even if an unselected object lies nearer to the
    // point.
    if (found) return true;
    CQZ_MivoObject* object = ResolvePickTextOnPath(page->HitTestTop(x, y, kPickObjectReach, kPickObjectReach));
    if (object == nullptr || !FindNearestPointOnPath(x, y, object, hit)) {
        hit.object = nullptr;
        return false;
    }
    return true;
}

void FreeNearestSegmentResult(NEAREST_PATH_HIT& hit) {
    hit = NEAREST_PATH_HIT{};
}
