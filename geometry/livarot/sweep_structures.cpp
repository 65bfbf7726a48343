/*
 * Holds the working state of a plane sweep over shape edges: a binary heap of queued crossings, a
 * height-balanced tree of active edges that are also chained to their left and right neighbours,
 * lists of a line's dropped pieces, and the test for where two edges cross. Queue and tree refer
 * to each other by slot index: an event names its two nodes, and those nodes name the event.
 * Inserting or removing a node drops the events this makes stale but queues none, so new
 * neighbours have to be tested and pushed separately. Slots are recycled, so an index holds just
 * until its node or event is removed.
 */
#include "geometry/livarot/sweep_structures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "geometry/livarot/shape.h"

namespace livarot {

namespace {

bool passesThrough(const SweepTreeNode& n, int point) {
    return n.upper == point || n.lower == point;
}

// The slot freed last, else a new one at the end of the store: the order in which a full
// stack of free slots would hand them out.
template <class T>
int takeSlot(std::vector<int>& freeSlots, std::vector<T>& store) {
    // Growing the store can move it, so references to its elements must be taken after this call,
    // as Push and AddNode do. A recycled slot is not reset here.
    if (!freeSlots.empty()) {
        const int slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    }
    store.emplace_back();
    return static_cast<int>(store.size()) - 1;
}

}  // namespace

// ---- event queue -------------------------------------------------------------

SweepEventQueue::SweepEventQueue(int cap) {
    store.reserve(static_cast<size_t>(std::max(cap, 0)));
    order.reserve(static_cast<size_t>(std::max(cap, 0)));
}

// The sifts are inline in their callers (Push, Remove, Pop): a crossing costs no calls there.
inline bool SweepEventQueue::siftUp(int position, const HeapEntry& entry) {
    // The entry stays outside the array while parents slide down into the gap, and is written once
    // at the end: from position 4 the gap can go to 1 and then to 0. The result says whether it
    // moved, which tells Remove if the entry must sink instead.
    const int start = position;
    while (position > 0) {
        const int parent = (position - 1) / 2;
        if (!before(entry, order[parent])) {
            break;
        }
        place(position, order[parent]);
        position = parent;
    }
    place(position, entry);
    return position != start;
}

// count must already be the new size, since it bounds the children looked at. On a tie with its
// child the entry stays above.
inline void SweepEventQueue::siftDown(int position, const HeapEntry& entry) {
    for (;;) {
        const int c1 = 2 * position + 1, c2 = c1 + 1;
        if (c1 >= count) {
            break;
        }
        int child = c1;
        // The second child wins unless the first strictly comes before it.
        if (c2 < count && !before(order[c1], order[c2])) {
            child = c2;
        }
        if (!before(order[child], entry)) {
            break;
        }
        place(position, order[child]);
        position = child;
    }
    place(position, entry);
}

int SweepEventQueue::Push(SweepTreeList& tree, int left, int right, double x, double y) {
    // A pair has at most one crossing queued.
    if (tree[left].rightEvent >= 0) {
        Remove(tree, tree[left].rightEvent);
    }
    // If the pair already shared an event, the first removal has cleared this link too, so nothing
    // is removed twice.
    if (tree[right].leftEvent >= 0) {
        Remove(tree, tree[right].leftEvent);
    }
    const int slot = takeSlot(freeSlots, store);
    // Remove and Pop do not shrink order: count is the live size, and what lies beyond it is left
    // over.
    if (static_cast<size_t>(count) >= order.size()) {
        order.resize(static_cast<size_t>(count) + 1);
    }
    SweepEvent& ev = store[slot];
    ev.leftNode = left;
    ev.rightNode = right;
    ev.x = x;
    ev.y = y;
    tree[left].rightEvent = slot;
    tree[right].leftEvent = slot;
    // An event adds one to the lower point of both its edges, so two if they share it.
    // ReleaseEvent takes this off again through the node's lower point at that time, so a node
    // must not be given another edge while it has an event queued.
    for (int n : {left, right}) {
        tree[n].shape->pointData[tree[n].lower].pending++;
    }
    ++count;
    siftUp(count - 1, HeapEntry{y, x, slot});
    return slot;
}

// Undoes the links and counts that Push made. The heap entry and the free slot are left to the
// callers.
inline void SweepEventQueue::ReleaseEvent(SweepTreeList& tree, int event) {
    SweepEvent& ev = store[event];
    for (int n : {ev.leftNode, ev.rightNode}) {
        if (n >= 0) {
            tree[n].shape->pointData[tree[n].lower].pending--;
        }
    }
    // The link is cleared just if it still names this event, so one that names another event
    // survives.
    if (ev.leftNode >= 0 && tree[ev.leftNode].rightEvent == event) {
        tree[ev.leftNode].rightEvent = -1;
    }
    if (ev.rightNode >= 0 && tree[ev.rightNode].leftEvent == event) {
        tree[ev.rightNode].leftEvent = -1;
    }
    ev.leftNode = ev.rightNode = -1;
}

void SweepEventQueue::Remove(SweepTreeList& tree, int event) {
    // A heapPosition below 0 marks an event that is out of the heap, so a repeated removal is
    // ignored and cannot free the slot twice.
    if (event < 0 || event >= static_cast<int>(store.size()) || store[event].heapPosition < 0) {
        return;
    }
    const int k = store[event].heapPosition;
    ReleaseEvent(tree, event);
    store[event].heapPosition = -1;
    freeSlots.push_back(event);
    --count;
    // The last entry fills the gap. With six entries and k = 2, order[5] goes to position 2; it
    // may come from another branch, so it can belong higher or lower. If k was the last position,
    // nothing has to move.
    if (k != count) {
        const HeapEntry last = order[count];
        if (!siftUp(k, last)) {
            siftDown(k, last);
        }
    }
}

// The queue must not be empty, as order[0] is read unchecked. The event's nodes are reset to -1,
// so whoever needs them has to read them before the pop.
void SweepEventQueue::Pop(SweepTreeList& tree) {
    const int event = order[0].slot;
    ReleaseEvent(tree, event);
    store[event].heapPosition = -1;
    freeSlots.push_back(event);
    --count;
    // The last entry cannot rise from the top: it only sinks.
    if (count > 0) {
        siftDown(0, order[count]);
    }
}

// ---- active-edge tree -----------------------------------------------------------

SweepTreeList::SweepTreeList(int cap) {
    store.reserve(static_cast<size_t>(std::max(cap, 0)));
}

// Fills a slot but does not link the node into the tree; InsertAtPoint or InsertBeside does that.
// count includes the node from here on, and the step limits of those two build on it.
int SweepTreeList::AddNode(Shape* shape, int edge, int startPoint) {
    const int n = takeSlot(freeSlots, store);
    store[n] = SweepTreeNode{};
    SetEdge(n, shape, edge, startPoint);
    ++count;
    return n;
}

// Tree links, height, events and line stay as they are. The coordinates are the rounded ones of
// pointData, which must be filled first. An edge from point 7 to point 3 gives downward = false,
// upper = 3 and lower = 7.
void SweepTreeList::SetEdge(int node, Shape* shape, int edge, int startPoint) {
    SweepTreeNode& nd = store[node];
    const ShapeEdge& e = shape->edges[edge];
    nd.shape = shape;
    nd.edge = edge;
    nd.startPoint = startPoint;
    // The smaller point index comes first in sweep order.
    nd.downward = e.start < e.end;
    nd.upper = std::min(e.start, e.end);
    nd.lower = std::max(e.start, e.end);
    const PointSweepData& u = shape->pointData[nd.upper];
    const PointSweepData& l = shape->pointData[nd.lower];
    nd.upperX = u.roundedX;
    nd.upperY = u.roundedY;
    nd.lowerX = l.roundedX;
    nd.lowerY = l.roundedY;
}

// Tree links, neighbours, heights and events stay with the slots, so two edges change their order
// without any relinking or rebalancing.
void SweepTreeList::SwapEdges(int a, int b) {
    // A node's edge is its direction and the run of its fields from `upperX` to `line`, which
    // trade places at once. The run has no gaps: the size check stops a field of the node's
    // own from slipping in.
    static_assert(std::is_trivially_copyable_v<SweepTreeNode>);
    constexpr size_t from = offsetof(SweepTreeNode, upperX);
    constexpr size_t to = offsetof(SweepTreeNode, line) + sizeof(int);
    static_assert(to - from == 4 * sizeof(double) + sizeof(Shape*) + 5 * sizeof(int),
                  "the edge's fields of a node lie together");
    std::swap(store[a].downward, store[b].downward);
    unsigned char held[to - from];
    unsigned char* pa = reinterpret_cast<unsigned char*>(&store[a]) + from;
    unsigned char* pb = reinterpret_cast<unsigned char*>(&store[b]) + from;
    std::memcpy(held, pa, sizeof held);
    std::memcpy(pa, pb, sizeof held);
    std::memcpy(pb, held, sizeof held);
}

void SweepTreeList::updateHeight(int n) {
    store[n].height = static_cast<std::int16_t>(
        1 + std::max(heightOf(store[n].leftChild), heightOf(store[n].rightChild)));
}

// Rewrites just the link from above; the caller sets the parent of newChild. A parent below 0
// means that oldChild was the root.
void SweepTreeList::replaceChild(int parent, int oldChild, int newChild) {
    if (parent < 0) {
        root = newChild;
    } else if (store[parent].leftChild == oldChild) {
        store[parent].leftChild = newChild;
    } else {
        store[parent].rightChild = newChild;
    }
}

// Lifts x's right child y above x. The subtree b lies between the two in order, so it moves from
// y's left to x's right and the left-to-right order holds. x must have a right child.
int SweepTreeList::rotateLeft(int x) {
    const int y = store[x].rightChild;
    const int b = store[y].leftChild;
    store[x].rightChild = b;
    if (b >= 0) {
        store[b].parent = x;
    }
    store[y].parent = store[x].parent;
    replaceChild(store[x].parent, x, y);
    store[y].leftChild = x;
    store[x].parent = y;
    // x now hangs below y, so its height has to be settled first.
    updateHeight(x);
    updateHeight(y);
    return y;
}

// Mirror image of rotateLeft: x must have a left child, which takes its place.
int SweepTreeList::rotateRight(int x) {
    const int y = store[x].leftChild;
    const int b = store[y].rightChild;
    store[x].leftChild = b;
    if (b >= 0) {
        store[b].parent = x;
    }
    store[y].parent = store[x].parent;
    replaceChild(store[x].parent, x, y);
    store[y].rightChild = x;
    store[x].parent = y;
    updateHeight(x);
    updateHeight(y);
    return y;
}

// Walks up from n, renewing heights and rotating where the two sides differ by more than 1: a left
// height of 3 against a right height of 1 gives 2 and a right rotation.
void SweepTreeList::rebalanceFrom(int n) {
    while (n >= 0) {
        const int heightBefore = store[n].height;
        updateHeight(n);
        const int balance = heightOf(store[n].leftChild) - heightOf(store[n].rightChild);
        if (balance > 1) {
            const int l = store[n].leftChild;
            // If the inner grandchild is the higher one, a single rotation would carry the excess
            // over to the other side. Turning the child first brings it to the outside.
            if (heightOf(store[l].leftChild) < heightOf(store[l].rightChild)) {
                rotateLeft(l);
            }
            n = rotateRight(n);
        } else if (balance < -1) {
            const int r = store[n].rightChild;
            if (heightOf(store[r].rightChild) < heightOf(store[r].leftChild)) {
                rotateRight(r);
            }
            n = rotateLeft(n);
        }
        // A subtree as high as before leaves every node above it as it was.
        if (store[n].height == heightBefore) {
            return;
        }
        n = store[n].parent;
    }
}

// left and right must be direct neighbours, or -1 at an end. If right already has a left subtree,
// left is the last node in it and has no right child, so one of the two places is open as long as
// tree and neighbour links agree. Otherwise the node stays unlinked and its neighbours untouched,
// though the callers have already dropped the event between them.
int SweepTreeList::linkBetween(int node, int left, int right) {
    SweepTreeNode& nd = store[node];
    nd.leftChild = nd.rightChild = -1;
    nd.height = 1;
    if (root < 0) {
        root = node;
        nd.parent = -1;
    } else if (right >= 0 && store[right].leftChild < 0) {
        store[right].leftChild = node;
        nd.parent = right;
    } else if (left >= 0 && store[left].rightChild < 0) {
        store[left].rightChild = node;
        nd.parent = left;
    } else {
        return SWEEP_TREE_BAD_PLACE;
    }
    nd.leftNeighbour = left;
    nd.rightNeighbour = right;
    if (left >= 0) {
        store[left].rightNeighbour = node;
    }
    if (right >= 0) {
        store[right].leftNeighbour = node;
    }
    rebalanceFrom(nd.parent);
    return SWEEP_TREE_OK;
}

// Used when a node is about to come between these two, after which their crossing is no longer one
// of neighbours. Either side may be -1.
void SweepTreeList::removeEventBetween(int left, int right, SweepEventQueue& queue) {
    if (left >= 0 && right >= 0 && store[left].rightEvent >= 0 &&
        store[left].rightEvent == store[right].leftEvent) {
        queue.Remove(*this, store[left].rightEvent);
    }
}

// Descends from the root by the side of each edge on which the point lies, and links the node at
// the first empty child it meets.
int SweepTreeList::InsertAtPoint(int node, SweepEventQueue& queue, double px, double py) {
    if (root < 0) {
        return linkBetween(node, -1, -1);
    }
    double mx, my;
    DownwardDirection(node, mx, my);
    int c = root;
    int guard = count + 1;
    while (guard-- > 0) {
        const SweepTreeNode& cn = store[c];
        const double ddx = cn.downwardX(), ddy = cn.downwardY();
        // Negative means left of the edge: for direction (0, 8) through x = 10, a point at x = 7
        // gives -3 * 8 = -24.
        double e = (px - cn.startX()) * ddy - (py - cn.startY()) * ddx;
        if (std::fabs(e) < 1e-6) {
            // The point lies on this edge: order by direction below it.
            e = ddy * mx - ddx * my;
            // The directions are parallel. Their dot product is positive if both run the same way,
            // so the new edge goes right of one it overlaps. It is zero if one of them has no
            // length, and the node then goes directly right of this one.
            if (e == 0.0) {
                e = mx * ddx + my * ddy;
                if (e == 0.0) {
                    const int r = cn.rightNeighbour;
                    removeEventBetween(c, r, queue);
                    return linkBetween(node, c, r);
                }
            }
        }
        if (e < 0.0) {
            if (cn.leftChild >= 0) {
                c = cn.leftChild;
                continue;
            }
            // With no left child under c, the gap between c and its left neighbour is the node's
            // place in the order.
            const int l = cn.leftNeighbour;
            removeEventBetween(l, c, queue);
            return linkBetween(node, l, c);
        }
        if (cn.rightChild >= 0) {
            c = cn.rightChild;
            continue;
        }
        const int r = cn.rightNeighbour;
        removeEventBetween(c, r, queue);
        return linkBetween(node, c, r);
    }
    // Reached just if the descent takes more steps than there are nodes, as it would if the links
    // formed a loop.
    return SWEEP_TREE_UNBALANCED;
}

// Places the node by walking from a known reference edge instead of descending from the root.
// Direction alone decides, which orders edges properly if they pass through sourcePoint; the walk
// checks this for the neighbours it steps over, but not for the reference. The directions are the
// edges' own dx and dy, not the rounded coordinates.
int SweepTreeList::InsertBeside(int node, SweepEventQueue& queue, int reference, int sourcePoint) {
    auto ownDownward = [this](int n, double& dx, double& dy) {
        const SweepTreeNode& nd = store[n];
        const ShapeEdge& e = nd.shape->edges[nd.edge];
        dx = nd.downward ? e.dx : -e.dx;
        dy = nd.downward ? e.dy : -e.dy;
    };
    double mx, my, dx, dy;
    ownDownward(node, mx, my);
    ownDownward(reference, dx, dy);
    // Positive puts the node left of the reference: reference (0, 1) and node (-1, 1) give 0 * 1 -
    // 1 * (-1) = 1. The sign is the opposite of the one in InsertAtPoint.
    const double l = dx * my - dy * mx;
    int left, right;
    if (l == 0.0) {
        left = reference;
        right = store[reference].rightNeighbour;
    } else if (l > 0.0) {
        int c = reference;
        int guard = count + 1;
        while (guard-- > 0) {
            const int next = store[c].leftNeighbour;
            if (next < 0 || !passesThrough(store[next], sourcePoint)) {
                break;
            }
            ownDownward(next, dx, dy);
            // Stopping at 0 here, and stepping over 0 in the walk to the right, both leave the
            // node right of an edge with the same direction.
            if (!(dx * my - dy * mx > 0.0)) {
                break;
            }
            c = next;
        }
        left = store[c].leftNeighbour;
        right = c;
    } else {
        left = reference;
        int c = store[reference].rightNeighbour;
        int guard = count + 1;
        while (c >= 0 && guard-- > 0) {
            if (!passesThrough(store[c], sourcePoint)) {
                break;
            }
            ownDownward(c, dx, dy);
            if (!(dx * my - dy * mx <= 0.0)) {
                break;
            }
            left = c;
            c = store[c].rightNeighbour;
        }
        right = c;
    }
    removeEventBetween(left, right, queue);
    return linkBetween(node, left, right);
}

void SweepTreeList::RemoveEvents(int node, SweepEventQueue& queue) {
    if (store[node].leftEvent >= 0) {
        queue.Remove(*this, store[node].leftEvent);
    }
    if (store[node].rightEvent >= 0) {
        queue.Remove(*this, store[node].rightEvent);
    }
}

// x must have two children and s must be its in-order successor, which therefore has no left
// child. Heights trade places too, since they belong to the position in the tree. Neighbour links
// are not touched, so x is out of order in the tree until Remove takes it out.
void SweepTreeList::swapWithSuccessor(int x, int s) {
    SweepTreeNode& X = store[x];
    SweepTreeNode& S = store[s];
    const int xp = X.parent, xl = X.leftChild, xr = X.rightChild;
    const int sp = S.parent, sr = S.rightChild;
    const std::int16_t xh = X.height, sh = S.height;
    replaceChild(xp, x, s);
    S.parent = xp;
    S.leftChild = xl;
    if (xl >= 0) {
        store[xl].parent = s;
    }
    S.height = xh;
    // If s is x's own right child, x goes directly below it; the other branch would make s a child
    // of itself.
    if (sp == x) {
        S.rightChild = x;
        X.parent = s;
    } else {
        S.rightChild = xr;
        if (xr >= 0) {
            store[xr].parent = s;
        }
        store[sp].leftChild = x;
        X.parent = sp;
    }
    X.leftChild = -1;
    X.rightChild = sr;
    if (sr >= 0) {
        store[sr].parent = x;
    }
    X.height = sh;
}

// Events go first, because releasing them reads the node's shape and lower point, which are
// cleared further down. The two neighbours become adjacent, but their crossing is not tested here.
// The slot is put on the free list unchecked, so a node may be removed just once, and the next
// AddNode reuses its index.
int SweepTreeList::Remove(int node, SweepEventQueue& queue) {
    RemoveEvents(node, queue);
    SweepTreeNode& nd = store[node];
    if (nd.leftChild >= 0 && nd.rightChild >= 0) {
        // The in-order successor is the right neighbour.
        swapWithSuccessor(node, nd.rightNeighbour);
    }
    // At most one child is left: the swap with the successor emptied the node's left link.
    const int child = nd.leftChild >= 0 ? nd.leftChild : nd.rightChild;
    const int parent = nd.parent;
    replaceChild(parent, node, child);
    if (child >= 0) {
        store[child].parent = parent;
    }
    rebalanceFrom(parent);
    const int l = nd.leftNeighbour, r = nd.rightNeighbour;
    if (l >= 0) {
        store[l].rightNeighbour = r;
    }
    if (r >= 0) {
        store[r].leftNeighbour = l;
    }
    nd = SweepTreeNode{};
    freeSlots.push_back(node);
    --count;
    return SWEEP_TREE_OK;
}

// ---- dropped pieces of a line -------------------------------------------------------

void DroppedPieces::startLine(int first, int count) {
    firstPoint = first;
    pointCount = std::max(count, 0);
    // Lists are indexed from firstPoint: first = 12 and count = 3 map points 12 to 14 to lists 0
    // to 2, which start out empty.
    heads.assign(static_cast<size_t>(pointCount), -1);
    pieces.clear();
}

// link points at the index that leads to the current piece, be it a head or a next field, so the
// first piece needs no special case. The piece is unlinked but stays in the array, which keeps the
// other indices valid. A piece that is not in the list changes nothing.
void DroppedPieces::remove(int linePoint, int piece) {
    int* link = &heads[static_cast<size_t>(linePoint - firstPoint)];
    while (*link >= 0 && *link != piece) {
        link = &pieces[static_cast<size_t>(*link)].next;
    }
    if (*link == piece) {
        *link = pieces[static_cast<size_t>(piece)].next;
    }
}

// ---- crossing test --------------------------------------------------------------

namespace {

// Parameters: whether the parameters along the edges are worked out too.
template <bool Parameters>
bool crossBelow(const SweepTreeNode& nl, const SweepTreeNode& nr, double& x, double& y,
                double& leftParameter, double& rightParameter) {
    // The outputs are written just when the result is true; on false they keep what the caller had
    // in them.
    const double dlx = nl.downwardX(), dly = nl.downwardY();
    const double drx = nr.downwardX(), dry = nr.downwardY();
    const double lsx = nl.startX(), lsy = nl.startY(), lex = nl.endX(), ley = nl.endY();
    const double rsx = nr.startX(), rsy = nr.startY(), rex = nr.endX(), rey = nr.endY();
    const bool lStartUpper = nl.downward;
    const bool rStartUpper = nr.downward;
    // Point indices can be compared only within one shape. Edges that leave the same upper point
    // count as crossing there, with -1 in place of the parameters, while edges that share their
    // lower point do not cross.
    if (nl.shape == nr.shape) {
        if (nl.upper == nr.upper) {
            if (nl.lower == nr.lower) {
                return false;
            }
            x = nl.upperX;
            y = nl.upperY;
            if constexpr (Parameters) {
                leftParameter = rightParameter = -1.0;
            }
            return true;
        }
        if (nl.lower == nr.lower) {
            return false;
        }
    }
    auto cross = [](double ux, double uy, double vx, double vy) { return ux * vy - uy * vx; };
    // a and b tell on which side of the right edge's line the left edge starts and ends; c and d
    // do the same for the right edge against the left one's line. Opposite signs mean that the
    // line passes between the ends. Each value is a distance scaled by the length of the edge it
    // is measured from, so a compares with b and c with d, but not a with c.
    const double a = cross(drx, dry, lsx - rsx, lsy - rsy);
    const double b = cross(drx, dry, lex - rsx, ley - rsy);
    const double c = cross(dlx, dly, rsx - lsx, rsy - lsy);
    const double d = cross(dlx, dly, rex - lsx, rey - lsy);

    if (!((a > 0.0 && b < 0.0) || (a < 0.0 && b > 0.0))) {
        // The left edge does not properly cross the right edge's line.
        const double upperX = lStartUpper ? lsx : lex, upperY = lStartUpper ? lsy : ley;
        bool hit = false;
        // Touching counts at the upper end only: a left edge whose lower end just reaches the line
        // gives no crossing.
        if (a == 0.0 || b == 0.0) {
            hit = (a == 0.0 && lStartUpper) || (b == 0.0 && !lStartUpper);
        } else {
            const bool upperNearer =
                lStartUpper ? std::fabs(a) < std::fabs(b) : std::fabs(b) < std::fabs(a);
            hit = upperNearer && ((a > 0.0 && !rStartUpper) || (a < 0.0 && rStartUpper));
        }
        if (!hit) {
            return false;
        }
        x = upperX;
        y = upperY;
        if constexpr (Parameters) {
            // Parameters run from 0 at an edge's start to 1 at its end, so the upper end is 0 or 1
            // depending on the direction. For the right edge, c = 6 and d = -2 give 6 / 8 = 0.75.
            leftParameter = lStartUpper ? 0.0 : 1.0;
            rightParameter = c / (c - d);
        }
        return true;
    }
    // The same test with the roles exchanged. By now the left edge is known to cross the right
    // edge's line properly.
    if (!((c > 0.0 && d < 0.0) || (c < 0.0 && d > 0.0))) {
        const double upperX = rStartUpper ? rsx : rex, upperY = rStartUpper ? rsy : rey;
        bool hit = false;
        if (c == 0.0 || d == 0.0) {
            hit = (c == 0.0 && rStartUpper) || (d == 0.0 && !rStartUpper);
        } else {
            const bool upperNearer =
                rStartUpper ? std::fabs(c) < std::fabs(d) : std::fabs(d) < std::fabs(c);
            hit = upperNearer && ((c > 0.0 && lStartUpper) || (c < 0.0 && !lStartUpper));
        }
        if (!hit) {
            return false;
        }
        x = upperX;
        y = upperY;
        if constexpr (Parameters) {
            rightParameter = rStartUpper ? 0.0 : 1.0;
            leftParameter = a / (a - b);
        }
        return true;
    }
    // Both pairs have strictly opposite signs here, so neither a - b nor c - d can be zero.
    if constexpr (Parameters) {
        leftParameter = a / (a - b);
        rightParameter = c / (c - d);
    }
    // Both formulas name the same point in exact arithmetic and differ just in rounding: one
    // interpolates along the left edge, the other along the right. With a = 3, b = -1, lsx = 0 and
    // lex = 8, x is 24 / 4 = 6. This is the one place that reads edgeGeometry, which must be
    // filled for both edges.
    if (nl.shape->edgeGeometry[nl.edge].sinY() <= nr.shape->edgeGeometry[nr.edge].sinY()) {
        x = (a * lex - b * lsx) / (a - b);
        y = (a * ley - b * lsy) / (a - b);
    } else {
        x = (c * rex - d * rsx) / (c - d);
        y = (c * rey - d * rsy) / (c - d);
    }
    return true;
}

}  // namespace

bool EdgesCrossBelow(const SweepTreeNode& nl, const SweepTreeNode& nr, double& x, double& y,
                     double& leftParameter, double& rightParameter) {
    return crossBelow<true>(nl, nr, x, y, leftParameter, rightParameter);
}

bool EdgesCrossBelow(const SweepTreeNode& nl, const SweepTreeNode& nr, double& x, double& y) {
    // One dummy can stand for both parameters, since crossBelow<false> does not write them.
    double unused = 0.0;
    return crossBelow<false>(nl, nr, x, y, unused, unused);
}

}  // namespace livarot
