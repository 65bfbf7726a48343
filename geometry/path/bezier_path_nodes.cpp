#include <algorithm>
#include <cmath>

#include "geometry/math/cubic_segment.h"
#include "geometry/math/nearest_point.h"
#include "geometry/path/node_editing.h"
#include "geometry/path/path_list.h"
#include "geometry/units.h"

namespace {

// Parameters closer to a segment's end than this are taken at this distance:
// the handle weights divide by t (1 - t) and grow without bound at the ends.
constexpr double kEndParameter = 0.01;

// base + |length| along direction (nothing for a zero direction).
POINT_2D Along(const POINT_2D& base, const POINT_2D& direction, double length) {
    return base + direction.Normalized() * length;
}

// Sets both pairs; the node's path (when there is one) is marked changed.
void Place(BEZIER_PATH* path, PATH_NODE* node, const POINT_2D& p) {
    node->x = node->storedX = p.x;
    node->y = node->storedY = p.y;
    if (path != nullptr) path->MarkStoredChanged();
}

PATH_NODE* NewHandle(const POINT_2D& p) {
    return new PATH_NODE(p.x, p.y, NODE_CONTROL);
}

size_t IndexOf(const BEZIER_PATH& path, const PATH_NODE* node) {
    return static_cast<size_t>(std::find(path.nodes.begin(), path.nodes.end(), node) -
                               path.nodes.begin());
}

void InsertBefore(BEZIER_PATH& path, const PATH_NODE* at, const POINT_2D& first,
                  const POINT_2D& second) {
    const size_t index = IndexOf(path, at);
    path.InsertNode(index, NewHandle(first));
    path.InsertNode(index + 1, NewHandle(second));
}

void InsertAfter(BEZIER_PATH& path, const PATH_NODE* at, const POINT_2D& first,
                 const POINT_2D& second) {
    const size_t index = IndexOf(path, at) + 1;
    // 'at' is never the last node here: it is the middle node or the first.
    path.InsertNode(index, NewHandle(first));
    path.InsertNode(index + 1, NewHandle(second));
}

// Turns the line between an anchor and its neighbouring anchor into a
// straight cubic: handles at a quarter and three quarters of the way, on the
// neighbour's side of the anchor (before it when the neighbour comes first).
void InsertLineHandles(BEZIER_PATH& path, const PATH_NODE* anchor, const PATH_NODE* neighbour,
                       bool before) {
    const POINT_2D from = anchor->Position();
    const POINT_2D toward = neighbour->Position() - from;
    const double d = Distance(from, neighbour->Position());
    const POINT_2D nearHandle = Along(from, toward, 0.25 * d);
    const POINT_2D farHandle = Along(from, toward, 0.75 * d);
    if (before) {
        InsertBefore(path, anchor, farHandle, nearHandle);
    } else {
        InsertAfter(path, anchor, nearHandle, farHandle);
    }
}

void RefreshPathAndList(BEZIER_PATH& path) {
    path.RecomputeBounds();
    if (path.ownerList != nullptr) {
        path.ownerList->RefreshBounds();
    }
}

// An end of an open path: only the side that exists is converted. Smooth and
// symmetric need a line through the node, which one side does not give, so
// they leave the handles where they are.
void SetOpenEndType(BEZIER_PATH& path, PATH_NODE* node, int type) {
    PATH_NODE* p = node->Prev();
    PATH_NODE* n = node->Next();
    if (type == NODE_CORNER) {
        if (n != nullptr && n->IsControl()) {
            Place(&path, n, node->Position());
        }
        if (p != nullptr && p->IsControl()) {
            Place(&path, p, node->Position());
        }
    } else if (type == NODE_CUSP) {
        if (p != nullptr && !p->IsControl()) {
            InsertLineHandles(path, node, p, true);
        }
        // A curved outgoing side starts at the open path's first node: its
        // handle stays where it is.
        if (n != nullptr && !n->IsControl()) {
            InsertLineHandles(path, node, n, false);
        }
    }
}

// Smooth or symmetric at a joint: the incoming side p of anchor a and the
// outgoing side n of anchor b (one node except at a closed path's ends) line
// up. Missing handles are made along the tangent t, a third of the way to the
// neighbouring anchors. nodePos is where the converted node itself stands.
void SetSmoothJointType(BEZIER_PATH& path, const POINT_2D& nodePos, PATH_NODE* a, PATH_NODE* b,
                        bool symmetric) {
    PATH_NODE* p = a->Prev();
    PATH_NODE* n = b->Next();
    const POINT_2D aPos = a->Position();
    const POINT_2D bPos = b->Position();
    const POINT_2D pPos = p->Position();
    const POINT_2D nPos = n->Position();
    const PATH_NODE* pa = FindAnchorBackward(p);
    const PATH_NODE* na = FindAnchorForward(n);
    const POINT_2D paPos = pa != nullptr ? pa->Position() : aPos;
    const POINT_2D naPos = na != nullptr ? na->Position() : bPos;
    const POINT_2D t = aPos - (naPos - paPos) * 0.5;
    const double inLength = Distance(paPos, aPos) / 3.0;
    const double outLength = symmetric ? inLength : Distance(naPos, bPos) / 3.0;

    if (p->IsControl() && n->IsControl()) {
        if (Distance(pPos, nodePos) == 0.0) {
            Place(&path, p, Along(nodePos, t - aPos, inLength));
            Place(&path, n, Along(bPos, bPos - t, outLength));
        } else if (symmetric) {
            Place(&path, n, Along(aPos, aPos - pPos, Distance(pPos, aPos)));
        } else {
            Place(&path, n, Along(bPos, bPos - pPos, Distance(nPos, bPos)));
        }
    } else if (p->IsControl()) {
        POINT_2D y;
        if (Distance(pPos, aPos) == 0.0) {
            Place(&path, p, Along(aPos, t - aPos, inLength));
            y = Along(bPos, bPos - t, outLength);
        } else {
            y = Along(bPos, bPos - pPos, Distance(pPos, aPos));
        }
        InsertAfter(path, b, y, nPos);
    } else if (n->IsControl()) {
        InsertBefore(path, a, pPos, Along(aPos, aPos - nPos, Distance(nPos, bPos)));
    } else {
        InsertBefore(path, a, pPos, Along(nodePos, t - aPos, inLength));
        InsertAfter(path, b, Along(bPos, bPos - t, outLength), nPos);
    }
}

}  // namespace

