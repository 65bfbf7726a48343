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

struct Vec {
    double x, y;
};

Vec Pos(const PATH_NODE* node) {
    return Vec{node->x, node->y};
}

Vec Sub(Vec a, Vec b) {
    return Vec{a.x - b.x, a.y - b.y};
}

double Length(Vec v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Unit vector; the zero vector for a vector of length 0.
Vec Unit(Vec v) {
    const double length = Length(v);
    return length == 0.0 ? Vec{0.0, 0.0} : Vec{v.x / length, v.y / length};
}

// base + u(direction) * length
Vec Along(Vec base, Vec direction, double length) {
    const Vec u = Unit(direction);
    return Vec{base.x + u.x * length, base.y + u.y * length};
}

void Place(PATH_NODE* node, Vec p) {
    node->x = node->storedX = p.x;
    node->y = node->storedY = p.y;
}

PATH_NODE* NewHandle(Vec p) {
    return new PATH_NODE(p.x, p.y, NODE_CONTROL);
}

size_t IndexOf(const BEZIER_PATH& path, const PATH_NODE* node) {
    return static_cast<size_t>(std::find(path.nodes.begin(), path.nodes.end(), node) -
                               path.nodes.begin());
}

void InsertBefore(BEZIER_PATH& path, const PATH_NODE* at, Vec first, Vec second) {
    const size_t index = IndexOf(path, at);
    path.InsertNode(index, NewHandle(first));
    path.InsertNode(index + 1, NewHandle(second));
}

void InsertAfter(BEZIER_PATH& path, const PATH_NODE* at, Vec first, Vec second) {
    const size_t index = IndexOf(path, at) + 1;
    // 'at' is never the last node here: it is the middle node or the first.
    path.InsertNode(index, NewHandle(first));
    path.InsertNode(index + 1, NewHandle(second));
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
    PATH_NODE* p = node->prev;
    PATH_NODE* n = node->next;
    if (type == NODE_CORNER) {
        if (n != nullptr && n->IsControl()) {
            Place(n, Pos(node));
        }
        if (p != nullptr && p->IsControl()) {
            Place(p, Pos(node));
        }
    } else if (type == NODE_CUSP) {
        if (p != nullptr && !p->IsControl()) {
            const double d = Length(Sub(Pos(node), Pos(p)));
            InsertBefore(path, node, Along(Pos(node), Sub(Pos(p), Pos(node)), 0.75 * d),
                         Along(Pos(node), Sub(Pos(p), Pos(node)), 0.25 * d));
        }
        // A curved outgoing side starts at the open path's first node: its
        // handle stays where it is.
        if (n != nullptr && !n->IsControl()) {
            const double d = Length(Sub(Pos(node), Pos(n)));
            InsertAfter(path, node, Along(Pos(node), Sub(Pos(n), Pos(node)), 0.25 * d),
                        Along(Pos(node), Sub(Pos(n), Pos(node)), 0.75 * d));
        }
    }
}

}  // namespace

bool BEZIER_PATH::SetNodeType(PATH_NODE* node, int type) {
    if (node == nullptr || node->IsControl() || nodes.size() < 3 ||
        std::find(nodes.begin(), nodes.end(), node) == nodes.end()) {
        return false;
    }
    PATH_NODE* a = node;
    PATH_NODE* b = node;
    const bool atEnd = node->prev == nullptr || node->next == nullptr;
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
    PATH_NODE* p = a->prev;
    PATH_NODE* n = b->next;

    if (atEnd && !joint) {
        SetOpenEndType(*this, node, type);
    } else if (p != nullptr && n != nullptr) {
        if (type == NODE_CORNER) {
            if (n->IsControl()) {
                Place(n, Pos(b));
            }
            if (p->IsControl()) {
                Place(p, Pos(a));
            }
        } else if (type == NODE_CUSP) {
            if (!p->IsControl()) {
                const double d = Length(Sub(Pos(a), Pos(p)));
                InsertBefore(*this, a, Along(Pos(a), Sub(Pos(p), Pos(a)), 0.75 * d),
                             Along(Pos(a), Sub(Pos(p), Pos(a)), 0.25 * d));
            }
            if (n->IsControl()) {
                const bool openStart = closed == 0 && n->prev == nodes.front();
                if (!openStart && n->prev != nullptr) {
                    Place(n, Pos(n->prev));
                }
            } else {
                const double d = Length(Sub(Pos(b), Pos(n)));
                InsertAfter(*this, b, Along(Pos(b), Sub(Pos(n), Pos(b)), 0.25 * d),
                            Along(Pos(b), Sub(Pos(n), Pos(b)), 0.75 * d));
            }
        } else if (type == NODE_SMOOTH || type == NODE_SYMMETRIC) {
            const bool symmetric = type == NODE_SYMMETRIC;
            const Vec x = Pos(node);
            const PATH_NODE* pa = FindAnchorBackward(p);
            const PATH_NODE* na = FindAnchorForward(n);
            const Vec paPos = pa != nullptr ? Pos(pa) : Pos(a);
            const Vec naPos = na != nullptr ? Pos(na) : Pos(b);
            const Vec t{a->x - (naPos.x - paPos.x) / 2.0, a->y - (naPos.y - paPos.y) / 2.0};
            const double inLength = Length(Sub(paPos, Pos(a))) / 3.0;
            const double outLength = symmetric ? inLength : Length(Sub(naPos, Pos(b))) / 3.0;

            if (p->IsControl() && n->IsControl()) {
                if (Length(Sub(Pos(p), x)) == 0.0) {
                    Place(p, Along(x, Sub(t, Pos(a)), inLength));
                    Place(n, Along(Pos(b), Sub(Pos(b), t), outLength));
                } else if (symmetric) {
                    Place(n, Along(Pos(a), Sub(Pos(a), Pos(p)), Length(Sub(Pos(p), Pos(a)))));
                } else {
                    Place(n, Along(Pos(b), Sub(Pos(b), Pos(p)), Length(Sub(Pos(n), Pos(b)))));
                }
            } else if (p->IsControl()) {
                Vec y;
                if (Length(Sub(Pos(p), Pos(a))) == 0.0) {
                    Place(p, Along(Pos(a), Sub(t, Pos(a)), inLength));
                    y = Along(Pos(b), Sub(Pos(b), t), outLength);
                } else {
                    y = Along(Pos(b), Sub(Pos(b), Pos(p)), Length(Sub(Pos(p), Pos(a))));
                }
                InsertAfter(*this, b, y, Pos(n));
            } else if (n->IsControl()) {
                const Vec y = Along(Pos(a), Sub(Pos(a), Pos(n)), Length(Sub(Pos(n), Pos(b))));
                InsertBefore(*this, a, Pos(p), y);
            } else {
                const Vec y1 = Along(x, Sub(t, Pos(a)), inLength);
                InsertBefore(*this, a, Pos(p), y1);
                const Vec y2 = Along(Pos(b), Sub(Pos(b), t), outLength);
                InsertAfter(*this, b, y2, Pos(n));
            }
        }
    }

    a->SetType(type);
    if (b != a) {
        b->SetType(type);
    }
    RefreshPathAndList(*this);
    return true;
}

