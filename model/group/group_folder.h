#pragma once
// A folder: a plain named container (layers of a page, what an import brings
// in). It has no transform of its own and passes operations to its children
// unchanged; pickers search it as if its children were its parent's.
#include "model/group/group_base.h"

class CQZ_MivoObjectGroup;

class CQZ_MivoObjectGroupFolder : public CQZ_MivoObjectGroup_Base {
public:
    CQZ_MivoObjectGroupFolder() { type = OBJECT_TYPE_FOLDER; }

    // --- Folder extras ---------------------------------------------------------------
    // A new group takes every child, in order; the folder is left empty.
    virtual CQZ_MivoObjectGroup* MoveChildrenToGroup();
    // Deletes the sub-folders left empty, deepest first; leaves stay.
    virtual void RemoveEmptyFolders();
    // Appends every leaf below to the target, in paint order.
    virtual void MoveLeavesTo(CQZ_MivoObject* target);
    // All leaves become direct children in paint order; no sub-folder stays.
    virtual void Flatten();

    // --- Gathering -----------------------------------------------------------------------
    void CollectCutObjects(std::vector<CQZ_MivoObject*>& out) override;
    void CollectStrokeCheckObjects(std::vector<CQZ_MivoObject*>& out) override;
    void CollectStrokedObjects(std::vector<CQZ_MivoObject*>& out) override;
    void CollectFilledObjects(std::vector<CQZ_MivoObject*>& out) override;
    void CollectVisibleImages(std::vector<CQZ_MivoObject*>& out) override;
    void CollectVisibleObjects(std::vector<CQZ_MivoObject*>& out, COLLECT_FLAGS flags) override;
    void CollectVisibleObjectsAll(std::vector<CQZ_MivoObject*>& out) override;

    // --- Transforms: handed to the children as they are -----------------------------
    void Transform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) override;
    void SetTransform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) override;
    bool TransformPaths(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) override;
    void ApplyTransform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) override;
    void SaveTransformState() override;
    void RestoreTransformState() override;

    bool HitTestOutline(double x, double y, LIST_QUERY_FLAGS mode) override;
    // Every child gets a copy of its own (null drops theirs); the folder
    // keeps none and the caller keeps the record.
    void SetToolData(std::shared_ptr<CQZ_ToolDataRecord> record) override;
    // The fields of the record and the children, nothing more.
    bool ReadBinary(CQZ_BitReaderLittleEndian& reader, uint32_t key) override;
    // Every child, whatever the folder's own visibility and flags.
    bool Render(DRAW_SURFACE* surface, RENDER_FLAGS flags, const CQZ_Color* fillArg,
                const CQZ_Color* strokeArg) override;

    CQZ_MivoObject* CreateInstance() override { return new CQZ_MivoObjectGroupFolder; }
    // Every child's copy, in order. Null when a child cannot be copied.
    CQZ_MivoObject* Clone(CLONE_FLAGS flags, COPY_FLAGS propertyFlags) override;
};