bool BEZIER_PATH::SetNodeType(PATH_NODE* node, int type) {
    if (node == nullptr || node->IsControl() || nodes.size() < 3 || type < NODE_CUSP ||
        type > NODE_SYMMETRIC || std::find(nodes.begin(), nodes.end(), node) == nodes.end()) {
        return false;
    }
    PATH_NODE* a = node;
    PATH_NODE* b = node;
    const bool atEnd = node->Prev() == nullptr || node->Next() == nullptr;
    const PATH_NODE* firstNode = nodes.front();
    const PATH_NODE* lastNode = nodes.back();
    // The ends of a closed path (or of one whose last node stands on its
    // first) are one joint. The ends of an open path have one side each:
    // joining them would bend the segment at the far end of the path.
    const bool joint =
        atEnd && (closed != 0 || (firstNode->x == lastNode->x && firstNode->y == lastNode->y));
    if (joint) {
        a = nodes.back();
        b = nodes.front();
    }
    PATH_NODE* p = a->Prev();
    PATH_NODE* n = b->Next();

    if (atEnd && !joint) {
        SetOpenEndType(*this, node, type);
    } else if (p != nullptr && n != nullptr) {
        if (type == NODE_CORNER) {
            if (n->IsControl()) {
                Place(this, n, b->Position());
            }
            if (p->IsControl()) {
                Place(this, p, a->Position());
            }
        } else if (type == NODE_CUSP) {
            if (!p->IsControl()) {
                InsertLineHandles(*this, a, p, true);
            }
            if (n->IsControl()) {
                const bool openStart = closed == 0 && n->Prev() == nodes.front();
                if (!openStart && n->Prev() != nullptr) {
                    Place(this, n, n->Prev()->Position());
                }
            } else {
                InsertLineHandles(*this, b, n, false);
            }
        } else if (type == NODE_SMOOTH || type == NODE_SYMMETRIC) {
            SetSmoothJointType(*this, node->Position(), a, b, type == NODE_SYMMETRIC);
        }
    }

    a->SetType(type);
    if (b != a) {
        b->SetType(type);
    }
    MarkStoredChanged();
    RefreshPathAndList(*this);
    return true;
}

