#pragma once
// Event queue and active-edge tree of the Livarot sweep, and the crossing test.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "geometry/livarot/shape.h"

namespace livarot {

class SweepTreeList;

// A crossing of two neighbouring active edges below the sweep line.
struct SweepEvent {
    int leftNode = -1, rightNode = -1;
    double x = 0.0, y = 0.0;
    int heapPosition = -1;
};

// Min-heap of crossings ordered by y, then x. Records live in a store that grows with the
// number of crossings queued at once (never more than the active edges); freed slots are
// reused, so a sweep allocates nothing per event once the store has grown. The heap keeps
// each crossing's key beside its slot: sifting compares without visiting the records.
class SweepEventQueue {
public:
    struct HeapEntry {
        double y = 0.0, x = 0.0;
        int slot = -1;
    };
    int count = 0;
    std::vector<SweepEvent> store;
    std::vector<HeapEntry> order;  // heap position -> key and slot

    // Reserves room for `cap` crossings; more grow the store.
    explicit SweepEventQueue(int cap = 0);
    virtual ~SweepEventQueue() = default;

    int Push(SweepTreeList& tree, int left, int right, double x, double y);
    void Remove(SweepTreeList& tree, int event);
    int Top() const { return count > 0 ? order[0].slot : -1; }
    // The first crossing's key, read beside its slot (count > 0).
    const HeapEntry& TopKey() const { return order[0]; }
    // Remove(tree, Top()) for a queue that is not empty.
    void Pop(SweepTreeList& tree);

private:
    std::vector<int> freeSlots;
    // Unhooks the crossing from its nodes and their pending counts (inline in the removals).
    void ReleaseEvent(SweepTreeList& tree, int event);
    static bool before(const HeapEntry& a, const HeapEntry& b) {
        return a.y < b.y || (a.y == b.y && a.x < b.x);
    }
    void place(int position, const HeapEntry& entry) {
        order[position] = entry;
        store[entry.slot].heapPosition = position;
    }
    // Both move a hole instead of swapping: the same comparisons as swapping the entry up or
    // down, hence the same heap, with one write of the entry.
    bool siftUp(int position, const HeapEntry& entry);
    void siftDown(int position, const HeapEntry& entry);
};

// One active edge. What the tree's walks and the crossing test read first comes first,
// together: the links and the edge's rounded ends, copied when the node takes its edge.
// (Aligned to 128 bytes: nodes of a power of two bytes are found by a shift.)
struct alignas(128) SweepTreeNode {
    int leftNeighbour = -1, rightNeighbour = -1;
    int leftChild = -1, rightChild = -1, parent = -1;
    int leftEvent = -1, rightEvent = -1;
    std::int16_t height = 1;
    bool downward = false;
    // The rounded ends of the edge: upper comes first in sweep order. From here to `line` the
    // fields are the edge's, without gaps: SwapEdges moves them as one run.
    double upperX = 0.0, upperY = 0.0, lowerX = 0.0, lowerY = 0.0;
    Shape* shape = nullptr;
    int edge = -1;
    int startPoint = -1;
    int upper = -1, lower = -1;  // the points at those ends
    // The edge's line record (Shape::edgeLines), given as its line opens: the adjacency walks
    // go from node to record without visiting the source's edge records.
    int line = -1;
    int carriedBefore = 0;  // the winding just before the edge, when the sweep carries them
    // Points lo..hi of the line that the adjacency checks of round `missRound` found the
    // edge not to pass through (no test of them can say otherwise within the round).
    int missRound = -1, missLo = 0, missHi = -1;

