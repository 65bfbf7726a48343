#pragma once
// CQZ_MivoPathList: a design object's outline, its holes, queries and builder.

#include <cstdint>
#include <vector>

#include "geometry/math/box_2d.h"
#include "geometry/math/matrix.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list_owner.h"

// Flags of the list's outline queries.
enum LIST_QUERY_FLAGS : int {
    LIST_NONE = 0,
    LIST_SKIP_HOLES = 1,         // ContainsPoint, FindNearestSegment, AddPathsTo
    LIST_WIDE_OUTLINE = 2,       // ContainsPoint: outline tolerance 5 instead of 4
    LIST_AREAS_WHEN_FILLED = 8,  // ContainsPoint: closed paths are areas only on filled objects
};
template <>
inline constexpr bool kIsFlagEnum<LIST_QUERY_FLAGS> = true;

// Flags of the node queries: QueryNodesInRect, FindNodeAt and HitTestPoint.
enum NODE_QUERY_FLAGS : int {
    NODES_NONE = 0,
    NODES_SKIP_SELECTED = 2,  // with NODES_SKIP_HANDLES also every handle
    NODES_SKIP_HANDLES = 4,
    NODES_SHOWN_HANDLES = 8,  // only the handles the view drew
    NODES_SKIP_HOLES = 0x10,
    NODES_SKIP_LAST = 0x20,
    // HitTestPoint reads two of the bits once more, for the auxiliary path;
    // they still filter the nodes as above.
    POINT_NO_AUXILIARY = NODES_SKIP_HANDLES,
    POINT_AUXILIARY_IF_SELECTED = NODES_SHOWN_HANDLES,
};
template <>
inline constexpr bool kIsFlagEnum<NODE_QUERY_FLAGS> = true;

// Flags of EndCurrentPath and of the builder calls that end a path.
enum END_PATH_FLAGS : int {
    END_PATH_NONE = 0,
    END_PATH_CLOSE = 1,
    END_PATH_DETECT_CLOSED = 2,
    END_PATH_DETACH = 4,
};
template <>
inline constexpr bool kIsFlagEnum<END_PATH_FLAGS> = true;

// Flags of FinishPath.
enum FINISH_PATH_FLAGS : int {
    FINISH_PATH_NONE = 0,
    FINISH_PATH_CLOSE = 1,
    FINISH_PATH_KEEP_SEGMENT = 8,
};
template <>
inline constexpr bool kIsFlagEnum<FINISH_PATH_FLAGS> = true;

// The outline of a design object: owns its paths, keeps the union of their
// boxes, knows which paths are holes and tells its owner when the geometry
// changed. Also the pen-plotter style builder of new paths.
class CQZ_MivoPathList {
public:
    explicit CQZ_MivoPathList(CQZ_MivoPathListOwner* listOwner = nullptr);
    virtual ~CQZ_MivoPathList();
    CQZ_MivoPathList(const CQZ_MivoPathList&) = delete;
    CQZ_MivoPathList& operator=(const CQZ_MivoPathList&) = delete;

    virtual void Clear();
    virtual bool RemovePathAt(int index);
    virtual bool RemovePath(BEZIER_PATH* path);
    virtual void ClassifyHoles();
    virtual void RemoveHoles();

    // --- Container ------------------------------------------------------------
    void AddPath(BEZIER_PATH* path);
    int CopyFrom(const CQZ_MivoPathList* source, PATH_CLONE_FLAGS flags);
    bool CopyPathAt(const CQZ_MivoPathList* source, int index, PATH_CLONE_FLAGS flags);
    int CountNodes() const;
    int CountAnchorPoints() const;
    int DetectClosedAll();
    void RefreshBounds();
    void AddPathsTo(CQZ_MivoPathList* target, LIST_QUERY_FLAGS flags);