void MovePathHandle(BEZIER_PATH& path, PATH_NODE* handle, double x, double y) {
    if (handle == nullptr || !handle->IsControl()) {
        return;
    }
    Place(&path, handle, POINT_2D{x, y});
    PATH_NODE* anchor = nullptr;
    PATH_NODE* partner = nullptr;
    if (handle->Prev() != nullptr && !handle->Prev()->IsControl()) {
        anchor = handle->Prev();
        partner = anchor->Prev();
    } else if (handle->Next() != nullptr && !handle->Next()->IsControl()) {
        anchor = handle->Next();
        partner = anchor->Next();
    }
    if (partner == nullptr || !partner->IsControl()) {
        return;
    }
    const POINT_2D k = anchor->Position();
    const POINT_2D h = handle->Position();
    if (anchor->nodeType == NODE_SYMMETRIC) {
        Place(&path, partner, k - (h - k).Normalized() * Distance(h, k));
    } else if (anchor->nodeType == NODE_SMOOTH) {
        Place(&path, partner, Along(k, k - h, Distance(partner->Position(), k)));
    }
}

bool SEGMENT_DRAG::CaptureCurve(CUBIC_SNAPSHOT& cubic) const {
    const PATH_NODE* start = hit.start;
    const PATH_NODE* end = hit.end;
    if (start == nullptr || end == nullptr || start->Next() == nullptr || end->Prev() == nullptr ||
        !start->Next()->IsControl() || !end->Prev()->IsControl()) {
        return false;
    }
    cubic = CUBIC_SNAPSHOT{start->Position(), start->Next()->Position(), end->Prev()->Position(),
                           end->Position()};
    return true;
}

void SEGMENT_DRAG::Begin(double x, double y) {
    lastX = x;
    lastY = y;
    ReleaseCurve();
    capturedCurve = std::make_unique<CUBIC_SNAPSHOT>();
    if (!CaptureCurve(*capturedCurve)) {
        ReleaseCurve();
        return;
    }
    const CUBIC_SNAPSHOT& c = *capturedCurve;
    const CUBIC_SEGMENT segment{c.start, c.handle1, c.handle2, c.end, 0.0};
    POINT_2D nearest{0.0, 0.0};
    double parameter = 0.0;
    NearestPointOnCubic(segment, POINT_2D{x * INTERNAL_UNITS_PER_INCH, y * INTERNAL_UNITS_PER_INCH},
                        nearest, &parameter);
    t = parameter;
}

void SEGMENT_DRAG::Drag(double x, double y) {
    const POINT_2D d{(x - lastX) * INTERNAL_UNITS_PER_INCH, (y - lastY) * INTERNAL_UNITS_PER_INCH};
    if (hit.start == nullptr || hit.end == nullptr) {
        return;
    }
    if (capturedCurve != nullptr) {
        const double s = std::clamp(t, kEndParameter, 1.0 - kEndParameter);
        double w;
        if (s <= 1.0 / 6.0) {
            w = 0.0;
        } else if (s <= 0.5) {
            const double a = (6.0 * s - 1.0) / 2.0;
            w = 0.5 * a * a * a;
        } else if (s <= 5.0 / 6.0) {
            const double a = (6.0 * (1.0 - s) - 1.0) / 2.0;
            w = 1.0 - 0.5 * a * a * a;
        } else {
            w = 1.0;
        }
        const double first = (1.0 - w) / (3.0 * s * (1.0 - s) * (1.0 - s));
        const double second = w / (3.0 * s * s * (1.0 - s));
        const CUBIC_SNAPSHOT& c = *capturedCurve;
        if (hit.start->Next() != nullptr) {
            Place(hit.path, hit.start->Next(), c.handle1 + d * first);
        }
        if (hit.end->Prev() != nullptr) {
            Place(hit.path, hit.end->Prev(), c.handle2 + d * second);
        }
    } else {
        for (PATH_NODE* anchor : {hit.start, hit.end}) {
            Place(hit.path, anchor, anchor->Position() + d);
        }
        BEZIER_PATH* path = hit.path;
        if (path != nullptr && path->closed != 0 && !path->nodes.empty()) {
            PATH_NODE* firstNode = path->nodes.front();
            PATH_NODE* lastNode = path->nodes.back();
            if (hit.start == firstNode || hit.end == firstNode) {
                if (PATH_NODE* lastAnchor = path->LastAnchorNode()) {
                    Place(hit.path, lastAnchor, firstNode->Position());
                }
            } else if (hit.start == lastNode || hit.end == lastNode) {
                if (PATH_NODE* firstAnchor = path->FirstAnchorNode()) {
                    Place(hit.path, firstAnchor, lastNode->Position());
                }
            }
        }
        lastX = x;
        lastY = y;
    }
    if (BEZIER_PATH* path = hit.path) {
        path->MarkStoredChanged();
        RefreshPathAndList(*path);
    }
}

void SEGMENT_DRAG::ReleaseCurve() {
    capturedCurve.reset();
}
