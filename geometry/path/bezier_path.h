#pragma once
// BEZIER_PATH: one chain of anchors and handles, and what can be done to it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/system/color.h"
#include "platform/core/flag_enum.h"
#include "geometry/math/box_2d.h"
#include "geometry/math/matrix.h"
#include "foundation/system/shared_colour.h"
#include "geometry/path/path_node.h"
#include "geometry/path/path_revision.h"

class CQZ_MivoPathList;
class CQZ_MivoPathCommand;
class CQZ_MivoCutterMapping;
class CQZ_MivoCutCommandSink;
struct DRAW_SURFACE;

enum PATH_ROLE : int {
    PATH_ROLE_UNSET = 0,  // project files write "u"
    PATH_ROLE_OUTER = 1,  // "e"
    PATH_ROLE_HOLE = 2,   // "i"
};

// Flags of BEZIER_PATH::Clone and of the list copies built on it.
enum PATH_CLONE_FLAGS : int {
    CLONE_NONE = 0,
    CLONE_SKIP_HOLE = 1,     // a hole gives no copy
    CLONE_RESET_STORED = 2,  // the copies' stored pair equals their current pair
};
template <>
inline constexpr bool kIsFlagEnum<PATH_CLONE_FLAGS> = true;

// Flags of BEZIER_PATH::HitTest and of the list's HitTest, which passes them on.
enum PATH_HIT_FLAGS : int {
    HIT_NONE = 0,
    HIT_SKIP_HOLE = 1,          // a hole is never hit
    HIT_SKIP_LAST_SEGMENT = 4,  // segments ending at the last node are ignored
};
template <>
inline constexpr bool kIsFlagEnum<PATH_HIT_FLAGS> = true;

class BEZIER_PATH;

// The nearest segment of a path to a point, and that path (the hit tests
// hand it over for editing the segment's nodes).
struct SEGMENT_HIT {
    int kind = 0;  // 0 line, 1 cubic
    PATH_NODE* start = nullptr;
    PATH_NODE* end = nullptr;
    PATH_NODE* handle1 = nullptr;  // left unchanged for a line
    PATH_NODE* handle2 = nullptr;
    double x = 0.0;  // nearest point
    double y = 0.0;
    BEZIER_PATH* path = nullptr;
};

// Bits of BEZIER_PATH::drawState: the last three nodes (the pen's trailing
// segment) are neither drawn nor searched; the node tool edits the path
// over the pen.
inline constexpr int kDrawStateTrailingHidden = 1;
inline constexpr int kDrawStateNodeEditing = 2;

// A path: one chain of anchors and cubic handles. A closed path repeats its
// first anchor's position in its last anchor; the closed flag says it loops.
// The path owns its nodes.
class BEZIER_PATH {
public:
    std::vector<PATH_NODE*> nodes;

private:
    static constexpr CQZ_Color kDefaultColour{
        1.0, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, COLOR_MODEL_RGB};
    // Beside the small fields below, where it costs no padding.
    SHARED_COLOUR colour_;

public:
    std::int8_t role;        // a PATH_ROLE
    std::uint8_t drawState;  // kDrawState bits, kept for the drawing tools
    uint8_t closed;
    uint8_t pierce;  // wrapped in pierce commands on output
    // Never changed from what a path is made with; no path keeps its own.
    static constexpr double spareValue = 1.0;
    BOX_2D bounds;       // node box
    BOX_2D curveBounds;  // tight box of the curve
    CQZ_MivoPathList* ownerList;
    CQZ_MivoPathList* referenceList;
    PATH_NODE* activeNode;  // where pen drawing continues

    BEZIER_PATH() { Init(); }
    ~BEZIER_PATH() { Clear(); }
    BEZIER_PATH(const BEZIER_PATH&) = delete;
    BEZIER_PATH& operator=(const BEZIER_PATH&) = delete;

    // --- Data model -------------------------------------------------------
    // The colour the path is drawn and cut in: white (RGB) when made.
    const CQZ_Color& Colour() const { return colour_.Get(kDefaultColour); }
    void SetColour(const CQZ_Color& colour) { colour_.Set(colour, kDefaultColour); }
    // Also takes a fresh revision.
    void Init();
    // Changes whenever a node's stored pair or kind, or the node list (which
    // nodes, their order, their count) may have changed: whoever writes those
    // calls MarkStoredChanged. Views that keep what they derived from the
    // stored nodes compare it instead of reading every node again.
    std::uint64_t Revision() const { return revision_; }
    void MarkStoredChanged() { revision_ = NextPathRevision(); }
    // Deletes every node and gives back the array's storage.
    void Clear();
    BEZIER_PATH* Clone(PATH_CLONE_FLAGS flags) const;
    BEZIER_PATH* CloneStored() const;

    PATH_NODE* FirstNode() const;
    PATH_NODE* LastNode() const;
    PATH_NODE* FirstAnchorNode() const;
    PATH_NODE* LastAnchorNode() const;