    // The winding just after the edge. The graph's windings count with y down: an edge running
    // down the sweep has its right side before it, and its weight is left minus right.
    int carriedAfter() const { return carriedBefore + (downward ? 1 : -1); }
    // Downward direction of the edge on rounded coordinates.
    double downwardX() const { return lowerX - upperX; }
    double downwardY() const { return lowerY - upperY; }
    double startX() const { return downward ? upperX : lowerX; }
    double startY() const { return downward ? upperY : lowerY; }
    double endX() const { return downward ? lowerX : upperX; }
    double endY() const { return downward ? lowerY : upperY; }
    // The same four, chosen without branches: which way an edge runs cannot be foreseen.
    void startAndEnd(double& sx, double& sy, double& ex, double& ey) const {
        const std::uint64_t m = std::uint64_t{0} - static_cast<std::uint64_t>(downward);
        auto pick = [m](double a, double b) {
            return std::bit_cast<double>((std::bit_cast<std::uint64_t>(a) & m) |
                                         (std::bit_cast<std::uint64_t>(b) & ~m));
        };
        sx = pick(upperX, lowerX);
        sy = pick(upperY, lowerY);
        ex = pick(lowerX, upperX);
        ey = pick(lowerY, upperY);
    }
};

enum SweepTreeResult : int {
    SWEEP_TREE_OK = 0,
    SWEEP_TREE_UNBALANCED = 1,
    SWEEP_TREE_BAD_PLACE = 3,
};

// Active edges ordered left to right along the sweep line: a balanced search
// tree threaded by neighbour links. The node store grows with the number of edges active
// at once; freed slots are reused first.
class SweepTreeList {
public:
    int count = 0;
    std::vector<SweepTreeNode> store;
    int root = -1;
    // Round of the adjacency checks (one per line of the sweep): names the misses the nodes
    // remember.
    int adjacencyRound = 0;

    // Reserves room for `cap` nodes; more grow the store.
    explicit SweepTreeList(int cap = 0);
    virtual ~SweepTreeList() = default;

    SweepTreeNode& operator[](int n) { return store[n]; }
    const SweepTreeNode& operator[](int n) const { return store[n]; }

    int AddNode(Shape* shape, int edge, int startPoint);
    // Gives the node another edge (its place in the tree stays).
    void SetEdge(int node, Shape* shape, int edge, int startPoint);
    // Two nodes trade edges (their places in the tree stay).
    void SwapEdges(int a, int b);
    int InsertAtPoint(int node, SweepEventQueue& queue, double px, double py);
    int InsertBeside(int node, SweepEventQueue& queue, int reference, int sourcePoint);
    int Remove(int node, SweepEventQueue& queue);
    void RemoveEvents(int node, SweepEventQueue& queue);