    // --- Boxes and transforms of every path -----------------------------------
    void RecomputeAllBounds();
    void GetStoredCurveBounds(BOX_2D& box) const;
    void Translate(double dx, double dy);
    void ShiftAndFlip(double dx, double dy, double height, bool flip);
    void BakeMatrix(const MATRIX_3X3& matrix);
    void ApplyMatrix(const MATRIX_3X3& matrix);
    void ApplyProjectiveMatrix(const MATRIX_3X3& matrix);
    void SaveNodePositions();
    void Flatten(double step, double scale, bool subdivideLines);
    bool Smooth();

    // --- Builder ----------------------------------------------------------------
    BEZIER_PATH* EndCurrentPath(END_PATH_FLAGS flags);
    BEZIER_PATH* MoveTo(double x, double y, END_PATH_FLAGS flags);
    BEZIER_PATH* BeginPathWithNode(PATH_NODE* node, END_PATH_FLAGS flags);
    void LineTo(double x, double y);
    void AddNode(PATH_NODE* node);
    void QuadTo(double qx, double qy, double x, double y);
    void AddRectangle(const BOX_2D& rectangle);
    void AddRoundedRectangle(const BOX_2D& rectangle, double radius);
    BEZIER_PATH* AddCircle(const BOX_2D& rectangle);
    void AddEllipse(const BOX_2D& rectangle);

    // --- Hit testing and node queries (node positions in inches) --------------
    bool ContainsPoint(double x, double y, LIST_QUERY_FLAGS flags);
    bool HitTest(double x, double y, double zoom, SEGMENT_HIT* hit, double tolerance,
                 PATH_HIT_FLAGS flags);
    bool FindNearestSegment(double x, double y, SEGMENT_HIT* hit, double tolerance,
                            LIST_QUERY_FLAGS flags, double* distance);
    // Each query can also answer the path of each node it finds (nodePaths
    // beside out, nodePath beside the node returned).
    int QueryNodesInRect(double x, double y, double width, double height,
                         std::vector<PATH_NODE*>& out, NODE_QUERY_FLAGS flags,
                         std::vector<BEZIER_PATH*>* nodePaths = nullptr);
    PATH_NODE* HitTestPoint(double x, double y, NODE_QUERY_FLAGS flags, double* distance,
                            BEZIER_PATH** nodePath = nullptr);
    PATH_NODE* FindNodeAt(double x, double y, NODE_QUERY_FLAGS flags,
                          BEZIER_PATH** nodePath = nullptr);

    // --- Pen drawing on the current path --------------------------------------
    bool ContinuePathAt(BEZIER_PATH* path, PATH_NODE* node, bool start);
    bool PenFinishStep(bool dragged, bool autoClose);
    void FinishPath(FINISH_PATH_FLAGS flags);

    std::vector<BEZIER_PATH*> paths;
    BOX_2D bounds;
    BOX_2D curveBounds;
    uint8_t needsClassify;
    BEZIER_PATH* currentPath;
    BEZIER_PATH* auxiliaryPath;  // attached by a drawing tool; never made or freed here
    CQZ_MivoPathListOwner* owner;
    uint8_t borrowed;

protected:
    // Union of the paths' boxes; false (boxes untouched) for an empty list.
    bool UnionOfPathBoxes();
    void NotifyOwner();
    bool ContainsPath(const BEZIER_PATH* path) const;

private:
    // The union of the paths, widened by the pen's path when it is not one
    // of them.
    void TakeBoxesWithPath(const BEZIER_PATH& path);
    BEZIER_PATH* StartShape();
    void StoreShape(BEZIER_PATH* shape);
    bool NodeIsEligible(const BEZIER_PATH& path, size_t index, NODE_QUERY_FLAGS flags) const;
};

// A list that borrows the paths of other lists for one job: never deletes a
// path and notifies nobody.
class CQZ_MivoPathListReference : public CQZ_MivoPathList {
public:
    CQZ_MivoPathListReference();
    ~CQZ_MivoPathListReference() override;

    void Clear() override;
    bool RemovePath(BEZIER_PATH* path) override;
    void RemoveHoles() override;
};