    // --- Building and structural editing ----------------------------------
    PATH_NODE* AppendNode(PATH_NODE* node);
    // Inserts before the node at position (which must exist); returns position.
    size_t InsertNode(size_t position, PATH_NODE* node);
    void StartWithNode(PATH_NODE* node);
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void LineToNode(PATH_NODE* node);
    void CurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    void CurveToNodes(PATH_NODE* handle1, PATH_NODE* handle2, PATH_NODE* end);
    void QuadTo(double qx, double qy, double x, double y);
    // Four cubics; radius from the width alone. Leaves the path open.
    void AddCircle(const BOX_2D& rectangle);

    // Drops the last node without deleting it; the caller owns it.
    void PopLastNode();
    bool RemoveLastSegment();
    void RemoveFirstSegment();
    void RemoveLeadingControlNodes();
    void MoveNodesTo(BEZIER_PATH& target);
    void Reverse();
    bool DetectClosed();
    void Close();

    // --- Transforms and boxes ----------------------------------------------
    void RecomputeBounds();
    void GetCurveBounds(BOX_2D& box) const;
    void GetStoredCurveBounds(BOX_2D& box) const;
    void Translate(double dx, double dy);
    void ShiftAndFlip(double dx, double dy, double height, bool flip);
    void BakeMatrix(const MATRIX_3X3& matrix);
    void ApplyMatrix(const MATRIX_3X3& matrix);
    void ApplyProjectiveMatrix(const MATRIX_3X3& matrix);

    // --- Flattening, length and hit testing ---------------------------------
    // Appends the polyline's points (scaled); returns the path length.
    double FlattenInto(std::vector<POINT_2D>& out, double step, double scale,
                       bool subdivideLines) const;
    // The same points without the length: curves whose number of samples
    // their chord and control polygon settle are not measured.
    void FlattenPointsInto(std::vector<POINT_2D>& out, double step, double scale,
                           bool subdivideLines) const;
    void FlattenStoredInto(std::vector<POINT_2D>& out, double step, double scale) const;
    void Flatten(double step, double scale, bool subdivideLines);
    BEZIER_PATH* Resample(double step, double scale, bool subdivideLines) const;
    BEZIER_PATH* ResampleStored(double step, double scale) const;
    double GetLength() const;
    bool Crosses(const BEZIER_PATH& other) const;
    bool EnclosesPath(BEZIER_PATH& other) const;
    // EnclosesPath in its steps, for callers that test one path many times:
    // the closed-path and box tests, the polyline the hit tests walk, and
    // the test on polylines already made (which marks the other as a hole).
    bool MayEnclosePath(const BEZIER_PATH& other) const;
    void FlattenForHitTests(std::vector<POINT_2D>& out) const;
    bool EnclosesFlattenedPath(const std::vector<POINT_2D>& mine, BEZIER_PATH& other,
                               const std::vector<POINT_2D>& theirs) const;
    bool ContainsPointPolygon(double x, double y) const;
    bool FindNearestSegment(double x, double y, SEGMENT_HIT* hit, double tolerance,
                            double* distance) const;
    bool HitTest(double x, double y, double zoom, SEGMENT_HIT* hit, double tolerance,
                 PATH_HIT_FLAGS flags) const;

    // --- Boxes through the owning list (path_list.cpp) -----------------------
    // RecomputeBounds, then the owner list's RefreshBounds.
    void RefreshBounds();

    // --- Node types (bezier_path_nodes.cpp) ------------------------------------
    // False (and nothing changed) for a handle, a node of another path, a
    // path of fewer than three nodes or a type that is no PATH_NODE_TYPE.
    bool SetNodeType(PATH_NODE* node, int type);

    // --- Pen drawing (bezier_path_pen.cpp) -------------------------------------
    void PenStart(double x, double y);
    void PenAppendCurve(double c1x, double c1y, double c2x, double c2y, double x, double y);
    void PenAddNode(double x, double y, bool commit);
    void PenMoveActiveNode(double dx, double dy);
    // The active node while drawing continues; null when the step closed the path.
    PATH_NODE* PenFinishStep(bool dragged, bool autoClose);
    void PenEnd(bool commit);

    // --- Output (bezier_path_output.cpp) ---------------------------------------
    void StrokeToCairo(DRAW_SURFACE* surface) const;
    // Appends commands the caller owns.
    void ToPathCommands(std::vector<CQZ_MivoPathCommand*>& out) const;
    bool SendToDevice(CQZ_MivoCutterMapping* cutter, CQZ_MivoCutCommandSink* builder) const;

private:
    std::uint64_t revision_;

    friend bool RemovePathNode(BEZIER_PATH& path, PATH_NODE* node);

    // Deletes nodes [first, first + count) of the array.
    void DeleteNodeRange(size_t first, size_t count);
};

// Deletes every element of an array of node pointers and empties it, keeping
// its storage.
void DeletePointVector(std::vector<PATH_NODE*>& array);

// Removes one node from its path, keeping the segments around it joined.
// False when the node is null, not in the path, or the only node.
bool RemovePathNode(BEZIER_PATH& path, PATH_NODE* node);

// Even-odd test of (x, y) against the closed polygon through the nodes'
// current positions.
bool IsPointInsideEvenOdd(const std::vector<PATH_NODE*>& polygon, double x, double y);
bool IsPointInsideEvenOdd(const std::vector<POINT_2D>& polygon, double x, double y);