    // Downward direction of a node's edge on rounded coordinates.
    void DownwardDirection(int node, double& dx, double& dy) const {
        dx = store[node].downwardX();
        dy = store[node].downwardY();
    }

private:
    std::vector<int> freeSlots;
    int linkBetween(int node, int left, int right);
    void removeEventBetween(int left, int right, SweepEventQueue& queue);
    int heightOf(int n) const { return n >= 0 ? store[n].height : 0; }
    void updateHeight(int n);
    void replaceChild(int parent, int oldChild, int newChild);
    int rotateLeft(int n);
    int rotateRight(int n);
    void rebalanceFrom(int n);
    void swapWithSuccessor(int n, int s);
};

// A piece of the current line of a sweep that decides line by line, which the rule drops as it
// stands: no result edge is made for it unless a later piece between the same two points
// joins it.
struct DroppedPiece {
    int from = -1, to = -1;  // the ends of the first piece, as it ran
    int weight = 1;          // the pieces' weights summed along from -> to
    int next = -1;           // the next dropped piece at the same point of the line
    CarriedWinding carried;  // merged as for a result edge
    EdgeBackData back;       // the first piece's
};

// Dropped pieces of one line, found by their point on the line and their other end.
class DroppedPieces {
public:
    // A new line of `count` points from `firstPoint` on; the last line's pieces are forgotten.
    void startLine(int firstPoint, int count);
    // Whether a piece ending at this point can be kept here.
    bool holds(int linePoint) const {
        return static_cast<unsigned>(linePoint - firstPoint) < static_cast<unsigned>(pointCount);
    }
    // The piece between linePoint (held) and other, or -1.
    int find(int linePoint, int other) const {
        for (int k = heads[static_cast<size_t>(linePoint - firstPoint)]; k >= 0;
             k = pieces[static_cast<size_t>(k)].next) {
            const DroppedPiece& d = pieces[static_cast<size_t>(k)];
            if (d.from == other || d.to == other) {
                return k;
            }
        }
        return -1;
    }
    // A new piece at the point (its back references to be filled).
    DroppedPiece& add(int linePoint, int from, int to, const CarriedWinding& carried) {
        int& head = heads[static_cast<size_t>(linePoint - firstPoint)];
        pieces.push_back(DroppedPiece{from, to, 1, head, carried, EdgeBackData{}});
        head = static_cast<int>(pieces.size()) - 1;
        return pieces.back();
    }
    // Takes the piece out of its point's list (its record stays until the line ends).
    void remove(int linePoint, int piece);
    DroppedPiece& operator[](int piece) { return pieces[static_cast<size_t>(piece)]; }

private:
    int firstPoint = 0, pointCount = 0;
    std::vector<int> heads;
    std::vector<DroppedPiece> pieces;
};

// TestEdgeIntersection past its quick rejections.
bool EdgesCrossBelow(const SweepTreeNode& nl, const SweepTreeNode& nr, double& x, double& y,
                     double& leftParameter, double& rightParameter);
// The same without the parameters along the edges, which the sweep does not read (two
// divisions fewer per crossing).
bool EdgesCrossBelow(const SweepTreeNode& nl, const SweepTreeNode& nr, double& x, double& y);

// Whether the edges of two neighbouring nodes (left, right) may cross below the line: edges
// that run apart below it never meet there (this needs only their directions), nor do edges
// whose spans in x are apart. Most pairs are rejected here, inline.
inline bool MayCrossBelow(const SweepTreeNode& nl, const SweepTreeNode& nr) {
    const double dlx = nl.downwardX(), dly = nl.downwardY();
    const double drx = nr.downwardX(), dry = nr.downwardY();
    if (!(dlx * dry - dly * drx > 0.0)) {
        return false;
    }
    return !(std::min(nl.upperX, nl.lowerX) > std::max(nr.upperX, nr.lowerX) ||
             std::min(nr.upperX, nr.lowerX) > std::max(nl.upperX, nl.lowerX));
}

// Whether the edges of two neighbouring nodes (left, right) cross below the line,
// and where.
inline bool TestEdgeIntersection(const SweepTreeList& tree, int left, int right, double& x,
                                 double& y, double& leftParameter, double& rightParameter) {
    const SweepTreeNode& nl = tree[left];
    const SweepTreeNode& nr = tree[right];
    return MayCrossBelow(nl, nr) && EdgesCrossBelow(nl, nr, x, y, leftParameter, rightParameter);
}

// The open piece of a source edge moves on to what its node carries now, once the piece up to
// here is stamped on its result edge (if any).
inline void Shape::stampCarried(int sourceEdge, int resultEdge, bool merged, int from, int to) {
    if (resultEdge >= 0) {
        stampPiece(sourceEdge, resultEdge, merged, from, to);
    }
    const int node = sweepSource->edgeSweep[static_cast<size_t>(sourceEdge)].node;
    if (node >= 0) {
        lineOf(sweepSource, sourceEdge).pieceBefore = (*activeEdges)[node].carriedBefore;
    }
}

// At a crossing two neighbours trade edges: the windings before and after the pair stay, only
// the one between them changes (inline: a crossing is the commonest event).
inline void Shape::carryAroundPoint(int node, int last, int sourcePoint, double px, double py) {
    if (sourcePoint < 0 && node >= 0 && last >= 0) {
        SweepTreeList& tree = *activeEdges;
        if (tree[node].rightNeighbour == last) {
            tree[last].carriedBefore = tree[node].carriedAfter();
            return;
        }
    }
    carryAfterChanges(node, last, sourcePoint, px, py);
}

}  // namespace livarot