void MovePathHandle(PATH_NODE* handle, double x, double y) {
    if (handle == nullptr || !handle->IsControl()) {
        return;
    }
    Place(handle, Vec{x, y});
    PATH_NODE* anchor = nullptr;
    PATH_NODE* partner = nullptr;
    if (handle->prev != nullptr && !handle->prev->IsControl()) {
        anchor = handle->prev;
        partner = anchor->prev;
    } else if (handle->next != nullptr && !handle->next->IsControl()) {
        anchor = handle->next;
        partner = anchor->next;
    }
    if (partner == nullptr || !partner->IsControl()) {
        return;
    }
    const Vec k = Pos(anchor);
    const Vec h = Pos(handle);
    if (anchor->nodeType == NODE_SYMMETRIC) {
        const Vec u = Unit(Sub(h, k));
        const double length = Length(Sub(h, k));
        Place(partner, Vec{k.x - u.x * length, k.y - u.y * length});
    } else if (anchor->nodeType == NODE_SMOOTH) {
        Place(partner, Along(k, Sub(k, h), Length(Sub(Pos(partner), k))));
    }
}

bool SEGMENT_DRAG::CaptureCurve(CUBIC_SNAPSHOT& cubic) const {
    const PATH_NODE* start = hit.start;
    const PATH_NODE* end = hit.end;
    if (start == nullptr || end == nullptr || start->next == nullptr || end->prev == nullptr ||
        !start->next->IsControl() || !end->prev->IsControl()) {
        return false;
    }
    cubic = CUBIC_SNAPSHOT{start->x,     start->y,     start->next->x, start->next->y,
                           end->prev->x, end->prev->y, end->x,         end->y};
    return true;
}

void SEGMENT_DRAG::Begin(double x, double y) {
    lastX = x;
    lastY = y;
    ReleaseCurve();
    capturedCurve = new CUBIC_SNAPSHOT;
    if (!CaptureCurve(*capturedCurve)) {
        ReleaseCurve();
        return;
    }
    const CUBIC_SNAPSHOT& c = *capturedCurve;
    CUBIC_SEGMENT segment{{c.x0, c.y0}, {c.x1, c.y1}, {c.x2, c.y2}, {c.x3, c.y3}, 0.0};
    POINT_2D nearest{0.0, 0.0};
    double parameter = 0.0;
    NearestPointOnCubic(segment, POINT_2D{x * INTERNAL_UNITS_PER_INCH, y * INTERNAL_UNITS_PER_INCH},
                        nearest, &parameter);
    t = parameter;
}

void SEGMENT_DRAG::Drag(double x, double y) {
    const double dx = (x - lastX) * INTERNAL_UNITS_PER_INCH;
    const double dy = (y - lastY) * INTERNAL_UNITS_PER_INCH;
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
        if (hit.start->next != nullptr) {
            Place(hit.start->next, Vec{c.x1 + dx * first, c.y1 + dy * first});
        }
        if (hit.end->prev != nullptr) {
            Place(hit.end->prev, Vec{c.x2 + dx * second, c.y2 + dy * second});
        }
    } else {
        for (PATH_NODE* anchor : {hit.start, hit.end}) {
            Place(anchor, Vec{anchor->x + dx, anchor->y + dy});
        }
        BEZIER_PATH* path = hit.start->owner;
        if (path != nullptr && path->closed != 0 && !path->nodes.empty()) {
            PATH_NODE* firstNode = path->nodes.front();
            PATH_NODE* lastNode = path->nodes.back();
            if (hit.start == firstNode || hit.end == firstNode) {
                if (PATH_NODE* lastAnchor = path->LastAnchorNode()) {
                    Place(lastAnchor, Pos(firstNode));
                }
            } else if (hit.start == lastNode || hit.end == lastNode) {
                if (PATH_NODE* firstAnchor = path->FirstAnchorNode()) {
                    Place(firstAnchor, Pos(lastNode));
                }
            }
        }
        lastX = x;
        lastY = y;
    }
    if (BEZIER_PATH* path = hit.start->owner) {
        RefreshPathAndList(*path);
    }
}

void SEGMENT_DRAG::ReleaseCurve() {
    delete capturedCurve;
    capturedCurve = nullptr;
}
