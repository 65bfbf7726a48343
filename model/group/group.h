#pragma once
// A group of design objects that moves, sizes and styles as one. Its transform
// is handed down to the children. A print-and-cut group measures, moves and
// sizes by its cut outline, while its printed image may reach beyond it.
#include "model/group/group_base.h"

class CQZ_MivoObjectGroupFolder;

class CQZ_MivoObjectGroup : public CQZ_MivoObjectGroup_Base {
public:
    CQZ_MivoObjectGroup() { type = OBJECT_TYPE_GROUP; }

    // --- Group extras ----------------------------------------------------------------
    // A new folder takes every child, in order; the group is left empty for
    // the caller to dispose of.
    virtual CQZ_MivoObjectGroupFolder* MoveChildrenToFolder();
    // Nothing to do in a group.
    virtual bool RemoveEmptyFolders() { return true; }
    // Takes the child out, showing its outline where it was on the page (its
    // own transform unchanged); the caller owns it. False for null or a
    // stranger.
    virtual bool DetachChild(CQZ_MivoObject* child, int flag);
    // Nothing to do in a group.
    virtual bool Flatten() { return true; }
    // Every child shows the group's transform; the group keeps it.
    virtual void ApplyOwnTransformToChildren(TRANSFORM_FLAGS flags);
    // Every child takes the em origin that the group stored.
    virtual void PassEmOriginToChildren();
    // Draws the children fitted into a thumbnail rectangle (device pixels),
    // filled and stroked as hairlines, without their attached objects.
    virtual void RenderIntoRect(DRAW_SURFACE* surface, const platform::RECT& rectangle);

    bool IsPcGroup() const { return pcGroup; }
    void SetPcGroup(bool value) { pcGroup = value; }

    // --- Gathering: the children are gathered, never the group ---------------------
    void CollectCutObjects(std::vector<CQZ_MivoObject*>& out) override;
    // A clipping group is checked as one object.
    void CollectStrokeCheckObjects(std::vector<CQZ_MivoObject*>& out) override;
    void CollectStrokedObjects(std::vector<CQZ_MivoObject*>& out) override;
    void CollectFilledObjects(std::vector<CQZ_MivoObject*>& out) override;
    void CollectVisibleImages(std::vector<CQZ_MivoObject*>& out) override;
    void CollectVisibleObjects(std::vector<CQZ_MivoObject*>& out, COLLECT_FLAGS flags) override;
    void CollectVisibleObjectsAll(std::vector<CQZ_MivoObject*>& out) override;

    // --- Measures: the bounds, or a print-and-cut group's cut outline ---------------
    const BOX_2D& GetBounds() override;
    void GetPosition(double& left, double& top) override;
    double GetLeft() override;
    double GetTop() override;
    double GetWidth() override;
    double GetHeight() override;
    void GetSize(double& width, double& height) override;

    // --- Transforms through the children -----------------------------------------------
    // The children take transform x M; the group's transform becomes the
    // identity.
    void Transform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) override;
    void SetTransform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) override;
    // Angles of a whole turn or more lose one turn first, so a full turn
    // neither counts as a change nor moves anything.
    void Rotate(double degreesX, double degreesY, TRANSFORM_FLAGS flags) override;
    bool TransformPaths(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) override;
    void ApplyTransform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) override;

    bool HitTestOutline(double x, double y, LIST_QUERY_FLAGS mode) override;
    // The children in paint order with RENDER_CHILDREN; a hidden group only
    // with RENDER_HIDDEN. Never an outline of its own.
    bool Render(DRAW_SURFACE* surface, RENDER_FLAGS flags, const CQZ_Color* fillArg,
                const CQZ_Color* strokeArg) override;
    bool AccumulateExtents(BOX_2D& extents) override;
    // Children are checked one by one; the group is never marked itself.
    void CheckOutsideArea(double left, double right, double top, double bottom,
                          std::vector<CQZ_MivoObject*>& outside) override;
    int CountOutlineAnchorPoints() override;
    // A group has no SVG style of its own to write.
    bool ExportSvgStyle(CQZ_SvgElementSink* writer, CQZ_SvgElementSink* collector,
                        uint32_t optionFlags) override;
    // The fields of the record and the children, nothing more.
    bool ReadBinary(CQZ_BitReaderLittleEndian& reader, uint32_t key) override;

    // --- Extra bounds: the children's, gathered through the transforms -----------------
    void UpdateExtraBoundsForSize(double sx, double sy) override;
    void UpdateExtraBoundsForOffset(double dx, double dy) override;
    void UpdateExtraBounds(const MATRIX_3X3& matrix) override;

    // --- Copies ------------------------------------------------------------------------
    CQZ_MivoObject* CreateInstance() override { return new CQZ_MivoObjectGroup; }
    // Every child's copy, in order; CLONE_OUTLINE also copies the transform.
    // Null when a child cannot be copied.
    CQZ_MivoObject* Clone(CLONE_FLAGS flags, COPY_FLAGS propertyFlags) override;
    // The names and every child's copy (the transform too when asked).
    CQZ_MivoObject* CreateCopy(bool withTransform) override;
    // A new group of the children's outline objects (or plain copies), named
    // as this one.
    CQZ_MivoObject* CreateOutlineObject(OUTLINE_OBJECT_FLAGS flags) override;
    CQZ_MivoObject* CreatePlainCopy(PLAIN_COPY_FLAGS flags) override;

    bool pcGroup = false;                 // "pc_group"
    BOX_2D pcBounds{0.0, 0.0, 0.0, 0.0};  // the cut outline's bounds (print and cut)
    // The page transform and scaling UpdateExtraBoundsForSize last gathered
    // through; the offsets move from it.
    MATRIX_3X3 extraMatrix = MATRIX_3X3::Identity();
};
